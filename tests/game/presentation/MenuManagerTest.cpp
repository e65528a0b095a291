#include "game/presentation/MenuManager.h"

#include "engine/haptics/RecordingHaptics.h"

#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

class Panels : public testing_support::GameFixture {
protected:
  void SetUp() override {
    Launch();
    panel = host->Engine().Scenes().FindPath("Canvas/SettingsPanel");
    ASSERT_NE(panel, nullptr);
    content = panel->Child(0);
  }
  engine::SceneObject* panel = nullptr;
  engine::SceneObject* content = nullptr;
};

TEST_F(Panels, OpenAndHidePopTheContentInRealTimeEvenWhenTheGameIsPaused) {
  host->Engine().SetTimeScale(0.0);
  const size_t before = host->Engine().Haptics().Recording()->PlayedCount(engine::HapticPreset::RigidImpact);
  int opened = 0, hidden = 0;
  game::MenuManager::OpenPanel(*panel, [&] { ++opened; });
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_TRUE(content->ActiveSelf());
  EXPECT_FLOAT_EQ(content->LocalScale.x, 0.8f);
  Value("wait 0.15");
  EXPECT_FLOAT_EQ(content->LocalScale.x, 1.0f);
  EXPECT_EQ(opened, 1);

  game::MenuManager::HidePanel(*panel, [&] { ++hidden; });
  EXPECT_TRUE(panel->ActiveSelf()) << "hidden when the pop-out ends";
  Value("wait 0.15");
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_FLOAT_EQ(content->LocalScale.x, 0.8f);
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(host->Engine().Haptics().Recording()->PlayedCount(engine::HapticPreset::RigidImpact), before + 2)
      << "each plays the panel haptic";
}

TEST_F(Panels, OpeningAgainMidwayFinishesTheRunningPopFirst) {
  game::MenuManager::OpenPanel(*panel);
  Value("frames 2");
  game::MenuManager::HidePanel(*panel);
  game::MenuManager::OpenPanel(*panel);
  Value("wait 0.3");
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_FLOAT_EQ(content->LocalScale.x, 1.0f);
}

} // namespace
