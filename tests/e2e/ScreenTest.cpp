// What the player sees of the base, through the automation protocol: texts, taps, the settings
// panel's pop-in, and a screenshot.
#include "engine/render/DecodedPng.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

class Screen : public testing_support::GameFixture {
protected:
  void SetUp() override { Launch(); }
};

TEST_F(Screen, TheLevelBarReadsTheStoredLevelAndFollowsALevelUp) {
  EXPECT_EQ(Value("text Canvas/PlayerLevelBar/PlayerLevelText"), "Level 1");
  EXPECT_EQ(Value("text Canvas/PlayerLevelBar/Track/PlayerXPText"), "0/5");
  Value("key P down");
  Value("frames 2");
  EXPECT_EQ(Value("text Canvas/PlayerLevelBar/PlayerLevelText"), "Level 2");
}

TEST_F(Screen, TheSettingsButtonPopsThePanelInAndItsCloseButtonPopsItOut) {
  EXPECT_EQ(Value("visible Canvas/SettingsPanel"), false);
  Value("tap Canvas/SettingsButton");
  Value("frames 1");
  EXPECT_EQ(Value("visible Canvas/SettingsPanel/Content"), true);
  Value("wait 0.2");
  Value("tap Canvas/SettingsPanel/Content/CloseButton");
  EXPECT_EQ(Value("visible Canvas/SettingsPanel"), true) << "it pops out first";
  Value("wait 0.2");
  EXPECT_EQ(Value("visible Canvas/SettingsPanel"), false);
  EXPECT_EQ(Run("tap Canvas/NoSuchButton")["ok"], false);
}

TEST_F(Screen, ResourceRowsShowWhatIsHeld) {
  Value("set Coin float 1250");
  Value("restart");
  // Rows are built in wallet order and the toggle is shown once one row is.
  EXPECT_EQ(Value("visible Canvas/ResourcePanel/OpenButton"), true);
  EXPECT_EQ(Run("state")["state"]["wallet"][0]["count"], 1250.0);
}

TEST_F(Screen, AScreenshotShowsThePanelOverTheGround) {
  const auto file = data.Path() / "base.png";
  Value("tap Canvas/SettingsButton");
  Value("wait 0.3");
  ASSERT_TRUE(Run("screenshot " + file.string())["ok"].get<bool>());
  auto png = render_test::ReadPng(file);
  ASSERT_TRUE(png);
  ASSERT_EQ(png->Width, 540);
  ASSERT_EQ(png->Height, 960);
  const glm::ivec3 panel = png->At(270, 480);     // the settings content, cream
  const glm::ivec3 dimmed = png->At(270, 900);    // ground under the panel's dark backdrop
  EXPECT_GT(panel.r, 200);
  EXPECT_GT(panel.g, 200);
  EXPECT_LT(dimmed.r, 150);
  EXPECT_NE(panel, dimmed);

  Value("tap Canvas/SettingsPanel/Content/CloseButton");
  Value("wait 0.3");
  ASSERT_TRUE(Run("screenshot " + file.string())["ok"].get<bool>());
  png = render_test::ReadPng(file);
  const glm::ivec3 ground = png->At(270, 900);
  EXPECT_GT(ground.g, ground.r) << "green ground once the panel is gone";
  EXPECT_GT(ground.g, ground.b);
}

} // namespace
