#pragma once
// The turns the harvester and its cabin make, in degrees about world up (yaw), positive turning
// +z toward +x, and about a node's own x axis.
#include "engine/scene/SceneObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game::harvester_math {

inline glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); }
inline glm::quat AboutX(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f)); }

// The yaw of a flat direction from +z; 0 for the zero vector.
inline float YawOf(glm::vec3 direction) {
  if (direction.x == 0.0f && direction.z == 0.0f) return 0.0f;
  return glm::degrees(std::atan2(direction.x, direction.z));
}
// The orientation whose +z (a body's forward) looks along the flat direction.
inline glm::quat LookAlong(glm::vec3 direction) { return Yaw(YawOf(direction)); }

// The node's local yaw, in [0, 360).
inline float LocalYaw(const engine::SceneObject& node) {
  const float yaw = YawOf(node.LocalRotation * glm::vec3(0.0f, 0.0f, 1.0f));
  return yaw < 0.0f ? yaw + 360.0f : yaw;
}

// Turns the node's world orientation toward `target` by the spherical factor t (clamped to 0..1).
inline void TurnToward(engine::SceneObject& node, const glm::quat& target, float t) {
  const glm::quat world = glm::slerp(node.Rotation(), target, glm::clamp(t, 0.0f, 1.0f));
  const engine::SceneObject* parent = node.Parent();
  node.LocalRotation = glm::normalize(parent ? glm::inverse(parent->Rotation()) * world : world);
}

// Turns the node's local orientation toward rest (all angles 0) by the factor t.
inline void TurnToRest(engine::SceneObject& node, float t) {
  node.LocalRotation = glm::normalize(glm::slerp(node.LocalRotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), t));
}

} // namespace game::harvester_math
