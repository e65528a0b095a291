#pragma once
// The desktop's haptics: there is no motor, so each preset felt is recorded instead, for tests.
// Recording never allocates: counts per preset plus a ring of the latest presets.
#include "engine/haptics/HapticBackend.h"

#include <array>
#include <cstddef>
#include <vector>

namespace engine {

class RecordingHaptics : public HapticBackend {
public:
  static constexpr size_t RecordCapacity = 64;

  void Vibrate(HapticPreset preset) override;

  size_t PlayedCount() const { return _total; }
  size_t PlayedCount(HapticPreset preset) const { return _counts[static_cast<size_t>(preset)]; }
  // The latest presets felt, oldest first (at most RecordCapacity).
  std::vector<HapticPreset> Played() const;
  void ClearRecord();

private:
  std::array<size_t, HapticPresetCount> _counts{};
  std::array<HapticPreset, RecordCapacity> _ring{};
  size_t _next = 0;
  size_t _total = 0;
};

} // namespace engine
