/*
 * Checks colour fades and pulses, pooled particle bursts and shape sliders on small scenes built
 * in code, then the burst setup in the launched game. Effects advance with frames, so a test
 * starts one, runs an exact number of frames at 1/60 s and compares the colour or the copies still
 * out. A burst borrows a copy from the pool and gives it back after its hold time, so idle and
 * active copies together stay at 10. The shape tests build the same tree three times to show how
 * deep each setter reaches and that it keeps to its own tree.
 */
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/ObjectPool.h"
#include "game/presentation/MPBController.h"
#include "game/presentation/ParticleManager.h"
#include "game/presentation/ShapeEdit.h"
#include "support/EngineFixture.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const glm::vec4 Black{0.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 Red{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 Green{0.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 Blue{0.0f, 0.0f, 1.0f, 1.0f};

void ExpectColor(const glm::vec4& actual, const glm::vec4& expected, const char* what) {
  // The small tolerance takes up float rounding from summed frame times. Alpha is compared as
  // well, so black here means opaque black.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << ", component " << i;
}

class VisualEffectsTest : public testing_support::EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadScene([this](engine::Scene& s) {
      // The pool is stocked with the very template the particle manager points to below. Idle
      // copies are looked up by template, so the two have to name the same one.
      s.CreateObject("ObjectPool").AddComponent<game::ObjectPool>().objectsToPool = {{&game::CloudBurstTemplate(), 10}};
      s.CreateObject("ParticleManager").AddComponent<game::ParticleManager>().CloudParticle =
          &game::CloudBurstTemplate();

      // The lamp and its neighbour share this material, so a colour written to the material
      // instead of the lamp alone would show on the neighbour.
      auto shared = engine::Material::Make(glm::vec4(1.0f));
      parent = &s.CreateObject("Machine");
      // The lamp hangs below the machine so that a test can hide it through its parent.
      engine::SceneObject& lamp = s.CreateObject("Lamp", parent);
      auto& lampRenderer = lamp.AddComponent<engine::MeshRenderer>();
      lampRenderer.SetMesh(engine::Mesh::Primitive(engine::MeshPart::Box(glm::vec3(1.0f))));
      lampRenderer.SharedMaterial = shared;
      glow = &lamp.AddComponent<game::MPBController>();
      neighbour = &s.CreateObject("Neighbour").AddComponent<engine::MeshRenderer>();
      neighbour->SharedMaterial = shared;
    });
    // Frame times from here on are 1/60 s, so a fade started now ends on a whole frame.
    Frames(1);
  }

  std::vector<engine::SceneObject*> CloudsOut() const {
    std::vector<engine::SceneObject*> out;
    // Only active objects count, so a copy that has gone back to rest in the pool drops out of the
    // list.
    for (const auto& o : engine->Scenes().ActiveScene()->Objects())
      if (o->Name == "CloudParticle" && o->ActiveInHierarchy()) out.push_back(o.get());
    return out;
  }

  // Plain pointers to objects held by the scene, filled while SetUp builds it and null before
  // that.
  engine::SceneObject* parent = nullptr;
  game::MPBController* glow = nullptr;
  engine::MeshRenderer* neighbour = nullptr;
};

TEST_F(VisualEffectsTest, SetColorChangesOnlyThisObjectsGlow) {
  glow->SetColor(Red);
  ExpectColor(glow->CurrentColor(), Red, "own glow");
  ExpectColor(neighbour->DrawnEmission(), Black, "the object sharing the material");
  ExpectColor(neighbour->SharedMaterial->EmissionColor, Black, "the shared material");
  glow->ResetColor();
  ExpectColor(glow->CurrentColor(), Black, "after reset");
}

TEST_F(VisualEffectsTest, ASecondFadeWhileOneRunsIsIgnored) {
  glow->AnimateColor(Red, 0.5f);
  EXPECT_TRUE(glow->IsAnimating());
  // 15 frames are 0.25 s, half of the fade, so red has come from 0 to 0.5.
  Frames(15);
  ExpectColor(glow->CurrentColor(), glm::vec4(0.5f, 0.0f, 0.0f, 1.0f), "halfway");
  // Had this fade been accepted, its 0.1 s would be over after 6 frames and the glow would be blue
  // at the next check.
  glow->AnimateColor(Blue, 0.1f);
  Frames(15);
  ExpectColor(glow->CurrentColor(), Red, "the first fade's own target");
  EXPECT_FALSE(glow->IsAnimating());
  Frames(10);
  ExpectColor(glow->CurrentColor(), Red, "nothing runs on");
}

