/*
 * Converts the finger's screen position to canvas units and turns a stand by the sideways part of
 * each step.
 */
#include "game/shops/FingerTurn.h"

#include "engine/scene/SceneObject.h"
#include "game/field/HarvesterMath.h"

#include "engine/ui/UiSystem.h"

namespace game {

glm::vec2 FingerTurn::InCanvasUnits(const engine::PointerEvent& e) const {
  // Without a UI, or with a scale that is not positive, pixels pass through unscaled instead of
  // being divided by zero.
  const float pixels = e.Ui ? e.Ui->PixelsPerUnit(Object()) : 1.0f;
  return e.Position / (pixels > 0.0f ? pixels : 1.0f);
}

void FingerTurn::OnPointerDown(const engine::PointerEvent& e) {
  if (OnPress) OnPress(InCanvasUnits(e));
}

void FingerTurn::OnDrag(const engine::PointerEvent& e) {
  if (OnMove) OnMove(InCanvasUnits(e));
}

void TurnStandByFinger(engine::SceneObject& stand, glm::vec2 pointer, float degreesPerUnit, glm::vec2& pos1,
                       glm::vec2& pos2, glm::vec2& delta) {
  pos2 = pointer;
  delta = pos2 - pos1;
  pos1 = pos2;
  // Normalised every time, as rounding errors would otherwise build up over many small turns. At
  // 0.6 degrees per unit, a step of 50 units turns the stand by 30 degrees.
  stand.LocalRotation = glm::normalize(harvester_math::Yaw(degreesPerUnit * delta.x) * stand.LocalRotation);
}

} // namespace game
