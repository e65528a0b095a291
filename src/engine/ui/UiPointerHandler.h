#pragma once
// What a widget implements to receive the finger from the UiSystem. A component that also
// derives from UiPointerHandler takes presses on its object and on descendants that have no
// handler of their own; the nearest handler up the hierarchy from the widget hit wins.
#include <glm/glm.hpp>

#include <optional>

namespace engine {

class UiSystem;

struct PointerEvent {
  UiSystem* Ui = nullptr;
  // Screen pixels (origin top-left, y down).
  glm::vec2 Position{0.0f};
  glm::vec2 PressPosition{0.0f};
  // Movement since the previous notice of this press.
  glm::vec2 Delta{0.0f};
};

class UiPointerHandler {
public:
  virtual ~UiPointerHandler() = default;

  // Down on this handler's object. Up always goes to the handler that took the down, wherever
  // the finger is released; Click follows Up only when the release lands on the same handler
  // and no drag took the press over.
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}

  // Handlers that drag (scroll views, sliders) say so; the nearest one up from the widget hit
  // receives the drag. When it is not the handler that took the down, the drag takes the press
  // over once the finger has moved DragThresholdPixels: the press gets its Up and no Click.
  virtual bool WantsDrag() const { return false; }
  // False: the drag starts with the down (sliders follow the finger at once).
  virtual bool UsesDragThreshold() const { return true; }
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}

  // Whether the control reacts to the finger now, for controls that can be switched off; the
  // automation's tap and interactable read it. Empty: the handler has no such state.
  virtual std::optional<bool> InteractableState() const { return std::nullopt; }
};

inline constexpr float DragThresholdPixels = 10.0f;

} // namespace engine