TEST_F(VisualEffectsTest, ZeroLengthEffectsSetTheirColourAtOnce) {
  struct Case {
    const char* name;
    std::function<void(game::MPBController&)> start;
    glm::vec4 expected;
  };
  // A duration or cycle of 0 or less leaves no time to animate, so the fade jumps to its target. A
  // pulse jumps to colorA, the colour on which a full pulse also ends.
  const Case cases[] = {
      {"fade of duration 0", [](game::MPBController& c) { c.AnimateColor(Green, 0.0f); }, Green},
      {"fade of negative duration", [](game::MPBController& c) { c.AnimateColor(Blue, -1.0f); }, Blue},
      {"pulse with no loops", [](game::MPBController& c) { c.StartColorPulse(Red, Blue, 1.0f, 0); }, Red},
      {"pulse of cycle 0", [](game::MPBController& c) { c.StartColorPulse(Green, Blue, 0.0f, 3); }, Green},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from black, so the expected colour can only come from its own start call.
    glow->ResetColor();
    c.start(*glow);
    ExpectColor(glow->CurrentColor(), c.expected, "before any frame");
    EXPECT_FALSE(glow->IsAnimating());
  }
}

TEST_F(VisualEffectsTest, APulseGoesThereAndBackEachLoopThenRestsOnColorA) {
  // One loop of 1 s is 60 frames, 30 to blue and 30 back to red. The checks fall at frames 15, 30,
  // 60, 90 and 120, and the second loop ends on the last of them.
  glow->StartColorPulse(Red, Blue, 1.0f, 2);
  Frames(15);
  ExpectColor(glow->CurrentColor(), glm::vec4(0.5f, 0.0f, 0.5f, 1.0f), "halfway to colorB");
  Frames(15);
  ExpectColor(glow->CurrentColor(), Blue, "colorB after half a cycle");
  Frames(30);
  ExpectColor(glow->CurrentColor(), Red, "colorA after a cycle");
  // Started at frame 60, between the two loops. An accepted fade would be green within 6 frames,
  // so blue at frame 90 shows that it was refused.
  glow->AnimateColor(Green, 0.1f);
  Frames(30);
  EXPECT_TRUE(glow->IsAnimating()) << "second loop still running";
  ExpectColor(glow->CurrentColor(), Blue, "colorB in the second loop, the fade ignored");
  Frames(30);
  EXPECT_FALSE(glow->IsAnimating());
  ExpectColor(glow->CurrentColor(), Red, "rests on colorA");
}

TEST_F(VisualEffectsTest, SwitchedOffMidPulseTheGlowIsBlackAndALaterFadeWorks) {
  glow->StartColorPulse(Red, Blue, 1.0f, 5);
  Frames(20);
  glow->Object().SetActive(false);
  EXPECT_FALSE(glow->IsAnimating());
  ExpectColor(glow->CurrentColor(), Black, "switched off");
  // The five loops would last 300 frames. At frame 140 a pulse still running would be a third red
  // and two thirds blue, so black shows that it has really ended.
  Frames(120);
  ExpectColor(glow->CurrentColor(), Black, "the pulse does not come back");
  glow->Object().SetActive(true);
  glow->AnimateColor(Green, 0.25f);
  // 15 frames are exactly the 0.25 s of the fade, which also shows that the broken-off pulse does
  // not block a new effect.
  Frames(15);
  ExpectColor(glow->CurrentColor(), Green, "the later fade");
  EXPECT_FALSE(glow->IsAnimating());
}

TEST_F(VisualEffectsTest, APulseOnAHiddenObjectDoesNothing) {
  // The parent is switched off, not the lamp, so the state that counts is the one through the
  // hierarchy. SetColor still takes effect while the object is hidden.
  parent->SetActive(false);
  glow->SetColor(Green);
  glow->StartColorPulse(Red, Blue, 1.0f, 2);
  EXPECT_FALSE(glow->IsAnimating());
  parent->SetActive(true);
  // 30 frames are half a cycle, where a pulse that had merely been put off would show blue.
  Frames(30);
  ExpectColor(glow->CurrentColor(), Green, "untouched");
}

