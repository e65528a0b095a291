/*
 * Picks the one wagon model that is visible and turns the stand with the finger, retaking the
 * picture after either.
 */
#include "game/shops/WagonHolder.h"

#include "game/shops/FingerTurn.h"
#include "game/field/WagonModel.h"

#include <algorithm>

namespace game {

void WagonHolder::SetWagon(int index) {
  WagonIndex = std::max(index, 0);
  for (size_t i = 0; i < Wagons.size(); ++i) Wagons[i]->Show(static_cast<int>(i) == WagonIndex);
  if (auto* view = View.Get()) view->Retake();
}

// Both points begin at the touch, so neither keeps a position from the last drag.
void WagonHolder::StartRotateWagon(glm::vec2 pointer) { pos1 = pos2 = pointer; }

void WagonHolder::RotateWagon(glm::vec2 pointer) {
  TurnStandByFinger(Object(), pointer, RotateSpeed, pos1, pos2, delta);
  if (auto* view = View.Get()) view->Retake();
}

} // namespace game
