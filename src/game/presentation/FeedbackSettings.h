#pragma once
// The three switches of the settings panel: vibration, sound effects and music. Each is stored as
// a float that is on exactly when it equals 1; a toggle writes 0 when it was 1 and 1 otherwise, so
// a stray value such as 0.5 reads as off and the next toggle turns it on. The panel's sliders
// show these values and call these toggles.
#include "engine/scene/Services.h"
#include "game/core/StoredProperty.h"

namespace game {

class FeedbackSettings {
public:
  // A switch rather than a volume: any value but 1 is off, so it needs no range beyond finite.
  static constexpr StoredProperty<float> VibrationState{"Vibration_Settings", 1.0f};

  static float VibrationSettings(const engine::Services& s) { return VibrationState.Get(s); }
  static bool IsVibrationOn(const engine::Services& s) { return VibrationSettings(s) == 1.0f; }
  static bool IsSoundOn(const engine::Services& s);
  static bool IsMusicOn(const engine::Services& s);

  // Switches the haptics on exactly when the stored vibration setting is 1.
  static void ApplyVibration(const engine::Services& services);
  // Flips the vibration setting and applies it; switching it on plays the medium-impact preset,
  // felt at once.
  static void ToggleVibration(const engine::Services& services);
  // Flip SoundVolume / MusicVolume through the sound manager, which applies them.
  static void ToggleSound(const engine::Services& services);
  static void ToggleMusic(const engine::Services& services);
};

} // namespace game