TEST_F(VisualEffectsTest, TwoBurstsWithinTwoSecondsUseTwoCopiesThatReturnByThemselves) {
  auto* particles = game::ParticleManager::Instance(Services());
  auto* pool = game::ObjectPool::Instance(Services());
  const engine::Template& cloud = *particles->CloudParticle;
  // Each burst is held for 2 s, or 120 frames. The first starts at frame 0 and returns at 120, the
  // second starts at 30 and returns at 150. The checks below fall at frames 30, 119, 120 and 150,
  // so a return one frame early is noticed.
  particles->InsParticle(cloud, glm::vec3(1.0f, 0.0f, 2.0f), 2.0f);
  Frames(30);
  particles->InsParticle(cloud, glm::vec3(-4.0f, 1.0f, 0.0f), 2.0f);

  const auto out = CloudsOut();
  ASSERT_EQ(out.size(), 2u);
  EXPECT_NE(out[0], out[1]);
  for (engine::SceneObject* copy : out) {
    EXPECT_EQ(copy->Parent(), nullptr);
    // glm::quat takes w first, so this is the identity rotation.
    EXPECT_EQ(copy->LocalRotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(copy->GetComponent<engine::ParticleSystem>()->IsPlaying());
  }
  // Ten copies less the two that are out.
  EXPECT_EQ(pool->GetObjectPool(cloud)->size(), 8u);

  Frames(89);
  EXPECT_EQ(CloudsOut().size(), 2u) << "the first burst is held for 2 s";
  Frames(1);
  ASSERT_EQ(CloudsOut().size(), 1u);
  EXPECT_EQ(CloudsOut()[0]->Position(), glm::vec3(-4.0f, 1.0f, 0.0f)) << "the later burst stays out";
  Frames(30);
  EXPECT_TRUE(CloudsOut().empty());
  EXPECT_EQ(pool->GetObjectPool(cloud)->size(), 10u);
}

TEST_F(VisualEffectsTest, ABurstIsPlayedWhereItIsPlaced) {
  auto* particles = game::ParticleManager::Instance(Services());
  particles->InsParticle(*particles->CloudParticle, glm::vec3(3.0f, 0.5f, -2.0f), 2.0f);
  const auto out = CloudsOut();
  ASSERT_EQ(out.size(), 1u);
  auto* burst = out[0]->GetComponent<engine::ParticleSystem>();
  // No frame has run since the call, so the particles must exist already and still be where they
  // were born. The check for an empty list keeps the loop below from passing without looking at
  // one.
  ASSERT_FALSE(burst->Particles().empty());
  for (const engine::Particle& p : burst->Particles()) EXPECT_EQ(p.Position, glm::vec3(3.0f, 0.5f, -2.0f));
  EXPECT_GT(burst->Color.r, 0.9f);
  EXPECT_GT(burst->Color.g, 0.9f);
  EXPECT_GT(burst->Color.b, 0.9f);
}

// One model tree: a root mesh, a direct child's mesh, a grandchild's mesh and a hidden
// great-grandchild's mesh, each with every shape the setters know (and "Dirt" twice).
struct Model {
  engine::SceneObject* root = nullptr;
  engine::MeshRenderer* own = nullptr;
  engine::MeshRenderer* child = nullptr;
  engine::MeshRenderer* grandchild = nullptr;
  engine::MeshRenderer* hidden = nullptr;
};

engine::MeshRenderer& Shaped(engine::SceneObject& object) {
  // The mesh is static and shared by every renderer made here, so weights have to be kept per
  // renderer. Shapes are numbered in list order, which puts the two named "Dirt" at 4 and 5.
  static const auto mesh = std::make_shared<const engine::Mesh>(
      std::vector{engine::MeshPart::Box(glm::vec3(1.0f))},
      std::vector<engine::BlendShape>{
          {"Smile", {}}, {"Frown", {}}, {"Size", glm::vec3(1.2f)}, {"Manure", {}}, {"Dirt", {}}, {"Dirt", {}}});
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(mesh);
  return renderer;
}

Model BuildModel(engine::Scene& s, const std::string& name) {
  Model m;
  m.root = &s.CreateObject(name);
  m.own = &Shaped(*m.root);
  // A child without a renderer, which a setter walking the children has to step over.
  s.CreateObject("Empty", m.root);
  engine::SceneObject& body = s.CreateObject("Body", m.root);
  m.child = &Shaped(body);
  engine::SceneObject& wheel = s.CreateObject("Wheel", &body);
  m.grandchild = &Shaped(wheel);
  engine::SceneObject& mud = s.CreateObject("Mud", &wheel);
  // Switched off to show whether a setter for the whole tree reaches inactive objects too.
  mud.SetActive(false);
  m.hidden = &Shaped(mud);
  return m;
}

class VisualEffectsShapeTest : public testing_support::EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadScene([this](engine::Scene& s) {
      character = BuildModel(s, "Farmer");
      manure = BuildModel(s, "Spreader");
      tractor = BuildModel(s, "Tractor");
      // Added after the trees: the sliders apply when the objects wake.
      characterEdit = &character.root->AddComponent<game::CharacterEdit>();
      // The five sliders get different values, so one that lands on the wrong shape is noticed.
      characterEdit->CharacterSmileSlider = 10;
      characterEdit->CharacterFrownSlider = 20;
      characterEdit->CharacterSizeSlider = 30;
      manureEdit = &manure.root->AddComponent<game::ManureEdit>();
      manureEdit->ManureSlider = 40;
      tractorEdit = &tractor.root->AddComponent<game::TractorEdit>();
      tractorEdit->DirtSlider = 50;
    });
  }

  Model character, manure, tractor;
  game::CharacterEdit* characterEdit = nullptr;
  game::ManureEdit* manureEdit = nullptr;
  game::TractorEdit* tractorEdit = nullptr;
};

