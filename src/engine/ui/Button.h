#pragma once
// A push button. A press counts when the finger goes down and comes up on it; releasing
// elsewhere, or dragging a scroll view from it, does not click.
//
// Every button shows the finger it is under: while held it and everything below it draw at
// PressedScale about its centre and PressedShade darker, easing in and back over PressLookSeconds
// of the UI's clock; a button switched off (Interactable false) draws greyed. The look is drawn
// only: hit tests and the layout never see it.
#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
  static constexpr float PressedScale = 0.95f;
  static constexpr float PressedShade = 0.85f;
  static constexpr double PressLookSeconds = 0.08;

  Event<> onClick;

  // Held down by the finger right now.
  bool IsPressed() const { return _pressed; }
  // Clicks as a tap would, if interactable.
  void Press();
  // How pressed it looks at the UI clock's reading `now` (seconds): 0 at rest, 1 held.
  float PressLook(double now) const;

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent&) override;
  void OnDisable() override;

private:
  void LookTowards(bool pressed, double now);

  bool _pressed = false;
  float _lookFrom = 0.0f;
  float _lookTo = 0.0f;
  double _lookSince = 0.0;
};

} // namespace engine
