#include "game/presentation/FeedbackSettings.h"

#include "engine/core/Engine.h"
#include "game/presentation/HapticFeedback.h"
#include "game/presentation/SoundManager.h"

namespace game {

namespace {
float Flipped(float value) { return value == 1.0f ? 0.0f : 1.0f; }
} // namespace

bool FeedbackSettings::IsSoundOn() { return SoundManager::SoundVolume() == 1.0f; }
bool FeedbackSettings::IsMusicOn() { return SoundManager::MusicVolume() == 1.0f; }

void FeedbackSettings::ApplyVibration() { engine::Engine::Current().Haptics().SetEnabled(IsVibrationOn()); }

void FeedbackSettings::ToggleVibration() {
  const float value = Flipped(VibrationSettings());
  Store().SetFloat("Vibration_Settings", value);
  // Applied before the preset, so the preset that greets "on" is felt rather than swallowed by
  // the switch it is announcing.
  ApplyVibration();
  if (value == 1.0f) HapticFeedback::MediumImpact();
}

void FeedbackSettings::ToggleSound() {
  if (auto* sound = SoundManager::Instance()) sound->SetSoundVolume(Flipped(SoundManager::SoundVolume()));
}

void FeedbackSettings::ToggleMusic() {
  if (auto* sound = SoundManager::Instance()) sound->SetMusicVolume(Flipped(SoundManager::MusicVolume()));
}

} // namespace game
