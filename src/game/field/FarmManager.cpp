#include "game/field/FarmManager.h"

#include "game/field/FarmController.h"

#include <algorithm>

namespace game {

FarmController* FarmManager::CurrentFarmController() const {
  if (Farms.empty()) return nullptr;
  const int last = static_cast<int>(Farms.size()) - 1;
  return Farms[static_cast<size_t>(std::clamp(FarmLevel(), 0, last))];
}

void FarmManager::SetUI(int) {
  // The panel's widgets come with the user interface; nothing to redraw yet.
}

void FarmManager::ResetFarm() {
  if (auto* field = CurrentFarmController()) field->ResetFarm();
  SetUI(1);
}

} // namespace game
