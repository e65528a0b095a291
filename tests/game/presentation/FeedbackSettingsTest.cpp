/*
 * Checks the vibration, sound and music settings, which are kept as numbers in the key-value store
 * and applied to the haptics and the volumes. A test writes a stored value, applies or toggles it,
 * and then looks at what the recording haptics felt or what the volumes read. Stored values other
 * than 0 and 1 are tried too, since they show where on and off divide. The record of haptics has
 * to be cleared after the setup steps, or their impacts would be counted as well.
 */
#include "game/presentation/FeedbackSettings.h"

#include "engine/haptics/RecordingHaptics.h"
#include "game/core/HapticFeedback.h"
#include "game/presentation/MusicController.h"
#include "game/presentation/SoundManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::HapticPreset;

class FeedbackSettingsTest : public testing_support::GameFixture {
protected:
  void SetUp() override { Launch(); }
  engine::KeyValueStore& Store() { return host->Engine().Store(); }
  engine::RecordingHaptics& Felt() { return *host->Engine().Haptics().Recording(); }
};

TEST_F(FeedbackSettingsTest, AFirstStartHasVibrationSoundAndMusicOn) {
  EXPECT_TRUE(game::FeedbackSettings::IsVibrationOn(Services()));
  EXPECT_TRUE(game::FeedbackSettings::IsSoundOn(Services()));
  EXPECT_TRUE(game::FeedbackSettings::IsMusicOn(Services()));
  EXPECT_TRUE(host->Engine().Haptics().IsEnabled());
}

TEST_F(FeedbackSettingsTest, HapticsAreOnExactlyWhenTheStoredSettingIsOne) {
  struct Case {
    float stored;
    // Anything but exactly 1 is off, even 2. The closing 1 shows that haptics come back after
    // having been off.
    bool on;
  } cases[] = {{1.0f, true}, {0.0f, false}, {0.5f, false}, {2.0f, false}, {1.0f, true}};
  for (const auto& c : cases) {
    Store().SetFloat("Vibration_Settings", c.stored);
    // Writing to the store does not go through the settings, so the new value has to be applied by
    // hand.
    game::FeedbackSettings::ApplyVibration(Services());
    Felt().ClearRecord();
    game::HapticFeedback::RigidImpact(host->Engine().Haptics());
    game::HapticFeedback::Selection(host->Engine().Haptics());
    game::HapticFeedback::Play(host->Engine().Haptics(), HapticPreset::LightImpact); // as a button's own preset
    // Three effects were asked for, so three are felt when on and none when off.
    EXPECT_EQ(Felt().PlayedCount(), c.on ? 3u : 0u) << c.stored;
  }
}

TEST_F(FeedbackSettingsTest, AStoredOffHoldsFromTheStartOfTheNextRun) {
  // The value is stored but not applied here, so what is seen after the restart comes from the
  // start reading the store.
  Store().SetFloat("Vibration_Settings", 0.0f);
  Value("restart");
  EXPECT_FALSE(host->Engine().Haptics().IsEnabled());
  game::HapticFeedback::RigidImpact(host->Engine().Haptics());
  EXPECT_EQ(Felt().PlayedCount(), 0u);
}

TEST_F(FeedbackSettingsTest, TheVibrationToggleGoesBetweenZeroAndOneAndGreetsOnWithAMediumImpact) {
  struct Case {
    float before;
    float after;
    // Turning vibration on plays one medium impact and turning it off plays nothing. A stored 0.5
    // counts as off, so the toggle takes it to 1.
    size_t mediumImpacts;
  } cases[] = {{1.0f, 0.0f, 0}, {0.0f, 1.0f, 1}, {0.5f, 1.0f, 1}};
  for (const auto& c : cases) {
    Store().SetFloat("Vibration_Settings", c.before);
    game::FeedbackSettings::ApplyVibration(Services());
    Felt().ClearRecord();
    game::FeedbackSettings::ToggleVibration(Services());
    // The default of -1 matches no expected value, so a missing key fails the check.
    EXPECT_FLOAT_EQ(Store().GetFloat("Vibration_Settings", -1.0f), c.after) << c.before;
    EXPECT_EQ(host->Engine().Haptics().IsEnabled(), c.after == 1.0f) << c.before;
    EXPECT_EQ(Felt().PlayedCount(HapticPreset::MediumImpact), c.mediumImpacts) << c.before;
    // The total equals the medium impacts, so no other preset was played along with them.
    EXPECT_EQ(Felt().PlayedCount(), c.mediumImpacts) << c.before;
  }
}

TEST_F(FeedbackSettingsTest, TheSoundAndMusicTogglesFlipTheirVolumesAndApplyThem) {
  auto& music = *game::MusicController::Instance(Services())->MusicSource;
  struct Case {
    float before;
    float after;
  } cases[] = {{1.0f, 0.0f}, {0.0f, 1.0f}, {0.5f, 1.0f}};
  for (const auto& c : cases) {
    Store().SetFloat("SoundVolume", c.before);
    Store().SetFloat("MusicVolume", c.before);
    game::FeedbackSettings::ToggleSound(Services());
    game::FeedbackSettings::ToggleMusic(Services());
    EXPECT_FLOAT_EQ(game::SoundManager::SoundVolume(Services()), c.after) << c.before;
    EXPECT_FLOAT_EQ(game::SoundManager::MusicVolume(Services()), c.after) << c.before;
    // The source plays at the stored volume times MusicLevel, so a full setting gives MusicLevel
    // and not 1.
    EXPECT_FLOAT_EQ(music.Volume(), c.after * game::MusicController::MusicLevel) << c.before;
  }
}

} // namespace
