// The level bar: the level and the experience share of the next one.
#include "game/presentation/LevelBar.h"

#include "ScreenFixture.h"

#include <gtest/gtest.h>

namespace {

class LevelBarTest : public presentation_tests::ScreenFixture {};

TEST_F(LevelBarTest, TheLevelBarShowsTheLevelAndTheExperienceShare) {
  Gm().Experience.LevelXPReqlist[0] = 20;
  Gm().SetCurrentXP(7);
  Ui().SetLevelBar();
  EXPECT_EQ(Value("text Canvas/PlayerLevelBar/PlayerLevelText"), "Level 1");
  EXPECT_EQ(Value("text Canvas/PlayerLevelBar/Track/PlayerXPText"), "7/20");
  EXPECT_FLOAT_EQ(Ui().Bar->PlayerLevelBar->FillAmount, 0.35f);
}

} // namespace
