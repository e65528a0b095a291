#pragma once
// The harvester and the wagon in use: indexes into content's Cars and Wagons, chosen in the garage
// and read on field entry and by the farms' panels. No wagon is -1. A read is bounded by the lists
// the run has (GetWithin), so a damaged save cannot index past them.
#include "game/content/VehicleDefs.h"
#include "game/core/StoredProperty.h"

namespace game {

inline constexpr StoredProperty<int32_t> CurrentCarIndexState{"CurrentCarIndex", 0, {.Min = 0}};
inline constexpr StoredProperty<int32_t> CurrentWagonIndexState{"CurrentWagonIndex", -1, {.Min = -1}};

// The harvester in use; content always holds at least one.
inline int CurrentCarIndex(const engine::Services& services, const VehicleContent& vehicles) {
  return CurrentCarIndexState.GetWithin(services, {.Max = static_cast<int32_t>(vehicles.Cars.size()) - 1});
}
// The wagon in use, or -1.
inline int CurrentWagonIndex(const engine::Services& services, const VehicleContent& vehicles) {
  return CurrentWagonIndexState.GetWithin(services, {.Max = static_cast<int32_t>(vehicles.Wagons.size()) - 1});
}

} // namespace game
