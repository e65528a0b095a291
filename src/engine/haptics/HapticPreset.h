#pragma once
// The haptic patterns a phone offers. How each one feels is the platform's.
#include <string_view>

namespace engine {

enum class HapticPreset {
  Selection,
  Success,
  Warning,
  Failure,
  LightImpact,
  MediumImpact,
  HeavyImpact,
  RigidImpact,
  SoftImpact,
};

inline constexpr int HapticPresetCount = 9;

std::string_view HapticPresetName(HapticPreset preset);

} // namespace engine
