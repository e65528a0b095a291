// The intro's timeline player: its "Start", its actions at their moments, the camera and the farmer
// through their keys, and the jump to the end.
#include "game/progression/CinematicTimeline.h"

#include "engine/anim/Animator.h"
#include "game/progression/FarmerModel.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

using game::CinematicAction;

// Keys and events on whole half-seconds, which frames of 1/60 s land on exactly.
game::CinematicDef Timeline() {
  // The last event lies at 2.5 s, half a second after the last keys, so the timeline's length has
  // to count events as well as keys. Two events share 1.0 s to show that equal times keep their
  // listed order.
  game::CinematicDef def;
  def.CameraKeys = {{0.0f, {0, 20, 20}, {0, 0, 0}}, {1.0f, {10, 10, 10}, {0, 1, 0}}, {2.0f, {0, 3, 6}, {0, 1.5f, 0}}};
  // The farmer covers 9 units in 1.5 s, which is 6 units a second, then turns from 180 to 0
  // degrees on the spot in the last half second.
  def.FarmerKeys = {{0.0f, {0, 0, 9}, 180.0f}, {1.5f, {0, 0, 0}, 180.0f}, {2.0f, {0, 0, 0}, 0.0f}};
  def.Events = {{0.5f, CinematicAction::LookBack},
                {1.0f, CinematicAction::PlayerToIdle},
                {1.0f, CinematicAction::PlayerToThink},
                {2.5f, CinematicAction::ShowRenamePanel}};
  return def;
}

// Builds a small scene with the timeline and its animator on one object, and the farmer and camera
// as its children. The raw pointers below point into that scene.
class CinematicTimelineTest : public testing_support::EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadScene([this](engine::Scene& scene) {
      auto& object = scene.CreateObject("Intro");
      trigger = &object.AddComponent<engine::Animator>();
      timeline = &object.AddComponent<game::CinematicTimeline>(Timeline());
      auto& farmer = scene.CreateObject("Farmer", &object);
      std::vector<engine::Ref<engine::SceneObject>> sickles;
      model = &game::BuildFarmerModel(scene, farmer, sickles);
      timeline->Farmer = farmer.SelfRef();
      auto& camera = scene.CreateObject("Camera", &object);
      timeline->Camera = camera.SelfRef();
      // Stores the timeline's own time with each action, so a test can tell when it was called as
      // well as in which order.
      timeline->OnAction.Subscribe([this](CinematicAction a) { heard.emplace_back(a, timeline->Time()); }).Release();
    });
    Frames(1);
  }
  engine::SceneObject& Camera() { return *timeline->Camera; }
  engine::SceneObject& Farmer() { return *timeline->Farmer; }
  // The walking speed handed to the figure's animator, not one measured from its movement.
  float Velocity() { return model->GetComponent<engine::Animator>()->GetFloat("Velocity"); }
  // Frames until the timeline reads `seconds` (a whole number of frames from where it stands).
  void RunTo(float seconds) { Frames(static_cast<int>(std::lround((seconds - timeline->Time()) * 60.0f))); }

  engine::Animator* trigger = nullptr;
  game::CinematicTimeline* timeline = nullptr;
  engine::SceneObject* model = nullptr;
  std::vector<std::pair<CinematicAction, float>> heard;
};

TEST_F(CinematicTimelineTest, ItsStartPlaysEachActionOnceInOrderAtItsMoment) {
  Frames(30);
  EXPECT_FALSE(timeline->IsPlaying()) << "it waits for its animator's Start";
  trigger->SetTrigger("Start");
  Frames(1);
  EXPECT_TRUE(timeline->IsPlaying());
  // 200 frames are about 3.3 s, more than the 2.5 s the timeline lasts.
  Frames(200);
  EXPECT_FALSE(timeline->IsPlaying()) << "it stops at its end";
  const std::vector<CinematicAction> order = {CinematicAction::LookBack, CinematicAction::PlayerToIdle,
                                              CinematicAction::PlayerToThink, CinematicAction::ShowRenamePanel};
  // An assertion, because the loop below indexes heard by position.
  ASSERT_EQ(heard.size(), order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(heard[i].first, order[i]) << i;
    // Called on the frame that reaches the moment, not later.
    EXPECT_GE(heard[i].second, timeline->Def.Events[i].Time - 1e-4f) << i;
    EXPECT_LT(heard[i].second, timeline->Def.Events[i].Time + 1.0f / 60.0f) << i;
  }
  EXPECT_FLOAT_EQ(timeline->Time(), 2.5f);

  heard.clear();
  trigger->SetTrigger("Start");
  Frames(200);
  EXPECT_EQ(heard.size(), order.size()) << "a new Start plays it again from the beginning";
}

