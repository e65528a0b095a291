#pragma once
// The three switches of the settings panel: vibration, sound effects and music. Each is stored as
// a float that is on exactly when it equals 1; a toggle writes 0 when it was 1 and 1 otherwise, so
// a stray value such as 0.5 reads as off and the next toggle turns it on. The panel's sliders
// show these values and call these toggles.
#include "game/core/StoredState.h"

namespace game {

class FeedbackSettings {
public:
  static float VibrationSettings() { return Store().GetFloat("Vibration_Settings", 1.0f); }
  static bool IsVibrationOn() { return VibrationSettings() == 1.0f; }
  static bool IsSoundOn();
  static bool IsMusicOn();

  // Switches the haptics on exactly when the stored vibration setting is 1.
  static void ApplyVibration();
  // Flips the vibration setting and applies it; switching it on plays the medium-impact preset,
  // felt at once.
  static void ToggleVibration();
  // Flip SoundVolume / MusicVolume through the sound manager, which applies them.
  static void ToggleSound();
  static void ToggleMusic();
};

} // namespace game
