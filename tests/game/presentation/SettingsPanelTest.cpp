/*
 * Taps the switches and buttons of the settings panel and compares the places a setting lives in:
 * the stored value, the slider that shows it and, for vibration, whether the haptics are enabled.
 * A tap on a switch both stores the new value and moves its slider, so the tests read the two
 * separately. Opening and closing take a moment, so each tap on the settings or close button is
 * followed by a 0.2 s wait before anything else is checked.
 */
#include "game/presentation/SettingsPanel.h"

#include "engine/haptics/RecordingHaptics.h"
#include "game/core/EX_GameManager.h"
#include "game/presentation/MenuManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

class SettingsPanelTest : public testing_support::GameFixture {
protected:
  void SetUp() override { Launch(); }
  game::SettingsPanel& Settings() { return *game::MenuManager::Instance(Services())->Settings; }
};

TEST_F(SettingsPanelTest, TheVibrationSwitchGoesBetweenExactlyZeroAndOne) {
  // A stored 0.5 is shown as it is but leaves the haptics off, so a tap on it switches on and
  // lands on 1, not on 1 - 0.5 = 0.5.
  struct Case {
    float stored;
    float shownBefore;
    float after;
    bool hapticsAfter;
  } cases[] = {{1.0f, 1.0f, 0.0f, false}, {0.0f, 0.0f, 1.0f, true}, {0.5f, 0.5f, 1.0f, true}};
  for (const auto& c : cases) {
    Value("set Vibration_Settings float " + std::to_string(c.stored));
    Value("tap Canvas/SettingsButton");
    Value("wait 0.2");
    EXPECT_FLOAT_EQ(Settings().HapticSlider->Value(), c.shownBefore) << c.stored;
    EXPECT_EQ(host->Engine().Haptics().IsEnabled(), c.stored == 1.0f) << "0.5 counts as off";
    // The recorder's count carries over from case to case, so the tap is measured against the
    // count taken just before it.
    const size_t medium = host->Engine().Haptics().Recording()->PlayedCount(engine::HapticPreset::MediumImpact);
    Value("tap Canvas/SettingsPanel/Content/HapticSlider");
    EXPECT_EQ(Value("get Vibration_Settings float"), c.after) << c.stored;
    EXPECT_FLOAT_EQ(Settings().HapticSlider->Value(), c.after);
    EXPECT_EQ(host->Engine().Haptics().IsEnabled(), c.hapticsAfter);
    EXPECT_EQ(host->Engine().Haptics().Recording()->PlayedCount(engine::HapticPreset::MediumImpact),
              medium + (c.after == 1.0f ? 1 : 0))
        << "switching on is greeted";
    Value("tap Canvas/SettingsPanel/Content/CloseButton");
    Value("wait 0.2");
  }
}

TEST_F(SettingsPanelTest, TheSoundAndMusicSwitchesToggleTheirVolumes) {
  Value("tap Canvas/SettingsButton");
  Value("wait 0.2");
  Value("tap Canvas/SettingsPanel/Content/SoundSlider");
  Value("tap Canvas/SettingsPanel/Content/MusicSlider");
  EXPECT_EQ(Value("get SoundVolume float"), 0.0);
  EXPECT_EQ(Value("get MusicVolume float"), 0.0);
  EXPECT_FLOAT_EQ(Settings().SoundSlider->Value(), 0.0f);
  EXPECT_FLOAT_EQ(Settings().MusicSlider->Value(), 0.0f);
  Value("tap Canvas/SettingsPanel/Content/MusicSlider");
  EXPECT_EQ(Value("get MusicVolume float"), 1.0);
  EXPECT_FLOAT_EQ(Settings().MusicSlider->Value(), 1.0f);
}

TEST_F(SettingsPanelTest, InAFieldTheSettingsOfferLeaveInPlaceOfRename) {
  Value("tap Canvas/SettingsButton");
  Value("wait 0.2");
  EXPECT_EQ(Value("visible Canvas/SettingsPanel/Content/RenameButton"), true);
  EXPECT_EQ(Value("visible Canvas/SettingsPanel/Content/LeaveButton"), false);
  Value("tap Canvas/SettingsPanel/Content/CloseButton");
  Value("wait 0.2");

  // The flag is flipped directly, without entering a farm, and while the panel is closed; the
  // buttons are read after the panel has opened again.
  game::EX_GameManager::Instance(Services())->isInBase = false;
  Value("tap Canvas/SettingsButton");
  Value("wait 0.2");
  EXPECT_EQ(Value("visible Canvas/SettingsPanel/Content/RenameButton"), false);
  EXPECT_EQ(Value("visible Canvas/SettingsPanel/Content/LeaveButton"), true);
}

} // namespace
