#pragma once
// The one finger on an on-screen joystick, as the automation presses it: down on a spot of the
// stick's area that no widget covers, pushed to a point given in stick radii (y up, as the
// joystick reports it), lifted where it last was.
#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"

#include <glm/glm.hpp>

#include <optional>

namespace app {

class StickFinger {
public:
  // Nothing when every spot of the stick's area lies under a widget.
  static std::optional<StickFinger> Place(engine::UiSystem& ui, engine::Joystick& stick);

  void Down(engine::Input& input) const { input.QueuePointer(engine::PointerPhase::Down, _start.x, _start.y); }
  // Moves the finger; a push the finger already holds queues nothing.
  void Push(engine::Input& input, glm::vec2 radii);
  void Lift(engine::Input& input) const { input.QueuePointer(engine::PointerPhase::Up, _at.x, _at.y); }

private:
  StickFinger(glm::vec2 start, float radius) : _start(start), _at(start), _radius(radius) {}

  glm::vec2 _start;
  glm::vec2 _at;
  float _radius; // pixels
  bool _moved = false;
};

} // namespace app
