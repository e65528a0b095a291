// The camera rig: its smoothed follow, the two world cameras, the fly-to and the cabin switch.
#include "game/core/CameraManager.h"

#include "game/presentation/SoundLibrary.h"
#include "game/presentation/SoundManager.h"
#include "game/services/EventManager.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace {

using glm::vec3;

// Builds a small scene with a camera manager, a rig holding two world cameras, a target to follow
// and a harvester carrying a cabin camera, then checks how the manager moves the rig and switches
// cameras. The follow tests call the manager's physics step directly, so each result depends on an
// exact number of steps. The fly-to and shake tests run whole frames instead, because they unfold
// over time. Every test starts from the base camera with the target at x = 10.
class CameraManagerTest : public testing_support::EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadScene([this](engine::Scene& scene) {
      scene.CreateObject("EventManager").AddComponent<game::EventManager>();
      sound = &scene.CreateObject("SoundManager").AddComponent<game::SoundManager>();
      sound->Sounds = game::SoundLibrary::Sounds();
      cameras = &scene.CreateObject("CameraManager").AddComponent<game::CameraManager>();
      rig = &scene.CreateObject("CameraParent");
      cameras->CameraParent = rig->SelfRef();
      cameras->BaseCamera = engine::RefOf(&scene.CreateObject("BaseCamera", rig).AddComponent<engine::Camera>());
      cameras->FarmCamera = engine::RefOf(&scene.CreateObject("FarmCamera", rig).AddComponent<engine::Camera>());
      target = &scene.CreateObject("Target");
      target->LocalPosition = {10, 0, 0};
      cameras->target = target->SelfRef();
      auto& harvester = scene.CreateObject("Harvester");
      // The cabin camera hangs under the harvester, not the rig, so moving the rig does not carry
      // it along.
      cameras->CabinCamera =
          engine::RefOf(&scene.CreateObject("CabinCamera", &harvester).AddComponent<engine::Camera>());
      cameras->CabinCamera->Object().SetActive(false);
      // Starts every test from a known state: base camera shown, turning off, and _Camera set,
      // which the shake test dereferences without calling ChangeCam itself.
      cameras->ChangeCam(false);
    });
  }
  // The rig's follow alone, as one physics step runs it.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) cameras->FixedUpdate();
  }
  // Reads the camera object's own active flag, so the state of its parent plays no part.
  bool Shown(const engine::Ref<engine::Camera>& camera) const { return camera->Object().ActiveSelf(); }

  game::SoundManager* sound = nullptr;
  game::CameraManager* cameras = nullptr;
  engine::SceneObject* rig = nullptr;
  engine::SceneObject* target = nullptr;
};

TEST_F(CameraManagerTest, TheRigClosesThirtyPercentOfTheGapEachStep) {
  // Puts the rig at the origin so the gap to the target is exactly 10 before the first step.
  rig->LocalPosition = vec3(0.0f);
  Steps(1);
  EXPECT_NEAR(rig->Position().x, 3.0f, 1e-5f);
  Steps(9);
  const float gap = 10.0f - rig->Position().x;
  EXPECT_LT(gap, 0.3f) << "within 3 % after 10 steps";
  // Each step leaves 0.7 of the gap, so ten steps leave 10 * 0.7^10, about 0.28.
  EXPECT_NEAR(gap, 10.0f * std::pow(0.7f, 10.0f), 1e-4f);

  // A share above 1 would overshoot the target if it were applied unclamped.
  cameras->smoothedSpeed = 4.0f;
  target->LocalPosition = {-5, 0, 2};
  Steps(1);
  EXPECT_EQ(rig->Position(), target->Position()) << "the share is clamped to the whole gap";
}

TEST_F(CameraManagerTest, InAFieldTheRigAlsoTurnsWithItsTarget) {
  target->LocalRotation = glm::angleAxis(glm::radians(90.0f), vec3(0, 1, 0));
  Steps(5);
  EXPECT_EQ(rig->Rotation(), glm::quat(1, 0, 0, 0)) << "the base camera does not turn";
  cameras->ChangeCam(true);
  Steps(1);
  // One step turns the rig 0.15 of the way: 13.5 of the 90 degrees.
  const float expected = glm::angle(glm::slerp(glm::quat(1, 0, 0, 0), target->Rotation(), 0.15f));
  EXPECT_NEAR(glm::angle(rig->Rotation()), expected, 1e-4f);
}

