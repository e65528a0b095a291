#pragma once
// Turns its object about an axis while the level model's animator says "IsWorking": a mill's
// sails, a press's screw, the animals of a pen.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace engine {
class Animator;
}

namespace game {

class WorkingSpin : public engine::Component {
public:
  glm::vec3 Axis{0.0f, 1.0f, 0.0f}; // unit length, in the parent's frame
  float DegreesPerSecond = 90.0f;
  engine::Animator* Controller = nullptr; // on the level model, which owns this object

  void Update() override;
};

} // namespace game
