// The farmer's model: readable parts, sickles hidden until a garden, and a walk that follows the
// measured speed.
#include "game/progression/FarmerModel.h"

#include "support/FarmerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// The model is reached as child 0 of the farmer and dereferenced unchecked, so a change in the
// order of the children breaks these helpers before any expectation is reached.
class FarmerModelTest : public testing_support::FarmerFixture {
protected:
  engine::SceneObject& Model() { return *player->Object().Child(0); }
  game::FarmerModel& Walk() { return *Model().GetComponent<game::FarmerModel>(); }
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

} // namespace
