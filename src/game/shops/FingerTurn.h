#pragma once
// The showroom's widget takes the finger that turns its stand: the press and each move of its
// drag, as positions in canvas units (so a turn is the same at every screen size).
#include "engine/scene/Component.h"
#include "engine/ui/UiPointerHandler.h"

#include <glm/glm.hpp>

#include <functional>

namespace game {

class FingerTurn : public engine::Component, public engine::UiPointerHandler {
public:
  std::function<void(glm::vec2)> OnPress;
  std::function<void(glm::vec2)> OnMove;

  bool WantsDrag() const override { return true; }
  bool UsesDragThreshold() const override { return false; }
  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;

private:
  glm::vec2 InCanvasUnits(const engine::PointerEvent& e) const;
};

} // namespace game
