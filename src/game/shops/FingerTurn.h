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

// A stand turned by a drag: pos2 takes the pointer, delta the step from pos1, pos1 catches up, and
// the stand turns about its up axis by degreesPerUnit × delta.x, the side toward the lens following
// the finger.
void TurnStandByFinger(engine::SceneObject& stand, glm::vec2 pointer, float degreesPerUnit, glm::vec2& pos1,
                       glm::vec2& pos2, glm::vec2& delta);

} // namespace game
