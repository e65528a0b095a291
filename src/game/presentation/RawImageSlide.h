#pragma once
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace game {

// Scrolls its image's texture at a constant speed (texture units per second).
class RawImageSlide : public engine::Component {
public:
  glm::vec2 offset{0.1f, 0.0f};
  void Start() override;
  void Update() override;

private:
  double _startTime = 0.0;
};

} // namespace game
