/*
 * Adds the farms and the current run to the JSON state handed in, reading them from the game
 * manager and the components it points to. Both functions find the manager through the view's
 * scene and leave the state untouched without one, so the key is then absent rather than null.
 * They share no data and can run in either order.
 */
#include "game/field/FieldReport.h"

#include "game/core/EX_GameManager.h"
#include "game/core/Screens.h"
#include "game/core/Seam.h"
#include "game/field/CarController.h"
#include "game/field/CarCropStorage.h"
#include "game/field/FarmController.h"
#include "game/field/FarmManager.h"
#include "game/field/WagonController.h"

namespace game {

void ReportFarms(const StateView& view, nlohmann::json& state) {
  const auto* gm = view.Scene ? view.Scene->FindObjectOfType<EX_GameManager>() : nullptr;
  if (!gm) return;
  nlohmann::json farms = nlohmann::json::array();
  for (const FarmManager* farm : gm->Farms) {
    nlohmann::json entry{{"id", farm->Def.FarmID}, {"level", farm->FarmLevel()}};
    // A farm without a spawn object or a current field still gets its entry, just without that
    // key.
    if (const engine::SceneObject* spawn = farm->SpawnPos.Get()) {
      const glm::vec3 at = spawn->Position();
      entry["spawn"] = {at.x, at.y, at.z};
    }
    if (const FarmController* field = farm->CurrentFarmController())
      entry["field"] = {{"resetTime", field->ResetTime()}, {"totalGrass", field->TotalGrassCount()}, {"currentGrass", field->CurrentGrassCount()}};
    farms.push_back(std::move(entry));
  }
  state["farms"] = std::move(farms);
}

void ReportRun(const StateView& view, nlohmann::json& state) {
  const auto* gm = view.Scene ? view.Scene->FindObjectOfType<EX_GameManager>() : nullptr;
  if (!gm) return;
  const CarController* car = gm->_CarController;
  // The values below dereference the farm, the harvester and its storage, so lacking one of them
  // reports null, as the base does.
  if (gm->isInBase || !gm->CurrentFarm || !car || !car->CropStorage) {
    state["run"] = nullptr;
    return;
  }
  const WagonController* wagon = car->ShownWagon();
  const auto* ui = view.Scene->FindObjectOfType<Screens>();
  nlohmann::json end = nullptr;
  // Kind 0 counts as an ending; a negative value leaves null.
  if (ui && ui->ShownLevelEnd() >= 0) end = ui->ShownLevelEnd();
  state["run"] = {{"farm", gm->CurrentFarm->Def.FarmID},
                  {"harvester", car->CurrentCarIndex},
                  {"storage", car->CropStorage->CurrentCapacity},
                  {"capacity", car->CropStorage->CurrentMaxCapacity},
                  {"wagon", wagon ? wagon->CurrentCapacity : 0.0f},
                  {"wagonCapacity", wagon ? wagon->CurrentMaxCapacity : 0.0f},
                  {"end", end}};
}

} // namespace game
