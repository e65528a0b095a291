// The farmer's model: readable parts, sickles hidden until a garden, and a walk that follows the
// measured speed.
#include "game/progression/FarmerModel.h"

#include "support/FarmerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class FarmerModelTest : public testing_support::FarmerFixture {
protected:
  engine::SceneObject& Model() { return *player->Object().Child(0); }
  game::FarmerModel& Walk() { return *Model().GetComponent<game::FarmerModel>(); }
  engine::Animator& Animator() { return *Model().GetComponent<engine::Animator>(); }
  glm::quat RightArm() { return Model().FindChild("RightArm")->LocalRotation; }
  // Degrees the model is turned about +y from facing +z.
  float Turn() {
    const glm::vec3 f = Model().LocalRotation * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.x, f.z));
  }
};

TEST_F(FarmerModelTest, TheModelIsTheFarmersFirstChildWithItsLimbsAndHiddenSickles) {
  EXPECT_EQ(Model().Name, "Model");
  for (const char* limb : {"LeftLeg", "RightLeg", "LeftArm", "RightArm"})
    EXPECT_NE(Model().FindChild(limb), nullptr) << limb;
  ASSERT_EQ(player->Sickles.size(), 2u);
  for (const auto& sickle : player->Sickles) EXPECT_FALSE(sickle->ActiveSelf());
}

TEST_F(FarmerModelTest, LegsSwingWhileWalkingAndComeToRestWhenTheFarmerStops) {
  EXPECT_EQ(Walk().LegSwing(), 0.0f);
  float widest = 0.0f;
  bool forward = false, back = false;
  Press({0.0f, 1.0f}, 1);
  // A second and a half of walking, in which the swing must pass 10 degrees both ways. The flags
  // gather over all frames, since one frame shows only one side.
  for (int frame = 0; frame < 90; ++frame) {
    Frames(1);
    widest = std::max(widest, std::abs(Walk().LegSwing()));
    forward |= Walk().LegSwing() > 10.0f;
    back |= Walk().LegSwing() < -10.0f;
  }
  EXPECT_TRUE(forward && back) << "both legs take their turn";
  EXPECT_LE(widest, Walk().MaxSwingDegrees + 1e-3f);
  Lift(90);
  // Exactly zero, not merely near it: the swing has to settle fully within the 90 frames after the
  // lift, which lets the leg's rotation equal the identity below.
  EXPECT_EQ(Walk().LegSwing(), 0.0f);
  EXPECT_EQ(Model().FindChild("LeftLeg")->LocalRotation, glm::quat(1, 0, 0, 0)) << "standing straight";
}

// The intro's figure: a trigger blends its pose in, a jump to a state's end applies it at once.
TEST_F(FarmerModelTest, APoseBlendsInOnItsTriggerAndAJumpAppliesItAtOnce) {
  const glm::quat hanging = RightArm();
  Animator().SetTrigger("LookBack");
  Frames(1);
  EXPECT_EQ(Walk().Pose(), game::FarmerPose::LookBack);
  EXPECT_LT(Walk().PoseWeight(), 0.1f);
  Frames(static_cast<int>(game::FarmerModel::PoseBlendSeconds * 60) + 1);
  EXPECT_FLOAT_EQ(Walk().PoseWeight(), 1.0f);
  EXPECT_NEAR(Turn(), 135.0f, 0.5f) << "turned round to look back";
  EXPECT_LT(std::abs(glm::dot(RightArm(), hanging)), 0.9f) << "the hand up in a wave";

  Animator().SetTrigger("Idle");
  Frames(30);
  EXPECT_NEAR(Turn(), 0.0f, 0.5f);
  EXPECT_NEAR(std::abs(glm::dot(RightArm(), hanging)), 1.0f, 1e-4f) << "standing plain again";

  // A trigger not yet taken is dropped by the jump, which lands on the state's end in the same call.
  Animator().SetTrigger("LookBack");
  ASSERT_TRUE(Walk().JumpToEndOfState("think"));
  EXPECT_EQ(Walk().Pose(), game::FarmerPose::Think);
  EXPECT_FLOAT_EQ(Walk().PoseWeight(), 1.0f);
  const glm::quat thinking = RightArm();
  EXPECT_LT(std::abs(glm::dot(thinking, hanging)), 0.9f) << "a hand at the chin";
  Frames(30);
  EXPECT_EQ(Walk().Pose(), game::FarmerPose::Think);
  EXPECT_NEAR(std::abs(glm::dot(RightArm(), thinking)), 1.0f, 1e-4f) << "it holds the pose";

  EXPECT_FALSE(Walk().JumpToEndOfState("dance"));
  EXPECT_EQ(Walk().Pose(), game::FarmerPose::Think);
}

// The walking farmer never takes a pose: its model keeps the turn the controller gives it.
TEST_F(FarmerModelTest, AFarmerThatTakesNoPoseKeepsItsControllersTurn) {
  Press({1.0f, 0.0f}, 30);
  Lift(2);
  const glm::quat turned = Model().LocalRotation;
  EXPECT_GT(std::abs(Turn()), 45.0f) << "the controller turned the model toward its walk";
  Frames(30);
  EXPECT_EQ(Model().LocalRotation, turned);
}

} // namespace
