/*
 * Reads and flips the vibration, sound and music switches. Vibration is stored here and passed on
 * to the haptics, while sound and music go through the sound manager, which holds their values.
 */
#include "game/presentation/FeedbackSettings.h"

#include "engine/haptics/Haptics.h"
#include "game/core/HapticFeedback.h"
#include "game/presentation/SoundManager.h"

namespace game {

namespace {
// Comparing floats exactly works here because 0 and 1, the two values written, have exact
// representations.
float Flipped(float value) { return value == 1.0f ? 0.0f : 1.0f; }
} // namespace

bool FeedbackSettings::IsSoundOn(const engine::Services& s) { return SoundManager::SoundVolume(s) == 1.0f; }
bool FeedbackSettings::IsMusicOn(const engine::Services& s) { return SoundManager::MusicVolume(s) == 1.0f; }

// Storing the setting alone does not reach the haptics, so this must follow every change of it.
void FeedbackSettings::ApplyVibration(const engine::Services& services) {
  services.Haptics().SetEnabled(IsVibrationOn(services));
}

void FeedbackSettings::ToggleVibration(const engine::Services& services) {
  const float value = Flipped(VibrationSettings(services));
  VibrationState.Set(services, value);
  // Applied before the preset, so the preset that greets "on" is felt rather than swallowed by
  // the switch it is announcing.
  ApplyVibration(services);
  if (value == 1.0f) HapticFeedback::MediumImpact(services.Haptics());
}

// Without a sound manager the setting stays as it was.
void FeedbackSettings::ToggleSound(const engine::Services& services) {
  if (auto* sound = SoundManager::Instance(services))
    sound->SetSoundVolume(Flipped(SoundManager::SoundVolume(services)));
}

void FeedbackSettings::ToggleMusic(const engine::Services& services) {
  if (auto* sound = SoundManager::Instance(services))
    sound->SetMusicVolume(Flipped(SoundManager::MusicVolume(services)));
}

} // namespace game
