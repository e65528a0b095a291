#pragma once
// A push button. A press counts when the finger goes down and comes up on it; releasing
// elsewhere, or dragging a scroll view from it, does not click.
#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
  Event<> onClick;

  // Held down by the finger right now.
  bool IsPressed() const { return _pressed; }
  // Clicks as a tap would, if interactable.
  void Press();

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent&) override;
  void OnDisable() override {
    _pressed = false;
    Selectable::OnDisable();
  }

private:
  bool _pressed = false;
};

} // namespace engine
