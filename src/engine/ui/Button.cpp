#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEvent&) { _pressed = IsInteractable(); }

void Button::OnPointerUp(const PointerEvent&) { _pressed = false; }

void Button::OnPointerClick(const PointerEvent&) { Press(); }

} // namespace engine
