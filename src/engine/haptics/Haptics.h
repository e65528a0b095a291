#pragma once
// Haptic feedback: plays a preset once on the backend, behind one global switch. While the switch
// is off every preset is silent; it starts on.
#include "engine/haptics/HapticBackend.h"
#include "engine/haptics/HapticPreset.h"

#include <memory>

namespace engine {

class RecordingHaptics;

class Haptics {
public:
  explicit Haptics(std::unique_ptr<HapticBackend> backend);

  void Play(HapticPreset preset);
  void SetEnabled(bool enabled) { _enabled = enabled; }
  bool IsEnabled() const { return _enabled; }

  HapticBackend& Backend() { return *_backend; }
  // The backend when it is the recording one (desktop and headless runs), else null.
  RecordingHaptics* Recording();

private:
  std::unique_ptr<HapticBackend> _backend;
  bool _enabled = true;
};

} // namespace engine
