/*
 * Plays presets through the Haptics switch and reads back what reached the RecordingHaptics behind
 * it. The first test covers the switch, the second drives a recorder directly past its capacity,
 * and the last goes through a whole engine to show that a new one shares neither switch nor record
 * with the old.
 */
#include "engine/haptics/Haptics.h"

#include "engine/haptics/RecordingHaptics.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::HapticPreset;

TEST(Haptics, PresetsAreFeltOnlyWhileTheSwitchIsOn) {
  engine::Haptics haptics(std::make_unique<engine::RecordingHaptics>());
  // The recorder now belongs to haptics, so this reference is good just as long as haptics lives.
  auto& felt = *haptics.Recording();
  EXPECT_TRUE(haptics.IsEnabled());

  haptics.Play(HapticPreset::RigidImpact);
  haptics.SetEnabled(false);
  haptics.Play(HapticPreset::RigidImpact);
  haptics.Play(HapticPreset::Selection);
  haptics.SetEnabled(true);
  haptics.Play(HapticPreset::MediumImpact);

  // Presets played while the switch is off are dropped, not kept for later: four calls leave two.
  EXPECT_EQ(felt.PlayedCount(), 2u);
  EXPECT_EQ(felt.PlayedCount(HapticPreset::RigidImpact), 1u);
  EXPECT_EQ(felt.PlayedCount(HapticPreset::Selection), 0u);
  EXPECT_EQ(felt.Played(), (std::vector<HapticPreset>{HapticPreset::RigidImpact, HapticPreset::MediumImpact}));
}

TEST(Haptics, TheRecordKeepsTheLatestPresetsAndCountsThemAll) {
  engine::RecordingHaptics felt;
  const size_t total = engine::RecordingHaptics::RecordCapacity + 5;
  // The five Success entries come first, so they are the ones pushed out once the record is full,
  // while their count stays 5.
  for (size_t i = 0; i < total; ++i) felt.Vibrate(i < 5 ? HapticPreset::Success : HapticPreset::Selection);
  EXPECT_EQ(felt.PlayedCount(), total);
  EXPECT_EQ(felt.PlayedCount(HapticPreset::Success), 5u);
  const auto played = felt.Played();
  ASSERT_EQ(played.size(), engine::RecordingHaptics::RecordCapacity);
  EXPECT_EQ(played.front(), HapticPreset::Selection);

  felt.ClearRecord();
  EXPECT_EQ(felt.PlayedCount(), 0u);
  EXPECT_EQ(felt.PlayedCount(HapticPreset::Selection), 0u);
  EXPECT_TRUE(felt.Played().empty());
}

class EngineHaptics : public testing_support::EngineFixture {};

TEST_F(EngineHaptics, EachEngineStartsWithTheSwitchOnAndItsOwnRecord) {
  ASSERT_NE(engine->Haptics().Recording(), nullptr);
  engine->Haptics().SetEnabled(false);
  engine->Haptics().Play(HapticPreset::RigidImpact);
  EXPECT_EQ(engine->Haptics().Recording()->PlayedCount(), 0u);

  // Resetting first ends the old engine before the new one is built; assignment alone would have
  // both alive for a moment.
  engine.reset();
  engine = std::make_unique<engine::Engine>(engine::EngineSettings{}, std::make_unique<engine::MemoryStore>());
  EXPECT_TRUE(engine->Haptics().IsEnabled());
  EXPECT_EQ(engine->Haptics().Recording()->PlayedCount(), 0u);
}

} // namespace