TEST_F(CinematicTimelineTest, TheCameraAndTheFarmerPassThroughTheirKeys) {
  const auto expectCameraAt = [this](const game::CinematicCameraKey& key) {
    EXPECT_NEAR(glm::distance(Camera().LocalPosition, key.Position), 0.0f, 1e-3f);
    // The camera looks along its local -z, while the farmer's front, checked further down, is +z.
    const glm::vec3 forward = Camera().LocalRotation * glm::vec3(0, 0, -1);
    EXPECT_NEAR(glm::dot(forward, glm::normalize(key.LookAt - key.Position)), 1.0f, 1e-4f) << "looks at its point";
  };
  const auto& keys = timeline->Def.CameraKeys;
  timeline->Play();
  // No frame has run yet, so Play itself must already place the first key.
  expectCameraAt(keys.front());
  for (const auto& key : keys) {
    SCOPED_TRACE(key.Time);
    RunTo(key.Time);
    expectCameraAt(key);
  }
  // Half a second past the last camera key, where the camera must hold its place.
  RunTo(2.5f);
  expectCameraAt(keys.back());
  EXPECT_NEAR(glm::distance(Farmer().LocalPosition, glm::vec3(0, 0, 0)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(Farmer().LocalRotation * glm::vec3(0, 0, 1), glm::vec3(0, 0, 1)), 1.0f, 1e-4f)
      << "the last key faces +z";

  // Mid-walk it walks at the segment's speed; turning on the spot it stands.
  timeline->Play();
  // Half of the 1.5 s walk: z has gone from 9 to 4.5, at 9 / 1.5 = 6 units a second.
  RunTo(0.75f);
  EXPECT_NEAR(Farmer().LocalPosition.z, 4.5f, 1e-3f);
  EXPECT_NEAR(Velocity(), 6.0f, 1e-3f);
  // Midway between the keys at 1.5 s and 2.0 s the yaw is 90 degrees, which turns +z to +x. Both
  // keys share a position, so the speed is exactly zero.
  RunTo(1.75f);
  EXPECT_EQ(Velocity(), 0.0f);
  EXPECT_NEAR(glm::dot(Farmer().LocalRotation * glm::vec3(0, 0, 1), glm::vec3(1, 0, 0)), 1.0f, 1e-3f)
      << "half way from facing 180 to facing 0";
}

TEST_F(CinematicTimelineTest, TheJumpToTheEndPlacesTheLastKeysAndCallsNothingMore) {
  trigger->SetTrigger("Start");
  // About 0.67 s in: only the event at 0.5 s has been called, and the farmer is in the middle of
  // the walk. The jump therefore has both a speed to clear and three events to pass over.
  Frames(40);
  ASSERT_EQ(heard.size(), 1u);
  ASSERT_GT(Velocity(), 0.0f);
  timeline->JumpToEnd();
  EXPECT_FALSE(timeline->IsPlaying());
  EXPECT_FLOAT_EQ(timeline->Time(), timeline->Length());
  EXPECT_NEAR(glm::distance(Camera().LocalPosition, timeline->Def.CameraKeys.back().Position), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(Farmer().LocalPosition, timeline->Def.FarmerKeys.back().Position), 0.0f, 1e-4f);
  EXPECT_EQ(Velocity(), 0.0f);
  // Long enough for the skipped events to come due if the timeline were still running.
  Frames(200);
  EXPECT_EQ(heard.size(), 1u) << "the actions jumped over are not called";
}

} // namespace
