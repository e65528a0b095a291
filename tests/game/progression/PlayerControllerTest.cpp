// The farmer on foot: steering relative to the camera, the dead zone, stopping, footsteps and
// the garden slow-down.
#include "game/progression/PlayerController.h"

#include "engine/physics/BoxCollider.h"
#include "game/core/GardenZone.h"
#include "support/FarmerFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using glm::vec2;
using glm::vec3;

// Each test moves the finger through the fixture, lets frames run, and reads the velocity, timers
// and animator that follow. Cases in one test share the same farmer, so each loop ends by lifting
// the finger and undoing what it changed.
class PlayerControllerTest : public testing_support::FarmerFixture {
protected:
  engine::Animator& Animator() { return *player->Object().GetComponentInChildren<engine::Animator>(); }
  // One hidden sickle is enough for false, and so is an empty list. A farmer without sickles
  // therefore cannot pass as showing them.
  bool SicklesShown() {
    for (const auto& sickle : player->Sickles)
      if (!sickle->ActiveSelf()) return false;
    return !player->Sickles.empty();
  }
};

void ExpectNear(vec3 actual, vec3 expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Only x and z count: (1, -4, 1) gives 45 however steep the look. Straight up or down leaves
// nothing after flattening, and the yaw must then be 0. The half turn must come out as +180, since
// -180 would miss by 360.
TEST(PlayerControllerYaw, IsTheSignedTurnFromWorldForwardToTheFlattenedCameraForward) {
  const struct {
    const char* name;
    vec3 forward;
    float yaw;
  } cases[] = {
      {"along world forward", {0, -0.5f, 1}, 0},
      {"toward +x", {1, 0, 0}, 90},
      {"toward -x", {-3, -1, 0}, -90},
      {"back toward -z", {0, -1, -1}, 180},
      {"half way to +x", {1, -4, 1}, 45},
      {"straight down", {0, -1, 0}, 0},
      {"straight up", {0, 1, 0}, 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(game::PlayerController::CameraYaw(c.forward), c.yaw, 1e-3f) << c.name;
}

TEST_F(PlayerControllerTest, AnyPushPastTheDeadZoneWalksAtFullSpeedWhereTheFingerPoints) {
  // The camera looks along -z from behind: up on the stick is -z, right is +x.
  const struct {
    const char* name;
    vec2 push;
    vec3 direction;
  } cases[] = {
      {"just past the dead zone", {0.026f, 0.0f}, {1, 0, 0}},
      {"full push up", {0.0f, 1.0f}, {0, 0, -1}},
      {"half push down-left", {-0.35f, -0.35f}, glm::normalize(vec3(-1, 0, 1))},
  };
  // The push's length must not scale the speed: 0.026 and the half push of about 0.49 both have to
  // give 6. With the next test's push of about 0.022 still inside, these rows hold the dead zone's
  // edge between 0.022 and 0.026.
  for (const auto& c : cases) {
    Press(c.push, 20);
    ExpectNear(Velocity(), c.direction * 6.0f, 1e-3f, c.name);
    EXPECT_NEAR(player->_currentVelocity, 6.0f, 0.05f) << c.name;
    EXPECT_NEAR(Animator().GetFloat("Velocity"), player->_currentVelocity, 1e-6f) << c.name;
    // The model turns at once; the body never does.
    ExpectNear(player->Object().Child(0)->Rotation() * vec3(0, 0, 1), c.direction, 1e-4f, c.name);
    EXPECT_EQ(player->Object().Rotation(), glm::quat(1, 0, 0, 0)) << c.name;
    Lift(5);
  }
}

TEST_F(PlayerControllerTest, InsideTheDeadZoneTheWalkGoesOnAndLiftingTheFingerStopsIt) {
  Press({0.0f, 1.0f}, 10);
  // This push is about 0.022 long. Velocity carries on from the first ten frames, but the timer
  // must read 10/60 and not 20/60.
  Push({0.02f, 0.01f}, 10);
  ExpectNear(Velocity(), {0, 0, -6}, 1e-3f, "held in the dead zone");
  EXPECT_NEAR(player->soundTimer, 10.0f / 60.0f, 1e-5f) << "the dead zone's frames step no footsteps";
  Lift();
  ExpectNear(Velocity(), vec3(0.0f), 1e-6f, "finger up");
  EXPECT_EQ(player->soundTimer, 0.0f);
  // The velocity is zero straight after the lift, while _currentVelocity is given three more
  // frames to reach zero.
  Frames(3);
  EXPECT_EQ(player->_currentVelocity, 0.0f);
}

TEST_F(PlayerControllerTest, FootstepsComeEveryPointFourSecondsOfWalkingAndStartAfreshWithEachWalk) {
  // At 60 frames a second 0.4 s is 24 frames, so 20 frames are silent and 30 hold one step. The
  // six frames left over must be lost on lifting: carried on, they would make 26 with the next 20
  // and sound too early.
  Press({0.0f, 1.0f}, 20);
  EXPECT_EQ(Footsteps(), 0);
  Frames(10);
  EXPECT_EQ(Footsteps(), 1);
  Lift();
  Press({0.0f, 1.0f}, 20);
  EXPECT_EQ(Footsteps(), 1) << "the timer restarted with the finger";
  Frames(10);
  EXPECT_EQ(Footsteps(), 2);
}

TEST_F(PlayerControllerTest, AFrozenFarmerStandsStillAndKeepsItsFootstepTimer) {
  const struct {
    const char* name;
    std::function<void(bool)> freeze;
  } cases[] = {
      {"_canMove off", [this](bool frozen) { player->_canMove = !frozen; }},
      {"input switched off", [this](bool frozen) { events->EnableEventSystem(!frozen); }},
  };
  for (const auto& c : cases) {
    Press({1.0f, 0.0f}, 15);
    // Fifteen frames put the timer near 0.25 s, short of the 0.4 s step that would restart it.
    // Freezing must hold that value, where lifting the finger sets it to zero.
    const float timer = player->soundTimer;
    EXPECT_GT(timer, 0.2f) << c.name;
    c.freeze(true);
    Frames(10);
    ExpectNear(Velocity(), vec3(0.0f), 1e-6f, c.name);
    EXPECT_EQ(player->soundTimer, timer) << c.name;
    c.freeze(false);
    Lift();
  }
}

TEST_F(PlayerControllerTest, UnderACameraLookingStraightDownUpOnTheStickWalksAlongWorldForward) {
  // The flattened view has no direction here, so the yaw is 0 and up on the stick means +z, the
  // reverse of the fixture's usual camera.
  LookFrom({0.0f, 20.0f, 0.0f});
  ASSERT_EQ(camera->GetComponent<engine::Camera>()->Forward(), vec3(0, -1, 0));
  Press({0.0f, 1.0f}, 5);
  ExpectNear(Velocity(), {0, 0, 6}, 1e-3f, "straight down");
}

// A garden whose reset date the test sets directly. ResetDate returns a reference to the member,
// so it is good only while the component lives.
struct TestGarden : game::GardenZone {
  std::string Date;
  const std::string& ResetDate() const override { return Date; }
};

TEST_F(PlayerControllerTest, ARipeGardenSlowsTheFarmerAndShowsTheSicklesUntilItLeaves) {
  const struct {
    const char* name;
    std::string resetDate;
    float speed;
    float animatorSpeed;
  } cases[] = {
      {"ripe", "", 3.6f, 0.0f},
      {"regrowing", "2026-01-01 12:00:00", 6.0f, 1.0f},
  };
  for (const auto& c : cases) {
    player->Object().SetPosition(vec3(0.0f));
    auto& volume = Active().CreateObject("Garden");
    volume.Tag = "Garden";
    auto& box = volume.AddComponent<engine::BoxCollider>();
    box.SetSize({4, 1, 4});
    box.SetIsTrigger(true);
    volume.AddComponent<TestGarden>().Date = c.resetDate;
    EXPECT_FALSE(SicklesShown()) << c.name;

    // Ten frames cover at most one unit at full speed, and the box reaches two units from its
    // centre, so the farmer is still inside when checked. The sickles show in both rows; only the
    // ripe one cuts 6 to 3.6.
    Press({0.0f, 1.0f}, 10);
    EXPECT_NEAR(glm::length(Velocity()), c.speed, 1e-3f) << c.name;
    EXPECT_EQ(Animator().GetFloat("Speed"), c.animatorSpeed) << c.name;
    EXPECT_EQ(player->_currentGarden.Get(), volume.GetComponent<TestGarden>()) << c.name;
    EXPECT_TRUE(SicklesShown()) << c.name;

    Frames(60);
    EXPECT_LT(player->Object().Position().z, -3.0f) << c.name;
    EXPECT_NEAR(glm::length(Velocity()), 6.0f, 1e-3f) << c.name;
    EXPECT_EQ(Animator().GetFloat("Speed"), 1.0f) << c.name;
    EXPECT_EQ(player->_currentGarden.Get(), nullptr) << c.name;
    EXPECT_FALSE(SicklesShown()) << c.name;
    Lift();
    // The next row builds its own garden in the same place, so this one has to go or the two would
    // overlap.
    Active().Destroy(volume);
  }
}

} // namespace
