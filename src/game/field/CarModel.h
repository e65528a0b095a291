#pragma once
// One harvester body: its four wheels and its hitch point. Each wheel node stands at local yaw 90
// on its mount (a wheel at rest); its first child is the part that spins about its own x axis.
// Wheels 0 and 1 are the front ones and steer, at most 20 degrees either way.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <glm/glm.hpp>

#include <array>

namespace game {

struct CarDef;

class CarModel : public engine::Component {
public:
  std::array<engine::Ref<engine::SceneObject>, 4> Wheels;
  engine::Ref<engine::SceneObject> WagonConnectPos;
  const CarDef* carSO = nullptr;

  // direction: world heading to steer toward; speed: the steering factor's weight (the stick's
  // sideways push); velocity: the body's measured speed, world units a second, which spins the
  // wheels by 5 degrees per unit each frame.
  void RotateWheels(glm::vec3 direction, float speed, bool forward, float velocity);
  // Tweens every wheel back to rest over 0.5 s.
  void ResetWheelsRotation();
};

} // namespace game
