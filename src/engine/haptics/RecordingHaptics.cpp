/*
 * Keeps totals and a fixed ring that overwrites its oldest preset once full.
 */
#include "engine/haptics/RecordingHaptics.h"

#include <algorithm>

namespace engine {

void RecordingHaptics::Vibrate(HapticPreset preset) {
  ++_counts[static_cast<size_t>(preset)];
  _ring[_next] = preset;
  _next = (_next + 1) % RecordCapacity;
  ++_total;
}

std::vector<HapticPreset> RecordingHaptics::Played() const {
  const size_t count = std::min(_total, RecordCapacity);
  // Adding the capacity first keeps the unsigned subtraction from wrapping. After 70 presets _next
  // is 6 and the oldest is at 6; after 3 it is at 0.
  const size_t first = (_next + RecordCapacity - count) % RecordCapacity;
  std::vector<HapticPreset> out;
  out.reserve(count);
  for (size_t i = 0; i < count; ++i) out.push_back(_ring[(first + i) % RecordCapacity]);
  return out;
}

void RecordingHaptics::ClearRecord() {
  _counts = {};
  _next = 0;
  // With a zero total, Played() reads none of the old ring slots.
  _total = 0;
}

} // namespace engine
