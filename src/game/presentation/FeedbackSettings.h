#pragma once
// The three switches of the settings panel: vibration, sound effects and music. Each is stored as
// a float that is on exactly when it equals 1; a toggle writes 0 when it was 1 and 1 otherwise, so
// a stray value such as 0.5 reads as off and the next toggle turns it on. The panel's sliders
// show these values and call these toggles.
#include "engine/scene/Services.h"
#include "engine/store/KeyValueStore.h"

namespace game {

class FeedbackSettings {
public:
  static float VibrationSettings(engine::KeyValueStore& store) { return store.GetFloat("Vibration_Settings", 1.0f); }
  static bool IsVibrationOn(engine::KeyValueStore& store) { return VibrationSettings(store) == 1.0f; }
  static bool IsSoundOn(engine::KeyValueStore& store);
  static bool IsMusicOn(engine::KeyValueStore& store);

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
