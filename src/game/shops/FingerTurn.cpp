#include "game/shops/FingerTurn.h"

#include "engine/ui/UiSystem.h"

namespace game {

glm::vec2 FingerTurn::InCanvasUnits(const engine::PointerEvent& e) const {
  const float pixels = e.Ui ? e.Ui->PixelsPerUnit(Object()) : 1.0f;
  return e.Position / (pixels > 0.0f ? pixels : 1.0f);
}

void FingerTurn::OnPointerDown(const engine::PointerEvent& e) {
  if (OnPress) OnPress(InCanvasUnits(e));
}

void FingerTurn::OnDrag(const engine::PointerEvent& e) {
  if (OnMove) OnMove(InCanvasUnits(e));
}

} // namespace game
