// The farms' panels and the run's screens through the automation protocol alone: what the base
// shows before the farmer comes near, and the panels' part of `state`.
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class FarmPanels : public testing_support::GameFixture {
protected:
  void SetUp() override { Launch(); }
};

TEST_F(FarmPanels, InTheBaseThePanelsWaitForTheFarmerAndTheRunsScreensAreHidden) {
  for (const char* path : {"Farms/Wheat/FarmUI", "Canvas/FieldPage/LeaveBtn", "Canvas/FieldPage/CropCounter/FarmCountText",
                           "Canvas/FieldPage/CapacityBarGroup", "Canvas/LevelEndPanel", "Canvas/FarmResetPopup"})
    EXPECT_EQ(Value(std::string("visible ") + path), false) << path;
  const auto refused = Run("tap Farms/Wheat/FarmUI/PlayButton");
  EXPECT_FALSE(refused.value("ok", true));
  EXPECT_NE(refused.value("error", "").find("not active"), std::string::npos) << refused.dump();

  // A new game owns no harvester in use: no field can be entered until the free one is taken,
  // which is of level 0.
  for (const bool taken : {false, true}) {
    if (taken) HaveAHarvester();
    const auto panels = Run("state")["state"]["farmPanels"];
    ASSERT_EQ(panels.size(), 3u);
    const bool enterable[] = {taken, false, false};
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(panels[i]["shown"], false);
      EXPECT_EQ(panels[i]["enterable"], enterable[i])
          << panels[i]["id"] << (taken ? " with" : " without") << " a harvester";
      EXPECT_EQ(panels[i]["resetting"], false);
      EXPECT_TRUE(panels[i]["countdown"].is_null());
    }
  }
}

TEST_F(FarmPanels, ABareFieldShowsItsCountdownInTheStateWithoutThePanelUp) {
  HaveAHarvester();
  Value("set Wheat_ResetTime text \"2026-01-01 09:10:00\"");
  Value("set Wheat_CurrentGrassCount float 0");
  Value("restart");
  const auto wheat = Run("state")["state"]["farmPanels"][0];
  EXPECT_EQ(wheat["resetting"], true);
  const std::string countdown = wheat["countdown"];
  EXPECT_EQ(countdown.substr(0, 5), "00:09") << countdown;
  Value("clock +600");
  Value("restart"); // the regrowth comes with the next start-up
  EXPECT_EQ(Run("state")["state"]["farmPanels"][0]["resetting"], false);
}

} // namespace
