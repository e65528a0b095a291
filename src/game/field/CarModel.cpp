/*
 * Rolls and steers a harvester's wheels while it drives, and eases the steering straight after
 * release; a shared tween tag lets driving cancel that easing.
 */
#include "game/field/CarModel.h"

#include "engine/scene/Services.h"
#include "engine/tween/TweenManager.h"
#include "game/core/GameManagerBase.h"
#include "game/field/HarvesterMath.h"

namespace game {

namespace {
constexpr const char* WheelTween = "CarWheelRotator";
}

void CarModel::RotateWheels(glm::vec3 direction, float speed, bool forward, float velocity) {
  Services().Tweens().Kill(engine::TweenKey(WheelTween));
  // Degrees per call: a velocity of 4 rolls each wheel by 20, backwards in reverse.
  const float spin = velocity * 5.0f * (forward ? 1.0f : -1.0f);
  for (size_t i = 0; i < Wheels.size(); ++i) {
    engine::SceneObject* wheel = Wheels[i].Get();
    if (!wheel) continue;
    if (engine::SceneObject* part = wheel->Child(0)) part->LocalRotation = part->LocalRotation * harvester_math::AboutX(spin);
    // The first two wheels steer, within 20 degrees of their straight yaw of 90; the rest only
    // roll.
    if (i >= 2) continue;
    harvester_math::TurnToward(*wheel, harvester_math::LookAlong(direction), speed * 0.5f);
    wheel->LocalRotation = harvester_math::Yaw(GameManagerBase::ClampAngle(harvester_math::LocalYaw(*wheel), 70.0f, 110.0f));
  }
}

void CarModel::ResetWheelsRotation() {
  for (auto& ref : Wheels)
    if (engine::SceneObject* wheel = ref.Get())
      Services().Tweens().LocalRotate(*wheel, harvester_math::Yaw(90.0f), 0.5).SetTag(WheelTween);
}

} // namespace game
