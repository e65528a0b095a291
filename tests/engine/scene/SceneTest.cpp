#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string>* g_calls = nullptr;

struct Recorder : engine::Component {
  explicit Recorder(std::string name) : Name(std::move(name)) {}
  std::string Name;
  void Log(const char* what) { g_calls->push_back(Name + "." + what); }
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void OnApplicationQuit() override { Log("Quit"); }
};

class SceneTest : public testing_support::EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    g_calls = &calls;
  }
  void TearDown() override {
    EngineFixture::TearDown();
    g_calls = nullptr;
  }
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(SceneTest, StartsRunAfterEveryComponentOfTheLoadedSceneWokeAndBeforeTheFirstUpdate) {
  LoadScene([](engine::Scene& s) {
    s.CreateObject("a").AddComponent<Recorder>("a");
    s.CreateObject("b").AddComponent<Recorder>("b");
  });
  EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  calls.clear();
  engine->Time().FixedDeltaTime = 1.0; // no physics step this frame
  Frames(1);
  EXPECT_EQ(calls, (Calls{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(SceneTest, InactiveObjectsWakeWhenFirstActivatedAndDisableWithTheirParent) {
  engine::SceneObject* parent = nullptr;
  engine::SceneObject* child = nullptr;
  LoadScene([&](engine::Scene& s) {
    parent = &s.CreateObject("parent");
    child = &s.CreateObject("child", parent);
    child->AddComponent<Recorder>("c");
    parent->SetActive(false);
  });
  EXPECT_TRUE(calls.empty());
  parent->SetActive(true);
  EXPECT_EQ(calls, (Calls{"c.Awake", "c.OnEnable"}));
  calls.clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());
  parent->SetActive(true);
  EXPECT_EQ(calls, (Calls{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(SceneTest, DestroyedObjectsReadAsNullThroughEveryReference) {
  engine::Ref<engine::SceneObject> objectRef;
  engine::Ref<Recorder> componentRef;
  engine::Ref<engine::SceneObject> childRef;
  LoadScene([&](engine::Scene& s) {
    auto& o = s.CreateObject("o");
    componentRef = engine::RefOf(&o.AddComponent<Recorder>("o"));
    childRef = s.CreateObject("child", &o).SelfRef();
    objectRef = o.SelfRef();
  });
  Frames(1);
  calls.clear();
  Active().Destroy(*objectRef);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(calls, (Calls{"o.OnDisable", "o.OnDestroy"}));
  Frames(1); // memory is freed at the end of the frame; the refs stay null
  EXPECT_EQ(componentRef.Get(), nullptr);
  EXPECT_EQ(Active().Find("o"), nullptr);
}

TEST_F(SceneTest, ReloadAtTheEndOfTheFrameKeepsObjectsMarkedToSurvive) {
  int builds = 0;
  engine::Ref<engine::SceneObject> survivor;
  LoadScene([&](engine::Scene& s) {
    ++builds;
    s.CreateObject("local").AddComponent<Recorder>("local");
    if (builds == 1) {
      auto& keep = s.CreateObject("keep");
      keep.AddComponent<Recorder>("keep");
      survivor = keep.SelfRef();
      engine->Scenes().DontDestroyOnLoad(keep);
    }
  });
  Frames(1);
  calls.clear();
  ASSERT_TRUE(engine->Scenes().LoadScene(0));
  EXPECT_EQ(builds, 1) << "the load waits for the end of the frame";
  Frames(1);
  EXPECT_EQ(builds, 2);
  EXPECT_TRUE(survivor);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "local.OnDestroy"), calls.end());
  EXPECT_EQ(std::find(calls.begin(), calls.end(), "keep.OnDestroy"), calls.end());
  EXPECT_FALSE(engine->Scenes().LoadScene(7));
}

TEST_F(SceneTest, TemplatesMakeIndependentCopiesAndPathsReachChildren) {
  engine::Template button{"Button", [](engine::SceneObject& root) {
                            auto& label = root.OwnerScene().CreateObject("Label", &root);
                            label.AddComponent<Recorder>("label");
                          }};
  LoadScene([&](engine::Scene& s) {
    auto& canvas = s.CreateObject("Canvas");
    auto& footer = s.CreateObject("Footer", &canvas);
    s.Instantiate(button, &footer).Name = "Page0";
    s.Instantiate(button, &footer).Name = "Page1";
  });
  ASSERT_NE(Active().FindPath("Canvas/Footer/Page1/Label"), nullptr);
  EXPECT_EQ(Active().FindPath("Canvas/Footer/Page2"), nullptr);
  EXPECT_EQ(Active().FindObjectsOfType<Recorder>().size(), 2u);
}

TEST_F(SceneTest, FixedStepsFollowGameTimeAndTheTimeScale) {
  int steps = 0;
  struct Stepper : engine::Component {
    int* count;
    explicit Stepper(int* c) : count(c) {}
    void FixedUpdate() override { ++*count; }
  };
  LoadScene([&](engine::Scene& s) { s.CreateObject("s").AddComponent<Stepper>(&steps); });
  Frames(60); // one second at 0.02 s a step
  EXPECT_EQ(steps, 50);
  steps = 0;
  engine->SetTimeScale(0.0);
  Frames(60);
  EXPECT_EQ(steps, 0);
}

TEST_F(SceneTest, QuitNoticeReachesEveryLiveComponent) {
  LoadScene([](engine::Scene& s) { s.CreateObject("a").AddComponent<Recorder>("a"); });
  Frames(1);
  calls.clear();
  engine->Quit();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "a.Quit");
}

} // namespace
