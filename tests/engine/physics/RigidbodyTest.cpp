/*
 * Steps a physics world and compares where Rigidbody objects end up with values worked out by
 * hand. The tests follow data both ways: a step writes position and yaw back to the object, and a
 * change made to the object by hand is taken up by the next step. The rest cover which body a
 * collider belongs to, and what happens when a body, an object or the whole world goes away.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/scene/SceneObject.h"
#include "support/PhysicsFixture.h"

#include <glm/gtc/quaternion.hpp>

#include <gtest/gtest.h>

namespace {

using engine::RigidbodyType;

class RigidbodyTest : public testing_support::PhysicsFixture {};

struct MoveCase {
  const char* Name;
  RigidbodyType Type;
  glm::vec3 Velocity;
};

class MovedByVelocity : public testing_support::PhysicsFixture, public ::testing::WithParamInterface<MoveCase> {};

// v·t after t seconds of fixed steps; the height stays the object's own.
TEST_P(MovedByVelocity, TravelsVelocityTimesTime) {
  auto& object = Object("Mover", {1.0f, 1.5f, -2.0f});
  auto& body = Body(object, GetParam().Type);
  Circle(object, 0.5f);
  body.SetVelocity(GetParam().Velocity);
  Steps(100); // 2 s
  // The Dynamic case has velocity (3, 7, -2), so after 2 s it is expected at x = 1 + 6 = 7 and z =
  // -2 - 4 = -6. The vertical 7 is left out, since movement happens in the ground plane.
  const glm::vec3 expected =
      glm::vec3(1.0f, 1.5f, -2.0f) + 2.0f * glm::vec3(GetParam().Velocity.x, 0.0f, GetParam().Velocity.z);
  EXPECT_NEAR(object.Position().x, expected.x, 1e-3f);
  EXPECT_FLOAT_EQ(object.Position().y, 1.5f);
  EXPECT_NEAR(object.Position().z, expected.z, 1e-3f);
  EXPECT_NEAR(body.Velocity().x, GetParam().Velocity.x, 1e-4f);
  // The vertical part is dropped from the stored velocity too, not just from the movement.
  EXPECT_EQ(body.Velocity().y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MovedByVelocity,
                         ::testing::Values(MoveCase{"Dynamic", RigidbodyType::Dynamic, {3.0f, 7.0f, -2.0f}},
                                           MoveCase{"Kinematic", RigidbodyType::Kinematic, {-1.5f, 0.0f, 4.0f}},
                                           MoveCase{
                                               "DynamicWithoutCollider", RigidbodyType::Dynamic, {0.0f, 0.0f, 2.5f}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RigidbodyTest, AStaticWallStopsABox) {
  auto& wall = Object("Wall", {5.0f, 0.0f, 0.0f});
  Box(wall, {1.0f, 2.0f, 10.0f}); // no Rigidbody: a fixed body of its own
  auto& crate = Object("Crate", {0.0f, 0.0f, 0.0f});
  auto& body = Body(crate);
  Box(crate, {1.0f, 1.0f, 1.0f});
  // At 0.08 a step, 150 steps would carry the crate 12 units, well past the wall, so stopping at 4
  // is the wall's doing.
  for (int i = 0; i < 150; ++i) {
    // Set again before each step, because the contact takes the speed away; this keeps the crate
    // pressed against the wall.
    body.SetVelocity({4.0f, 0.0f, 0.0f});
    Steps(1);
  }
  // Box faces meet at x = 4 (wall face at 4.5, crate half width 0.5), give or take Box2D's skin.
  EXPECT_NEAR(crate.Position().x, 4.0f, 0.02f);
  EXPECT_NEAR(crate.Position().z, 0.0f, 1e-3f);
  EXPECT_EQ(wall.Position(), glm::vec3(5.0f, 0.0f, 0.0f));
}

TEST_F(RigidbodyTest, TurningWritesTheYawBackAndKeepsATilt) {
  auto& object = Object("Turner", {0.0f, 0.0f, 0.0f});
  const glm::quat tilt = glm::angleAxis(glm::radians(10.0f), glm::vec3(1.0f, 0.0f, 0.0f));
  object.LocalRotation = tilt;
  auto& body = Body(object);
  Box(object, {1.0f, 1.0f, 2.0f});
  // Any damping would slow the turn and leave it short of 90 degrees.
  body.SetAngularDamping(0.0f);
  body.SetAngularVelocity(90.0f);
  Steps(50); // 1 s at 90 degrees per second: forward turns from +z to +x
  body.SetAngularVelocity(0.0f);
  Steps(1);
  const glm::vec3 forward = object.Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  // The tilt alone points forward to about (0, -0.174, 0.985). A quarter turn about the vertical
  // moves the z part to x, giving (0.985, -0.174, 0).
  EXPECT_NEAR(forward.x, std::cos(glm::radians(10.0f)), 2e-3f);
  EXPECT_NEAR(forward.z, 0.0f, 2e-3f);
  EXPECT_NEAR(forward.y, -std::sin(glm::radians(10.0f)), 2e-3f); // the tilt came along
}

TEST_F(RigidbodyTest, AMoveByHandCarriesTheBodyAndTheStepGoesOnFromThere) {
  auto& object = Object("Farmer", {0.0f, 0.0f, 0.0f});
  auto& body = Body(object);
  Circle(object, 0.3f);
  body.SetVelocity({1.0f, 0.0f, 0.0f});
  Steps(10);
  // Position and rotation are changed on the object, not on the body; the next step must start
  // from them instead of writing the old ones back.
  object.SetPosition({20.0f, 0.0f, 20.0f});
  object.LocalRotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  Steps(10);
  // The velocity survives the move: ten steps of 0.02 s at speed 1 lead to x = 20.2.
  EXPECT_NEAR(object.Position().x, 20.0f + 10 * FixedStep, 1e-4f);
  EXPECT_NEAR(object.Position().z, 20.0f, 1e-4f);
  const glm::vec3 forward = object.Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  EXPECT_NEAR(forward.x, std::sqrt(0.5f), 1e-4f);
}

TEST_F(RigidbodyTest, ColliderAndBodyJoinInEitherOrderAndChildrenRideTheParentBody) {
  auto& cart = Object("Cart", {0.0f, 0.0f, 0.0f});
  auto& before = Box(cart, {1.0f, 1.0f, 1.0f}); // joins first, on a fixed body
  // The collider alone has already made a body, the fixed one it stands on.
  EXPECT_EQ(world.BodyCount(), 1u);
  EXPECT_EQ(before.AttachedRigidbody(), nullptr);
  auto& body = Body(cart);
  // The wheel has no Rigidbody, so its collider must find the one on its parent.
  auto& wheel = scene.CreateObject("Wheel", &cart);
  wheel.LocalPosition = {0.0f, 0.0f, 1.0f};
  auto& after = Circle(wheel, 0.25f);
  // Still one body: the box has moved over to the cart's Rigidbody, its fixed body is gone, and
  // the wheel's circle has joined them.
  EXPECT_EQ(world.BodyCount(), 1u);
  EXPECT_EQ(before.AttachedRigidbody(), &body);
  EXPECT_EQ(after.AttachedRigidbody(), &body);

  // Without the body, the colliders stand on fixed bodies of their own.
  scene.Destroy(body);
  // One fixed body for the cart's box and one for the wheel's circle, as they no longer share any.
  EXPECT_EQ(world.BodyCount(), 2u);
  EXPECT_EQ(before.AttachedRigidbody(), nullptr);
  EXPECT_TRUE(after.IsInWorld());
}

TEST_F(RigidbodyTest, ADeactivatedOrDestroyedObjectLeavesTheWorld) {
  auto& object = Object("Harvester", {0.0f, 0.0f, 0.0f});
  auto& body = Body(object);
  Box(object, {2.0f, 1.0f, 3.0f});
  body.SetVelocity({0.0f, 0.0f, 2.0f});
  EXPECT_EQ(world.BodyCount(), 1u);
  object.SetActive(false);
  EXPECT_EQ(world.BodyCount(), 0u);
  EXPECT_FALSE(body.IsInWorld());
  Steps(10);
  // The steps taken while the object was inactive must not move it, although its velocity is kept
  // for its return.
  EXPECT_EQ(object.Position(), glm::vec3(0.0f));
  // It comes back moving as it was.
  object.SetActive(true);
  Steps(10);
  // Just the ten steps since it came back count: 10 * 0.02 s * 2 = 0.4.
  EXPECT_NEAR(object.Position().z, 10 * FixedStep * 2.0f, 1e-4f);
  scene.Destroy(object);
  // The body leaves on Destroy itself, before another step; the step that follows runs on an empty
  // world.
  EXPECT_EQ(world.BodyCount(), 0u);
  Steps(1);
}

TEST_F(RigidbodyTest, AWorldGoneFirstLeavesTheComponentsHarmless) {
  auto& object = Object("Orphan", {0.0f, 0.0f, 0.0f});
  Body(object);
  Box(object, {1.0f, 1.0f, 1.0f});
  // A second scene with services of its own, so that its world can be taken away without touching
  // the fixture's. The services are declared first and so outlive the scene that points to them.
  engine::Services earlyServices;
  auto early = std::make_unique<engine::Scene>(2, "Early", &earlyServices);
  auto gone = std::make_unique<engine::PhysicsWorld>(*early);
  earlyServices.SetPhysics(gone.get());
  early->Activate();
  auto& lone = early->CreateObject("Lone");
  lone.AddComponent<engine::Rigidbody>();
  lone.AddComponent<engine::BoxCollider>();
  // The world goes while its components still exist, so they have to learn that they are no longer
  // in one.
  gone.reset();
  EXPECT_FALSE(lone.GetComponent<engine::Rigidbody>()->IsInWorld());
  // Here the components are torn down with no world left to leave.
  early.reset();
  // The fixture's scene must still find its own world after the other has gone.
  EXPECT_EQ(engine::PhysicsWorld::ForScene(scene), &world);
}

} // namespace
