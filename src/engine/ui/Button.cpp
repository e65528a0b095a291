/*
 * Turns pointer events into clicks and an eased pressed look, which is computed on demand from a
 * start value, a target and a start time.
 */
#include "engine/ui/Button.h"

#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine {

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

float Button::PressLook(double now) const {
  const double t = std::clamp((now - _lookSince) / PressLookSeconds, 0.0, 1.0);
  // Ease out: the button gives at once under the finger and settles.
  const auto eased = static_cast<float>(1.0 - (1.0 - t) * (1.0 - t));
  // Half the time gives 1 - 0.25 = 0.75 of the way.
  return _lookFrom + (_lookTo - _lookFrom) * eased;
}

void Button::LookTowards(bool pressed, double now) {
  // Must run before the target and time are overwritten: a release halfway through a press then
  // eases back from the look shown now, without a jump.
  _lookFrom = PressLook(now);
  _lookTo = pressed ? 1.0f : 0.0f;
  _lookSince = now;
}

void Button::OnPointerDown(const PointerEvent& e) {
  _pressed = IsInteractable();
  if (_pressed && e.Ui) LookTowards(true, e.Ui->Now());
}

void Button::OnPointerUp(const PointerEvent& e) {
  _pressed = false;
  if (e.Ui) LookTowards(false, e.Ui->Now());
}

void Button::OnPointerClick(const PointerEvent&) { Press(); }

void Button::OnDisable() {
  _pressed = false;
  // With both ends at zero the look is 0 at any time, so no ease is left over.
  _lookFrom = _lookTo = 0.0f;
  Selectable::OnDisable();
}

} // namespace engine
