#include "game/field/FarmController.h"

#include "game/core/GameManagerBase.h"
#include "game/field/FarmManager.h"

namespace game {

const std::string& FarmController::FarmID() const { return Farm->Def.FarmID; }

void FarmController::InitFarm() {
  if (FirstTime()) {
    SetFirstTime(false);
    ResetFarm();
  }
  if (IsResetting() && GameManagerBase::IsSameOrNextDay(Services().Clock(), ResetTime())) ResetFarm();
}

void FarmController::ResetFarm() {
  const float cells = static_cast<float>(Def.detailResolution) * static_cast<float>(Def.detailResolution);
  SetTotalGrassCount(cells);
  SetCurrentGrassCount(cells);
  SetResetTime("");
}

} // namespace game