TEST_F(VisualEffectsShapeTest, EachSetterReachesItsMeshesByShapeName) {
  struct Case {
    const char* shape;
    Model* model;
    int slider;
    bool wholeTree; // direct children only, or every mesh below the object
    std::function<void(int)> set;
  };
  const Case cases[] = {
      {"Smile", &character, 10, false, [this](int w) { characterEdit->SetSmile(w); }},
      {"Frown", &character, 20, false, [this](int w) { characterEdit->SetFrown(w); }},
      {"Size", &character, 30, false, [this](int w) { characterEdit->SetSize(w); }},
      {"Manure", &manure, 40, true, [this](int w) { manureEdit->SetManure(w); }},
      {"Dirt", &tractor, 50, true, [this](int w) { tractorEdit->SetDirt(w); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    auto expectOn = [&](int weight) {
      // With a weight of 75, a setter for direct children gives 75 on the child and 0 on the two
      // meshes below it; one for the whole tree gives 75 on all three. The object's own mesh stays
      // at 0 either way.
      const float deep = c.wholeTree ? static_cast<float>(weight) : 0.0f;
      EXPECT_EQ(c.model->own->GetBlendShapeWeight(c.shape), 0.0f) << "the object's own mesh";
      EXPECT_EQ(c.model->child->GetBlendShapeWeight(c.shape), static_cast<float>(weight)) << "direct child";
      EXPECT_EQ(c.model->grandchild->GetBlendShapeWeight(c.shape), deep) << "grandchild";
      EXPECT_EQ(c.model->hidden->GetBlendShapeWeight(c.shape), deep) << "hidden descendant";
      // The other models carry the same shape names, so a setter that strayed outside its own tree
      // would show up here.
      for (Model* other : {&character, &manure, &tractor}) {
        if (other == c.model) continue;
        EXPECT_EQ(other->child->GetBlendShapeWeight(c.shape), 0.0f) << other->root->Name;
      }
    };
    // No setter has been called yet for this shape, so the weight comes from the slider value
    // applied on waking.
    expectOn(c.slider);
    c.set(75);
    expectOn(75);
  }
  // Read by index, because it is the second "Dirt" that matters here: a setter that stopped at the
  // first match would leave it at its old weight.
  EXPECT_EQ(tractor.grandchild->GetBlendShapeWeight(5), 75.0f) << "every shape of the name";
  EXPECT_EQ(character.child->GetBlendShapeWeight("Manure"), 0.0f) << "other shapes untouched";
}

class VisualEffectsGameTest : public testing_support::GameFixture {};

TEST_F(VisualEffectsGameTest, TheGameSceneHasCloudBurstsReadyInThePool) {
  Launch();
  Value("frames 2");
  auto* particles = Find<game::ParticleManager>();
  auto* pool = Find<game::ObjectPool>();
  ASSERT_NE(particles, nullptr);
  ASSERT_NE(pool, nullptr);
  // Here the scene is the game's own, so this checks its wiring: the manager has to point to the
  // same template under which the pool keeps its ten idle copies.
  ASSERT_EQ(particles->CloudParticle, &game::CloudBurstTemplate());
  const auto* idle = pool->GetObjectPool(*particles->CloudParticle);
  ASSERT_NE(idle, nullptr);
  EXPECT_EQ(idle->size(), 10u);
}

} // namespace
