// The physics as the engine runs it: one world per scene, stepped in the fixed steps of RunFrame.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/SceneObject.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

namespace {

// Records what its object sees: trigger notices, and its x at each fixed update.
struct PhysicsLog : engine::Component {
  int Enters = 0, Stays = 0, Exits = 0, FixedUpdates = 0;
  float FirstFixedX = 0.0f;
  void OnTriggerEnter(engine::Collider&) override { ++Enters; }
  void OnTriggerStay(engine::Collider&) override { ++Stays; }
  void OnTriggerExit(engine::Collider&) override { ++Exits; }
  void FixedUpdate() override {
    if (FixedUpdates++ == 0) FirstFixedX = Object().Position().x;
  }
};

class EnginePhysicsTest : public testing_support::EngineFixture {
protected:
  // A farmer at x = -5 moving along +x at `speed`, and a 2 × 2 trigger pad at the origin.
  void LoadYard(float speed) {
    LoadScene([speed](engine::Scene& scene) {
      auto& pad = scene.CreateObject("Pad");
      auto& box = pad.AddComponent<engine::BoxCollider>();
      box.SetSize({2.0f, 1.0f, 2.0f});
      box.SetIsTrigger(true);
      pad.AddComponent<PhysicsLog>();
      auto& farmer = scene.CreateObject("Farmer");
      farmer.LocalPosition = {-5.0f, 0.0f, 0.0f};
      farmer.AddComponent<engine::Rigidbody>().SetVelocity({speed, 0.0f, 0.0f});
      farmer.AddComponent<engine::CircleCollider>().SetRadius(0.3f);
      farmer.AddComponent<PhysicsLog>();
    });
  }
  engine::SceneObject& Farmer() { return *Active().Find("Farmer"); }
  PhysicsLog& Log(std::string_view name) { return *Active().Find(name)->GetComponent<PhysicsLog>(); }
  engine::PhysicsWorld& World() { return *engine::PhysicsWorld::ForScene(Active()); }
};

TEST_F(EnginePhysicsTest, EverySceneHasItsOwnWorld) {
  LoadYard(0.0f);
  engine::PhysicsWorld* active = engine::PhysicsWorld::ForScene(Active());
  engine::PhysicsWorld* kept = engine::PhysicsWorld::ForScene(engine->Scenes().Persistent());
  ASSERT_NE(active, nullptr);
  ASSERT_NE(kept, nullptr);
  EXPECT_NE(active, kept);
  EXPECT_EQ(active->BodyCount(), 2u);
  EXPECT_EQ(kept->BodyCount(), 0u);
  // The scenes' records are copies of the engine's: the other services are the same.
  EXPECT_EQ(&Active().Services().Store(), &Services().Store());
  // A renderer set once the scenes exist reaches their copies, and each keeps its world.
  engine->SetRenderer(std::make_unique<engine::NullRenderer>());
  for (engine::Scene* scene : {&Active(), &engine->Scenes().Persistent()})
    EXPECT_EQ(&scene->Services().Renderer(), &engine->Renderer());
  EXPECT_EQ(engine::PhysicsWorld::ForScene(Active()), active);
  EXPECT_EQ(engine::PhysicsWorld::ForScene(engine->Scenes().Persistent()), kept);
}

TEST_F(EnginePhysicsTest, ABodyMovesByVelocityTimesGameTime) {
  struct Case {
    double timeScale;
    float expectedX;
  };
  // 60 frames of 1/60 s: 50 fixed steps of game time at scale 1, 25 at scale 0.5.
  for (const Case c : {Case{1.0, -2.0f}, Case{0.5, -3.5f}, Case{0.0, -5.0f}}) {
    SCOPED_TRACE(c.timeScale);
    engine->SetTimeScale(c.timeScale);
    LoadYard(3.0f);
    Frames(60);
    EXPECT_NEAR(Farmer().Position().x, c.expectedX, 1e-3f);
  }
}

TEST_F(EnginePhysicsTest, TheFirstFixedUpdateSeesTheFirstStepDone) {
  LoadYard(3.0f);
  Frames(2); // 2/60 s owes one step of 0.02 s
  const PhysicsLog& log = Log("Farmer");
  EXPECT_EQ(log.FixedUpdates, 1);
  EXPECT_NEAR(log.FirstFixedX, -5.0f + 3.0f * 0.02f, 1e-4f);
}

TEST_F(EnginePhysicsTest, ATriggerSeesEnterStayAndLeaveThroughTheLoop) {
  LoadYard(5.0f); // 0.1 a step: the farmer's circle overlaps the pad over x in (-1.3, 1.3)
  Frames(180);
  const PhysicsLog& pad = Log("Pad");
  const PhysicsLog& farmer = Log("Farmer");
  EXPECT_EQ(pad.Enters, 1);
  EXPECT_EQ(pad.Exits, 1);
  EXPECT_NEAR(pad.Stays, 26, 2);
  EXPECT_EQ(farmer.Enters, 1);
  EXPECT_EQ(farmer.Exits, 1);
  EXPECT_EQ(World().TriggerPairCount(), 0u);
}

TEST_F(EnginePhysicsTest, AReloadGivesAFreshWorld) {
  LoadYard(5.0f);
  Frames(60); // the farmer stands on the pad
  ASSERT_EQ(World().TriggerPairCount(), 1u);
  engine->Scenes().LoadScene(0);
  Frames(1);
  EXPECT_EQ(World().BodyCount(), 2u);
  EXPECT_EQ(World().TriggerPairCount(), 0u);
  // The new farmer starts where the builder puts it; one step of the new world has moved it.
  EXPECT_NEAR(Farmer().Position().x, -5.0f, 0.1f + 1e-4f);
  EXPECT_EQ(engine::PhysicsWorld::ForScene(engine->Scenes().Persistent())->BodyCount(), 0u);
}

TEST_F(EnginePhysicsTest, AKeptSceneBodyMovesInItsOwnWorld) {
  LoadYard(0.0f);
  engine::Scene& kept = engine->Scenes().Persistent();
  auto& cart = kept.CreateObject("Cart");
  cart.AddComponent<engine::Rigidbody>().SetVelocity({0.0f, 0.0f, 1.0f});
  Frames(60);
  EXPECT_NEAR(cart.Position().z, 1.0f, 1e-3f);
  EXPECT_EQ(engine::PhysicsWorld::ForScene(kept)->BodyCount(), 1u);
  EXPECT_EQ(World().BodyCount(), 2u);
}

} // namespace
