#pragma once
// The field's side of the game manager's switch between base and field: the farms listed and
// the current one (EX_GameManager::Farms and CurrentFarm) and the harvester (_CarController). It
// sits on the farms' root object.
#include "engine/scene/Component.h"
#include "game/core/FieldSide.h"

namespace game {

class EX_GameManager;

class FieldSwitch : public engine::Component, public FieldSide {
public:
  void ReturnFarmer(Farmer* farmer) override;
  void StartFarms(bool fieldEnteredBefore) override;
  void ResetFarms() override;
  const std::string& CurrentFarmID() const override;
  engine::SceneObject* HarvesterObject() const override;
  float EnterCurrentFarm() override;
  int MaxLoad() const override;
  void ShowCurrentField() override;
  void StopHarvester() override;

private:
  EX_GameManager& Gm() const;
};

} // namespace game
