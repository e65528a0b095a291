#pragma once
// The harvester. Driving, cutting and storage come with the field; here is what the play flow
// needs of it: set-up on entering a field, its capacity, and the switch that stops it.
#include "engine/scene/Component.h"

namespace game {

class CarController : public engine::Component {
public:
  float BaseCapacity = 100.0f;
  bool _canMove = false;

  // Shows and sets up the harvester in use and its wagon.
  void SetCar();
  // Harvester capacity plus wagon capacity.
  float GetMaxCapacity() const { return BaseCapacity; }
};

} // namespace game
