/*
 * Pins down the order in which a scene calls its components and when objects come and go. Recorder
 * components append "name.callback" to one shared list, which the fixture owns and the tests
 * compare with an exact sequence. A test builds its scene in the LoadScene callback, usually
 * clears the list of the wake-up calls, then runs frames, in which starts come before updates and
 * late updates. Reloads and the freeing of destroyed objects wait for the end of the frame.
 * Several tests set FixedDeltaTime to 1.0 to keep physics steps out of the sequence.
 */
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Points at the running test's list, so recorders need no reference to the fixture. It is null
// outside a test, and logging then would write through null.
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
    // The base goes first, so that a recorder notified during the engine's teardown still has a
    // list to write to.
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
    // Still inside the build, so the child's recorder has not been woken: waking waits until the
    // callback returns, and by then the parent is inactive.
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
  // Awake happens once in a component's life, so the second activation brings only OnEnable.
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
  // Takes the child along, and the refs read as null at once, before memory is freed. The child
  // has no components, so only the recorder on o is heard.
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
    // The build runs again on the reload; making the kept object only the first time avoids a
    // second one beside the survivor.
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

TEST_F(SceneTest, ComponentsOfAnObjectKeptFromItsOwnAwakeStillWakeAndStart) {
  struct Keeper : Recorder {
    explicit Keeper(engine::SceneManager& s) : Recorder("keeper"), scenes(s) {}
    engine::SceneManager& scenes;
    void Awake() override {
      Recorder::Awake();
      // Moves the object in the middle of its wake-up. In the expected calls, after.Awake and
      // after.OnEnable fall between keeper.Awake and keeper.OnEnable: the object's other component
      // is woken before the keeper itself is enabled.
      scenes.DontDestroyOnLoad(Object());
    }
  };
  LoadScene([&](engine::Scene& s) {
    s.CreateObject("first").AddComponent<Recorder>("first");
    auto& kept = s.CreateObject("kept");
    kept.AddComponent<Keeper>(engine->Scenes());
    kept.AddComponent<Recorder>("after");
    s.CreateObject("last").AddComponent<Recorder>("last");
  });
  EXPECT_EQ(calls, (Calls{"first.Awake", "first.OnEnable", "keeper.Awake", "after.Awake", "after.OnEnable",
                          "keeper.OnEnable", "last.Awake", "last.OnEnable"}));
  engine->Time().FixedDeltaTime = 1.0;
  calls.clear();
  Frames(1);
  // Kept objects run ahead of the loaded scene's own in each pass, so keeper and after now lead
  // although first was created earlier.
  EXPECT_EQ(calls, (Calls{"keeper.Start", "after.Start", "first.Start", "last.Start", "keeper.Update", "after.Update",
                          "first.Update", "last.Update", "keeper.LateUpdate", "after.LateUpdate", "first.LateUpdate",
                          "last.LateUpdate"}));
}

