#pragma once
// The harvester and the wagon in use: indexes into content's Cars and Wagons, chosen in the garage
// and read on field entry and by the farms' panels. No wagon is -1. A read is bounded by the lists
// the run has (GetWithin), so a damaged save cannot index past them.
//
// What the player owns: a harvester or wagon bought in the garage (stored as 1 under its name
// followed by "IsUnlocked"), a harvester flagged UnlockAtStart, and the indexes content lists as
// owned from the start. The harvester of a new game's index 0 need not be owned: until one is,
// no farm can be entered.
#include "game/content/VehicleDefs.h"
#include "game/core/StoredProperty.h"

#include <algorithm>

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

// The bought flag of a harvester or wagon, by its name. One declaration for both kinds: content
// keeps their names apart, so their keys never meet.
inline const StoredPattern<bool>& BoughtState() {
  static const StoredPattern<bool> state{"", "IsUnlocked", false};
  return state;
}

inline bool CarIsOwned(const engine::Services& services, const VehicleContent& vehicles, int index) {
  if (index < 0 || static_cast<size_t>(index) >= vehicles.Cars.size()) return false;
  const CarDef& car = vehicles.Cars[static_cast<size_t>(index)];
  return car.UnlockAtStart || std::ranges::find(vehicles.CarsOwnedAtStart, index) != vehicles.CarsOwnedAtStart.end() ||
         BoughtState().Get(services, car.CarName);
}
inline bool WagonIsOwned(const engine::Services& services, const VehicleContent& vehicles, int index) {
  if (index < 0 || static_cast<size_t>(index) >= vehicles.Wagons.size()) return false;
  return std::ranges::find(vehicles.WagonsOwnedAtStart, index) != vehicles.WagonsOwnedAtStart.end() ||
         BoughtState().Get(services, vehicles.Wagons[static_cast<size_t>(index)].WagonName);
}

} // namespace game
