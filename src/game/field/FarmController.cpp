#include "game/field/FarmController.h"

#include "game/core/GameManagerBase.h"
#include "game/field/FarmManager.h"

namespace game {

const std::string& FarmController::FarmID() const { return Farm->Def.FarmID; }

std::string FarmController::ResetTime() const { return Services().Store().GetString(FarmID() + "_ResetTime", ""); }
void FarmController::SetResetTime(const std::string& stamp) { Services().Store().SetString(FarmID() + "_ResetTime", stamp); }
float FarmController::TotalGrassCount() const { return Services().Store().GetFloat(FarmID() + "_TotalGrassCount", 0.0f); }
void FarmController::SetTotalGrassCount(float count) { Services().Store().SetFloat(FarmID() + "_TotalGrassCount", count); }
float FarmController::CurrentGrassCount() const { return Services().Store().GetFloat(FarmID() + "_CurrentGrassCount", 0.0f); }
void FarmController::SetCurrentGrassCount(float count) { Services().Store().SetFloat(FarmID() + "_CurrentGrassCount", count); }
bool FarmController::FirstTime() const { return Services().Store().GetInt(FarmID() + "FirstTime", 1) == 1; }
void FarmController::SetFirstTime(bool firstTime) { Services().Store().SetInt(FarmID() + "FirstTime", firstTime ? 1 : 0); }

void FarmController::InitFarm() {
  if (FirstTime()) {
    SetFirstTime(false);
    ResetFarm();
  }
  if (IsResetting() && GameManagerBase::IsSameOrNextDay(ResetTime())) ResetFarm();
}

void FarmController::ResetFarm() {
  const float cells = static_cast<float>(Def.detailResolution) * static_cast<float>(Def.detailResolution);
  SetTotalGrassCount(cells);
  SetCurrentGrassCount(cells);
  SetResetTime("");
}

} // namespace game
