#pragma once
// The harvester's own load, in whole crop units. The maximum is set once per field entry from the
// harvester in use; the load starts at 0 with every load of the scene.
#include "engine/scene/Component.h"

namespace game {

struct CarDef;

class CarCropStorage : public engine::Component {
public:
  float CurrentMaxCapacity = 0.0f; // whole number
  float CurrentCapacity = 0.0f;    // whole units loaded

  // max = (Capacity × the capacity skin's multiplier + the capacity upgrade's value) × 2, rounded
  // up; the load is left alone.
  void SetCapacity(const CarDef& car);
  // load = clamp(load + amount, 0, max).
  void AddCrop(float amount);
  bool IsFull() const { return CurrentMaxCapacity <= CurrentCapacity; }
};

// The capacity skin's multiplier (1 without the stat) and the capacity upgrade's value (0 without
// it), shared with the wagon, which takes only the first.
float CapacitySkinMultiplier(const engine::Services& services);
float CapacityUpgradeValue(const engine::Services& services);

} // namespace game
