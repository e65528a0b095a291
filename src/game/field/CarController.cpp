#include "game/field/CarController.h"

#include "engine/scene/SceneObject.h"

namespace game {

void CarController::SetCar() {
  Object().SetActive(true);
  _canMove = true;
}

} // namespace game