TEST_F(CameraManagerTest, ChangeCamShowsOneCameraAndMakesItTheActiveOne) {
  for (const bool isFarm : {true, false, true}) {
    cameras->ChangeCam(isFarm);
    EXPECT_EQ(Shown(cameras->FarmCamera), isFarm);
    EXPECT_EQ(Shown(cameras->BaseCamera), !isFarm);
    EXPECT_EQ(cameras->_Camera.Get(), &(isFarm ? cameras->FarmCamera : cameras->BaseCamera)->Object());
    EXPECT_EQ(cameras->rotateWithTarget, isFarm);
  }
  cameras->ChanceToBaseCam();
  EXPECT_FALSE(Shown(cameras->FarmCamera));
  EXPECT_TRUE(Shown(cameras->BaseCamera));
  cameras->ChanceToFarmCam();
  EXPECT_TRUE(Shown(cameras->FarmCamera));
  EXPECT_FALSE(Shown(cameras->BaseCamera));
}

TEST_F(CameraManagerTest, AFlyToWithDelayThreeHoldsThePointForThreeSecondsAfterTheFlight) {
  const vec3 point{0, 0, 20};
  int reached = 0;
  cameras->MoveToTarget(point, 3.0f, [&] { ++reached; });
  EXPECT_TRUE(cameras->isCamMoving);
  Frames(60);
  EXPECT_EQ(reached, 1);
  EXPECT_NEAR(glm::distance(rig->Position(), point), 0.0f, 1e-4f);

  // A second fly-to while the first holds is ignored.
  cameras->MoveToTarget({50, 0, 50}, 0.0f, [&] { reached += 10; });
  // At 60 frames a second this stops just short of the three-second hold, and the next four frames
  // carry it past the end. The ignored callback would have made the count 11.
  Frames(3 * 60 - 2);
  EXPECT_EQ(reached, 1);
  EXPECT_NEAR(glm::distance(rig->Position(), point), 0.0f, 1e-4f) << "held for the delay";
  EXPECT_TRUE(cameras->isCamMoving);
  Frames(4);
  EXPECT_FALSE(cameras->isCamMoving);
  EXPECT_TRUE(cameras->canFollow);
  Frames(60);
  EXPECT_LT(glm::distance(rig->Position(), target->Position()), 0.01f) << "back on its target";
}

TEST_F(CameraManagerTest, ShowFPSCamTwiceComesBackToTheFieldCamera) {
  cameras->ChangeCam(true);
  cameras->ShowFPSCam();
  EXPECT_FALSE(Shown(cameras->FarmCamera));
  EXPECT_TRUE(Shown(cameras->CabinCamera));
  cameras->ShowFPSCam();
  EXPECT_TRUE(Shown(cameras->FarmCamera));
  EXPECT_FALSE(Shown(cameras->CabinCamera));
  // Both presses count, the one into the cabin and the one back.
  EXPECT_EQ(sound->PlayedCount(game::SoundEnum::Button), 2);
  const auto& sent = game::EventManager::SentEvents(Services());
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "camera_switch"), 2);
}

TEST_F(CameraManagerTest, ACamShakeMovesTheActiveCameraAndSettlesBack) {
  engine::SceneObject& camera = *cameras->_Camera;
  camera.LocalPosition = {0, 17, 13};
  cameras->CamShake(0.5f, 1.0f, 10, 90);
  Frames(10);
  EXPECT_NE(camera.LocalPosition, vec3(0, 17, 13));
  Frames(30);
  // Compared exactly, so the shake must restore the starting position itself, not merely fade out
  // close to it.
  EXPECT_EQ(camera.LocalPosition, vec3(0, 17, 13));
}

} // namespace
