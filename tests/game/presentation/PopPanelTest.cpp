// The one way every panel opens and closes: real-time pops, and no press while one pops out.
#include "game/presentation/PopPanel.h"

#include "engine/haptics/RecordingHaptics.h"
#include "game/core/WidgetKit.h"
#include "game/presentation/MenuManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

using game::MenuManager;

// Uses the settings panel as the sample panel. A pop scales the panel's first child and switches
// the panel itself on and off, so the fixture keeps both.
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
  // At time scale 0 game time stands still, so a pop that ran on it would stay at its starting
  // scale of 0.8.
  host->Engine().SetTimeScale(0.0);
  // Counted beforehand so that only the two haptics of this open and this hide are checked.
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
  // The hide and the second open both come while the first pop is under way, with no frame between
  // them. The last call has to win: if the hide's ending still ran later, the panel would be off
  // after the 0.3 s.
  game::MenuManager::HidePanel(*panel);
  game::MenuManager::OpenPanel(*panel);
  Value("wait 0.3");
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_FLOAT_EQ(content->LocalScale.x, 1.0f);
}

// A button that closes its own panel, tapped again while the panel pops out, does nothing more.
TEST_F(Panels, ASecondTapDuringThePopOutDoesNotRepeatTheAction) {
  using namespace game::widgets;
  engine::SceneObject& canvas = *host->Engine().Scenes().FindPath("Canvas");
  engine::SceneObject& testPanel = Child(canvas, "TestPanel");
  Stretch(testPanel);
  Fill(testPanel, Dim);
  engine::SceneObject& testContent = Child(testPanel, "Content");
  Centered(testContent, {300.0f, 300.0f});
  engine::SceneObject& ok = Child(testContent, "OkButton");
  Centered(ok, {200.0f, 80.0f});
  int actions = 0;
  CaptionButton(ok, Green, "OK", 30.0f, 20.0f)
      .onClick
      .Subscribe([&] {
        // Counted before the panel closes, so the total tells how many taps got through.
        ++actions;
        MenuManager::HidePanel(testPanel);
      })
      .Release();
  MenuManager::OpenPanel(testPanel);
  Value("wait 0.2");

  Value("tap Canvas/TestPanel/Content/OkButton");
  Value("frames 2");
  // Run hands back the whole reply, so the refused tap can be read from its "ok" flag.
  const auto second = Run("tap Canvas/TestPanel/Content/OkButton");
  EXPECT_FALSE(second.value("ok", true)) << second.dump();
  EXPECT_EQ(actions, 1);
  Value("wait 0.2");
  EXPECT_FALSE(testPanel.ActiveSelf());

  // Opened again, it takes presses again.
  MenuManager::OpenPanel(testPanel);
  // The 0.2 s outlasts the opening pop, which is done within 0.15 s, so the tap meets a panel at
  // rest.
  Value("wait 0.2");
  Value("tap Canvas/TestPanel/Content/OkButton");
  EXPECT_EQ(actions, 2);
}

} // namespace
