/*
 * Turns stick pushes given in radii into queued pointer moves in pixels, measured from a free
 * starting spot.
 */
#include "app/StickFinger.h"

namespace app {

std::optional<StickFinger> StickFinger::Place(engine::UiSystem& ui, engine::Joystick& stick) {
  const auto start = ui.FreePointFor(stick);
  if (!start) return std::nullopt;
  return StickFinger(*start, stick.Radius * ui.PixelsPerUnit(stick.Object()));
}

void StickFinger::Push(engine::Input& input, glm::vec2 radii) {
  // The screen's y runs down.
  const glm::vec2 at = _start + glm::vec2(radii.x, -radii.y) * _radius;
  // The first push is queued even if it equals the start.
  if (_moved && at == _at) return;
  _at = at;
  _moved = true;
  input.QueuePointer(engine::PointerPhase::Move, at.x, at.y);
}

} // namespace app
