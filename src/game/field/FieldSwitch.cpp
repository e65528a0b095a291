/*
 * Carries out the field's steps of the switch between base and field on the farms, the current
 * farm and the harvester that the game manager holds. It keeps no state of its own: each call
 * looks the manager up again. Entering a farm marks its crop, and the farmer's later return uses
 * that mark to find the spawn point.
 */
#include "game/field/FieldSwitch.h"

#include "game/core/EX_GameManager.h"
#include "game/core/Farmer.h"
#include "game/core/Resource.h"
#include "game/field/CarController.h"
#include "game/field/FarmController.h"
#include "game/field/FarmManager.h"

#include <cassert>

namespace game {

EX_GameManager& FieldSwitch::Gm() const {
  EX_GameManager* gm = EX_GameManager::Instance(Services());
  assert(gm && "the game manager drives the switch");
  return *gm;
}

void FieldSwitch::ReturnFarmer(Farmer* farmer) {
  for (FarmManager* farm : Gm().Farms) {
    Resource* crop = farm->CropResource;
    if (crop && crop->StartFromFieldEnter) {
      if (farmer && farm->SpawnPos) farmer->Object().SetPosition(farm->SpawnPos->Position());
      // The mark set by EnterCurrentFarm is used up even when no farmer or spawn point was there
      // to move, so a later return does not act on it again.
      crop->StartFromFieldEnter = false;
    }
  }
}

void FieldSwitch::StartFarms(bool fieldEnteredBefore) {
  for (FarmManager* farm : Gm().Farms) {
    if (fieldEnteredBefore)
      farm->DetailSaver.LoadDetailLayer();
    else
      farm->DetailSaver.ResumeRecord();
    // InitFarm takes over what the saver has put in the terrain, so it has to come after the load.
    if (auto* field = farm->CurrentFarmController()) field->InitFarm();
    farm->SetUI(1);
  }
}

void FieldSwitch::ResetFarms() {
  for (FarmManager* farm : Gm().Farms) farm->ResetFarm();
}

const std::string& FieldSwitch::CurrentFarmID() const { return Gm().CurrentFarm->Def.FarmID; }

engine::SceneObject* FieldSwitch::HarvesterObject() const {
  CarController* car = Gm()._CarController;
  return car ? &car->Object() : nullptr;
}

float FieldSwitch::EnterCurrentFarm() {
  EX_GameManager& gm = Gm();
  if (gm._CarController) gm._CarController->SetCar();
  FarmManager& farm = *gm.CurrentFarm;
  farm.Object().SetActive(true);
  if (farm.CropResource) farm.CropResource->StartFromFieldEnter = true;
  farm.SaveOnQuit = true;

  const FarmController* field = farm.CurrentFarmController();
  const float firstWidth = farm.Farms.empty() ? 0.0f : farm.Farms.front()->Def.Width;
  const float ratio = field && firstWidth > 0.0f ? field->Def.Width / firstWidth : 1.0f;
  // The ratio of widths squared compares areas: a field 20 wide against a first field of 10 gives
  // 2, then 4. Without a field or a positive first width it is 1.
  return ratio * ratio;
}

int FieldSwitch::MaxLoad() const {
  const CarController* car = Gm()._CarController;
  // The cast drops the fraction: 99.9 gives 99.
  return car ? static_cast<int>(car->GetMaxCapacity()) : 0;
}

void FieldSwitch::ShowCurrentField() {
  FarmManager& farm = *Gm().CurrentFarm;
  FarmController* field = farm.CurrentFarmController();
  for (FarmController* f : farm.Farms) f->Object().SetActive(false);
  if (field) field->Object().SetActive(true);
}

void FieldSwitch::StopHarvester() {
  if (CarController* car = Gm()._CarController) car->_canMove = false;
}

} // namespace game
