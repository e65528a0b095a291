/*
 * Forwards presets to the owned backend while enabled; a preset played while disabled is dropped,
 * not kept for later.
 */
#include "engine/haptics/Haptics.h"

#include "engine/haptics/RecordingHaptics.h"

#include <cassert>

namespace engine {

Haptics::Haptics(std::unique_ptr<HapticBackend> backend) : _backend(std::move(backend)) {
  assert(_backend && "haptics need a backend");
}

void Haptics::Play(HapticPreset preset) {
  if (_enabled) _backend->Vibrate(preset);
}

// The cast needs the complete type, which the header only declares.
RecordingHaptics* Haptics::Recording() { return dynamic_cast<RecordingHaptics*>(_backend.get()); }

} // namespace engine
