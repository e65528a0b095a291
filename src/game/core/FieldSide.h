#pragma once
// The farms and the harvester as the game manager switches between base and field
// (field/FieldSwitch implements it); the calls come in the order the switch needs them.
#include "engine/scene/SceneObject.h"

#include <string>

namespace game {

class Farmer;

class FieldSide {
public:
  // Scene awake: a farm whose field the farmer came back from puts it at the farm's spawn point,
  // once.
  virtual void ReturnFarmer(Farmer* farmer) = 0;
  // Scene start: each farm's stored crop (when a field was ever entered), its field and panel.
  virtual void StartFarms(bool fieldEnteredBefore) = 0;
  // A new version of the game: every farm grows back.
  virtual void ResetFarms() = 0;

  // The farm being entered, named in analytics.
  virtual const std::string& CurrentFarmID() const = 0;
  // What the field camera follows.
  virtual engine::SceneObject* HarvesterObject() const = 0;
  // Readies the harvester and the current farm; answers the collect multiplier of its field
  // (its area over the farm's first field's).
  virtual float EnterCurrentFarm() = 0;
  // The harvester's whole load, for the crop counter.
  virtual int MaxLoad() const = 0;
  // Shows the current farm's field and hides its others.
  virtual void ShowCurrentField() = 0;
  // The run ends: the harvester stops.
  virtual void StopHarvester() = 0;

protected:
  ~FieldSide() = default;
};

} // namespace game
