#include "game/field/FieldReport.h"

#include "game/core/EX_GameManager.h"
#include "game/field/FarmController.h"
#include "game/field/FarmManager.h"

namespace game {

void ReportFarms(const StateView& view, nlohmann::json& state) {
  const auto* gm = view.Scene ? view.Scene->FindObjectOfType<EX_GameManager>() : nullptr;
  if (!gm) return;
  nlohmann::json farms = nlohmann::json::array();
  for (const FarmManager* farm : gm->Farms) {
    nlohmann::json entry{{"id", farm->Def.FarmID}, {"level", farm->FarmLevel()}};
    if (const FarmController* field = farm->CurrentFarmController())
      entry["field"] = {{"resetTime", field->ResetTime()}, {"totalGrass", field->TotalGrassCount()}, {"currentGrass", field->CurrentGrassCount()}};
    farms.push_back(std::move(entry));
  }
  state["farms"] = std::move(farms);
}

} // namespace game
