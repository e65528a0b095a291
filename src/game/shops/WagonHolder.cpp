#include "game/shops/WagonHolder.h"

#include "game/field/HarvesterMath.h"
#include "game/field/WagonModel.h"

#include <algorithm>

namespace game {

void WagonHolder::SetWagon(int index) {
  WagonIndex = std::max(index, 0);
  for (size_t i = 0; i < Wagons.size(); ++i) Wagons[i]->Show(static_cast<int>(i) == WagonIndex);
  if (auto* view = View.Get()) view->Retake();
}

void WagonHolder::StartRotateWagon(glm::vec2 pointer) { pos1 = pos2 = pointer; }

void WagonHolder::RotateWagon(glm::vec2 pointer) {
  pos2 = pointer;
  delta = pos2 - pos1;
  pos1 = pos2;
  engine::SceneObject& stand = Object();
  stand.LocalRotation = glm::normalize(harvester_math::Yaw(RotateSpeed * delta.x) * stand.LocalRotation);
  if (auto* view = View.Get()) view->Retake();
}

} // namespace game
