#include "engine/physics/HitchJoint.h"

#include "engine/scene/SceneObject.h"
#include "support/PhysicsFixture.h"

#include <glm/gtc/quaternion.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::HitchKind;

glm::vec3 WorldPoint(const engine::SceneObject& object, glm::vec3 local) {
  return glm::vec3(object.LocalToWorld() * glm::vec4(local, 1.0f));
}

float GroundDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

struct HitchCase {
  const char* Name;
  HitchKind Kind;
  glm::vec3 WagonAnchor;     // on the wagon, ahead of its centre
  glm::vec3 HarvesterAnchor; // on the harvester, behind its centre
};

class HitchTest : public testing_support::PhysicsFixture, public ::testing::WithParamInterface<HitchCase> {
protected:
  // A harvester at the origin facing +z, a wagon behind it, tied at the hitch.
  void SetUp() override {
    PhysicsFixture::SetUp();
    harvester = &Object("Harvester", {0.0f, 0.0f, 0.0f});
    harvesterBody = &Body(*harvester);
    harvesterBody->SetFreezeRotation(true);
    harvesterBody->SetMass(5.0f);
    Box(*harvester, {2.0f, 1.0f, 3.0f});
    wagon = &Object("Wagon", {0.0f, 0.0f, -4.0f});
    Body(*wagon).SetLinearDamping(0.5f);
    Box(*wagon, {1.8f, 1.0f, 2.5f});
    hitch = &wagon->AddComponent<engine::HitchJoint>();
    hitch->SetKind(GetParam().Kind);
    hitch->SetAnchor(GetParam().WagonAnchor);
    hitch->SetConnectedAnchor(GetParam().HarvesterAnchor);
    hitch->SetConnectedBody(harvesterBody);
  }

  float AnchorGap() const {
    return GroundDistance(WorldPoint(*wagon, GetParam().WagonAnchor),
                          WorldPoint(*harvester, GetParam().HarvesterAnchor));
  }

  engine::SceneObject* harvester = nullptr;
  engine::Rigidbody* harvesterBody = nullptr;
  engine::SceneObject* wagon = nullptr;
  engine::HitchJoint* hitch = nullptr;
};

// Driven forward, round a curve and in reverse, the wagon stays at its distance.
TEST_P(HitchTest, KeepsTheWagonAtItsDistance) {
  ASSERT_TRUE(hitch->IsConnected());
  const float start = AnchorGap();
  float worst = 0.0f;
  glm::vec3 wagonForwardAfterCurve{0.0f};
  for (int step = 0; step < 400; ++step) {
    // Forward along +z, then a left curve by turning the harvester by hand, then backward.
    glm::vec3 velocity{0.0f, 0.0f, 4.0f};
    if (step >= 100 && step < 250) {
      const float yaw = glm::radians(0.6f) * static_cast<float>(step - 100);
      harvester->LocalRotation = glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f));
      velocity = 4.0f * (harvester->Rotation() * glm::vec3(0.0f, 0.0f, 1.0f));
    } else if (step >= 250) {
      velocity = -2.0f * (harvester->Rotation() * glm::vec3(0.0f, 0.0f, 1.0f));
    }
    harvesterBody->SetVelocity(velocity);
    Steps(1);
    worst = std::max(worst, std::abs(AnchorGap() - start));
    if (step == 249) wagonForwardAfterCurve = wagon->Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  }
  EXPECT_LT(worst, 0.05f);
  // The wagon followed: it is well away from where it started.
  EXPECT_GT(GroundDistance(wagon->Position(), {0.0f, 0.0f, -4.0f}), 10.0f);
  // And it turned with the harvester on the curve (to about 90 degrees).
  EXPECT_GT(wagonForwardAfterCurve.x, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HitchTest,
    ::testing::Values(HitchCase{"Revolute", HitchKind::Revolute, {0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, -2.0f}},
                      HitchCase{"Distance", HitchKind::Distance, {0.0f, 0.0f, 1.25f}, {0.0f, 0.0f, -1.5f}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_P(HitchTest, TheJointComesBackWithItsBodies) {
  ASSERT_TRUE(hitch->IsConnected());
  harvester->SetActive(false);
  EXPECT_FALSE(hitch->IsConnected());
  Steps(1);
  harvester->SetActive(true);
  Steps(1);
  EXPECT_TRUE(hitch->IsConnected());
  scene.Destroy(*hitch);
  Steps(1);
  scene.Destroy(*harvester);
  Steps(1);
}

} // namespace

namespace {

// Built as a scene builder does, everything before the scene wakes, the wagon first.
TEST(HitchJoint, AWagonMadeBeforeItsHarvesterHitchesOnTheFirstStep) {
  engine::Services services;
  engine::Scene scene(3, "Field", &services);
  engine::PhysicsWorld world(scene);
  services.SetPhysics(&world);
  auto& wagon = scene.CreateObject("Wagon");
  wagon.LocalPosition = {0.0f, 0.0f, -3.0f};
  wagon.AddComponent<engine::Rigidbody>();
  wagon.AddComponent<engine::BoxCollider>();
  auto& hitch = wagon.AddComponent<engine::HitchJoint>();
  auto& harvester = scene.CreateObject("Harvester");
  auto& harvesterBody = harvester.AddComponent<engine::Rigidbody>();
  harvester.AddComponent<engine::BoxCollider>();
  hitch.SetConnectedBody(&harvesterBody);
  hitch.SetAnchor({0.0f, 0.0f, 1.0f});
  EXPECT_FALSE(hitch.IsConnected());
  scene.Activate();
  world.Step(0.02f);
  EXPECT_TRUE(hitch.IsConnected());
  harvesterBody.SetVelocity({0.0f, 0.0f, 3.0f});
  for (int i = 0; i < 50; ++i) world.Step(0.02f);
  EXPECT_NEAR(glm::length(wagon.Position() - harvester.Position()), 3.0f, 0.05f);
  scene.DestroyAll();
}

} // namespace