TEST_F(SceneTest, TemplatesMakeIndependentCopiesAndPathsReachChildren) {
  engine::Template button{"Button", [](engine::SceneObject& root) {
                            auto& label = root.OwnerScene().CreateObject("Label", &root);
                            label.AddComponent<Recorder>("label");
                          }};
  LoadScene([&](engine::Scene& s) {
    auto& canvas = s.CreateObject("Canvas");
    auto& footer = s.CreateObject("Footer", &canvas);
    // Instantiate returns the new root, and renaming it gives each copy a path of its own. The
    // template's function runs once per copy, hence two labels and two recorders.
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
  // Game time stands still at scale 0, so frames go on but no fixed step falls due.
  engine->SetTimeScale(0.0);
  Frames(60);
  EXPECT_EQ(steps, 0);
}

// Awake is not one of the frame passes, so overriding it alone gives an empty mask.
struct Plain : engine::Component {
  void Awake() override {}
};
// Overrides nothing itself: what it inherits from Recorder has to count too.
struct UpdatesToo : Recorder {
  using Recorder::Recorder;
};
class HiddenStep : public engine::Component {
  void FixedUpdate() override {}
};
static_assert(engine::PassesOf<Plain>() == 0);
static_assert(engine::PassesOf<UpdatesToo>() ==
              (engine::PassBit(engine::FramePass::Update) | engine::PassBit(engine::FramePass::LateUpdate) |
               engine::PassBit(engine::FramePass::FixedUpdate)));
// A private override cannot be named from outside: it counts rather than be missed.
static_assert(engine::PassesOf<HiddenStep>() == engine::PassBit(engine::FramePass::FixedUpdate));

TEST_F(SceneTest, PassesHoldOnlyStartedActiveEnabledComponentsThatOverrideThem) {
  engine::SceneObject* sleeper = nullptr;
  Recorder* disabled = nullptr;
  LoadScene([&](engine::Scene& s) {
    for (int i = 0; i < 5; ++i) s.CreateObject("plain").AddComponent<Plain>();
    s.CreateObject("a").AddComponent<Recorder>("a");
    sleeper = &s.CreateObject("sleeper");
    sleeper->AddComponent<Recorder>("sleeper");
    sleeper->SetActive(false);
    disabled = &s.CreateObject("d").AddComponent<Recorder>("d");
    disabled->SetEnabled(false);
  });
  // Five plain components and a make 6. A plain one belongs to no pass but still waits for its
  // Start.
  EXPECT_EQ(Active().PendingStartCount(), 6u) << "inactive and disabled components wait outside";
  Frames(1);
  EXPECT_EQ(Active().PendingStartCount(), 0u);
  EXPECT_EQ(Active().PassMemberCount(engine::FramePass::Update), 1u);
  sleeper->SetActive(true);
  disabled->SetEnabled(true);
  EXPECT_EQ(Active().PendingStartCount(), 2u);
  Frames(1);
  EXPECT_EQ(Active().PassMemberCount(engine::FramePass::Update), 3u);
  EXPECT_EQ(Active().PassMemberCount(engine::FramePass::LateUpdate), 3u);
  // Leaving a pass is immediate, while joining it had to wait for the Start in the frame above.
  sleeper->SetActive(false);
  EXPECT_EQ(Active().PassMemberCount(engine::FramePass::Update), 2u);
}

// Runs a step once, from its Update.
struct Actor : Recorder {
  using Recorder::Recorder;
  std::function<void()> act;
  void Update() override {
    Recorder::Update();
    // Emptying act before the call makes the step run once, and the local copy keeps the function
    // alive while it runs, even if the step sets act anew.
    if (auto step = std::exchange(act, nullptr)) step();
  }
};

TEST_F(SceneTest, AComponentEnabledMidPassRunsInItIfItComesLaterInCreationOrder) {
  Recorder* early = nullptr;
  Actor* actor = nullptr;
  Recorder* late = nullptr;
  LoadScene([&](engine::Scene& s) {
    early = &s.CreateObject("early").AddComponent<Recorder>("early");
    actor = &s.CreateObject("actor").AddComponent<Actor>("actor");
    late = &s.CreateObject("late").AddComponent<Recorder>("late");
  });
  engine->Time().FixedDeltaTime = 1.0;
  // Lets all three start now, so that enabling two of them again below brings OnEnable but no
  // Start.
  Frames(1);
  early->SetEnabled(false);
  late->SetEnabled(false);
  actor->act = [&] {
    early->SetEnabled(true);
    late->SetEnabled(true);
  };
  calls.clear();
  Frames(1);
  // The pass has already gone by early's place when the actor enables it, so early misses this
  // Update; late is still ahead and gets it. Both are in time for LateUpdate.
  EXPECT_EQ(calls, (Calls{"actor.Update", "early.OnEnable", "late.OnEnable", "late.Update", "early.LateUpdate",
                          "actor.LateUpdate", "late.LateUpdate"}));
}

TEST_F(SceneTest, ObjectsDestroyedDuringUpdateGetNoMoreCallsAndAreCollectedAtTheEndOfTheFrame) {
  Actor* actor = nullptr;
  engine::Ref<engine::SceneObject> victim;
  LoadScene([&](engine::Scene& s) {
    actor = &s.CreateObject("actor").AddComponent<Actor>("actor");
    auto& v = s.CreateObject("victim");
    v.AddComponent<Recorder>("victim");
    s.CreateObject("child", &v).AddComponent<Recorder>("child");
    victim = v.SelfRef();
  });
  engine->Time().FixedDeltaTime = 1.0;
  Frames(1);
  actor->act = [&] {
    Active().Destroy(*victim);
    // The actor destroys its own object from inside its Update; the call can still finish because
    // memory is freed at the end of the frame.
    Active().Destroy(actor->Object());
  };
  calls.clear();
  Frames(1);
  // Children are told before their parent. Victim and child get no Update because the actor,
  // created earlier, ran first, and nobody is left for LateUpdate.
  EXPECT_EQ(calls, (Calls{"actor.Update", "child.OnDisable", "child.OnDestroy", "victim.OnDisable",
                          "victim.OnDestroy", "actor.OnDisable", "actor.OnDestroy"}));
  EXPECT_TRUE(Active().Objects().empty());
  EXPECT_EQ(Active().PassMemberCount(engine::FramePass::Update), 0u);
}

TEST_F(SceneTest, AComponentAddedDuringStartStartsInThatPassAndUpdatesThatFrame) {
  struct Spawner : Recorder {
    using Recorder::Recorder;
    void Start() override {
      Recorder::Start();
      // The scene is already live, so the new recorder wakes and is enabled here at once, and its
      // Start joins the end of the pass now running.
      Object().OwnerScene().CreateObject("spawned").AddComponent<Recorder>("spawned");
    }
  };
  LoadScene([](engine::Scene& s) { s.CreateObject("spawner").AddComponent<Spawner>("spawner"); });
  engine->Time().FixedDeltaTime = 1.0;
  calls.clear();
  Frames(1);
  EXPECT_EQ(calls, (Calls{"spawner.Start", "spawned.Awake", "spawned.OnEnable", "spawned.Start", "spawner.Update",
                          "spawned.Update", "spawner.LateUpdate", "spawned.LateUpdate"}));
}

TEST_F(SceneTest, QuitNoticeReachesEveryLiveComponent) {
  LoadScene([](engine::Scene& s) { s.CreateObject("a").AddComponent<Recorder>("a"); });
  Frames(1);
  calls.clear();
  engine->Quit();
  ASSERT_FALSE(calls.empty());
  // The notice comes from Quit itself, with no frame run, and ahead of any other callback that
  // quitting may bring.
  EXPECT_EQ(calls.front(), "a.Quit");
}

} // namespace
