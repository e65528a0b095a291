#pragma once
// What makes a preset felt: a phone's vibration motor, or on the desktop a record of what played.
#include "engine/haptics/HapticPreset.h"

namespace engine {

class HapticBackend {
public:
  virtual ~HapticBackend() = default;
  virtual void Vibrate(HapticPreset preset) = 0;
};

} // namespace engine
