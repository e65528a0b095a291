#include "game/core/LookToTarget.h"

#include "engine/render/Camera.h"
#include "engine/scene/Services.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

namespace {

// Sets the object's world rotation through its parent's.
void SetWorldRotation(engine::SceneObject& object, const glm::quat& world) {
  const glm::quat parent = object.Parent() ? object.Parent()->Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  object.LocalRotation = glm::normalize(glm::inverse(parent) * world);
}

} // namespace

void LookToTarget::LateUpdate() {
  engine::SceneObject& self = Object();
  if (LookType == Type::Camera) {
    const engine::Camera* camera = engine::Camera::Main(Services().RenderRegistry());
    // The camera looks along its -z, so its own rotation turns our +z back toward it.
    if (camera) SetWorldRotation(self, camera->Object().Rotation());
    return;
  }
  const engine::SceneObject* target = Target.Get();
  if (!target) return;
  const glm::vec3 to = target->Position() - self.Position();
  if (glm::dot(to, to) < 1e-12f) return;
  const glm::vec3 forward = glm::normalize(to);
  // Straight up or down the world up axis gives no roll to keep: take the world forward as up.
  const glm::vec3 up = std::abs(forward.y) > 0.9999f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
  // quatLookAt points -z along its direction; ours points +z.
  SetWorldRotation(self, glm::quatLookAt(-forward, up));
}

} // namespace game
