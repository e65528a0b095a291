#include "game/field/FarmManager.h"

#include "game/field/FarmController.h"

#include <algorithm>

namespace game {

int FarmManager::FarmLevel() const {
  return _farmLevel.GetWithin(Services(), Def.FarmIndex, {.Max = std::max(0, static_cast<int>(Farms.size()) - 1)});
}

FarmController* FarmManager::CurrentFarmController() const {
  if (Farms.empty()) return nullptr;
  return Farms[static_cast<size_t>(FarmLevel())];
}

void FarmManager::SetUI(int) {
  // The panel's widgets come with the user interface; nothing to redraw yet.
}

void FarmManager::ResetFarm() {
  if (auto* field = CurrentFarmController()) field->ResetFarm();
  SetUI(1);
}

} // namespace game
