/*
 * Launches the game, steps it one frame and checks which way objects face afterwards. The unit
 * axes are turned by an object's world rotation and compared with the expected directions, for a
 * farm's panel against the camera and for a label against a target object.
 */
#include "game/core/LookToTarget.h"

#include "engine/render/Camera.h"
#include "game/core/EX_GameManager.h"
#include "game/field/FarmManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

class LookToTargetTest : public testing_support::GameFixture {
protected:
  void SetUp() override { Launch(); }
  static void ExpectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
  }
};

TEST_F(LookToTargetTest, AFarmPanelTurnsItsFaceBackAlongTheCamerasView) {
  engine::SceneObject& panel = *game::EX_GameManager::Instance(Services())->Farms.at(0)->FarmUI;
  panel.SetActive(true);
  Value("frames 1");
  const engine::Camera* camera = engine::Camera::Main(Services().RenderRegistry());
  ASSERT_NE(camera, nullptr);
  ExpectNear(panel.Rotation() * glm::vec3(0, 0, 1), -camera->Forward());
  // With the forward axis already checked, matching up as well rules out any roll about the view.
  ExpectNear(panel.Rotation() * glm::vec3(0, 1, 0), camera->Object().Rotation() * glm::vec3(0, 1, 0));
}

TEST_F(LookToTargetTest, ALabelTurnsToItsTargetWhereverItIsEvenStraightAbove) {
  engine::Scene& scene = *host->Engine().Scenes().ActiveScene();
  engine::SceneObject& parent = scene.CreateObject("Turned");
  // One radian of parent turn, so a world rotation written as a local one would miss the target.
  parent.LocalRotation = glm::angleAxis(1.0f, glm::vec3(0, 1, 0));
  engine::SceneObject& label = scene.CreateObject("Label", &parent);
  engine::SceneObject& target = scene.CreateObject("Target");
  auto& look = label.AddComponent<game::LookToTarget>();
  look.LookType = game::LookToTarget::Type::Target;
  look.Target = target.SelfRef();
  // The label stands at the origin, so (3, 0, 4) must give (0.6, 0, 0.8). (0, 5, 0) is parallel to
  // world up, where a cross product with up vanishes.
  for (glm::vec3 at : {glm::vec3(3, 0, 4), glm::vec3(-2, 1, -7), glm::vec3(0, 5, 0)}) {
    SCOPED_TRACE(at.x);
    target.LocalPosition = at;
    Value("frames 1");
    ExpectNear(label.Rotation() * glm::vec3(0, 0, 1), glm::normalize(at));
  }
}

} // namespace
