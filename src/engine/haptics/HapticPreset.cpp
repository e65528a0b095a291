/*
 * Turns a preset into its enumerator's spelling; the views point at string literals, so they stay
 * valid for the whole run.
 */
#include "engine/haptics/HapticPreset.h"

namespace engine {

std::string_view HapticPresetName(HapticPreset preset) {
  switch (preset) {
  case HapticPreset::Selection:
    return "Selection";
  case HapticPreset::Success:
    return "Success";
  case HapticPreset::Warning:
    return "Warning";
  case HapticPreset::Failure:
    return "Failure";
  case HapticPreset::LightImpact:
    return "LightImpact";
  case HapticPreset::MediumImpact:
    return "MediumImpact";
  case HapticPreset::HeavyImpact:
    return "HeavyImpact";
  case HapticPreset::RigidImpact:
    return "RigidImpact";
  case HapticPreset::SoftImpact:
    return "SoftImpact";
  }
  // Reached only by a value outside the enumerators, such as 9 cast to HapticPreset, since the
  // cases cover 0 to 8.
  return "Unknown";
}

} // namespace engine
