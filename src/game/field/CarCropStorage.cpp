/*
 * Works out how much the harvester holds from its definition, skin and upgrade, and keeps the load
 * within that limit.
 */
#include "game/field/CarCropStorage.h"

#include "game/content/VehicleDefs.h"
#include "game/economy/IncrementalElement.h"
#include "game/economy/IncrementalPage.h"
#include "game/economy/StatManager.h"

#include <algorithm>
#include <cmath>

namespace game {

float CapacitySkinMultiplier(const engine::Services& services) {
  auto* stats = StatManager::Instance(services);
  const Stat* stat = stats ? stats->GetStat(StatEnum::Skin_Capacity) : nullptr;
  return stat ? stat->MultiplierValue(services) : 1.0f;
}

float CapacityUpgradeValue(const engine::Services& services) {
  auto* page = IncrementalPage::Instance(services);
  const IncrementalElement* element = page ? page->GetElement(StatEnum::Incremental_Capacity) : nullptr;
  return element ? element->StatValue() : 0.0f;
}

void CarCropStorage::SetCapacity(const CarDef& car) {
  // The upgrade is added after the skin's multiplier, so the skin does not scale it: 10 × 1.5 + 3
  // is 18, doubled to 36.
  const float max = car.Capacity * CapacitySkinMultiplier(Services()) + CapacityUpgradeValue(Services());
  // Rounded after the doubling: 7 × 1.25 gives 17.5 and then 18, not 2 × 9.
  CurrentMaxCapacity = std::ceil(max * 2.0f);
}

// Needs SetCapacity first: while the maximum is 0, any amount is clamped away.
void CarCropStorage::AddCrop(float amount) { CurrentCapacity = std::clamp(CurrentCapacity + amount, 0.0f, CurrentMaxCapacity); }

} // namespace game
