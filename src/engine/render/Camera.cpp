/*
 * Builds the view and projection matrices from the pose of a camera's object and its lens fields,
 * and uses them to map points between world and screen. Nothing is cached, so a moved object or a
 * changed field counts at the next call. Enabling and disabling keep the scene's camera list
 * current, and Main searches that list.
 */
#include "engine/render/Camera.h"

#include "engine/render/Renderer.h"
#include "engine/scene/RenderRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Camera* Camera::Main(const RenderRegistry& registry) {
  for (Camera* camera : registry.Cameras.Items())
    if (camera->IsMain) return camera;
  return nullptr;
}

glm::vec2 Camera::ScreenSize() const { return glm::vec2(Services().Renderer().Size()); }

glm::vec3 Camera::Forward() const { return Object().Rotation() * glm::vec3(0.0f, 0.0f, -1.0f); }

glm::mat4 Camera::ViewMatrix() const {
  // Scale on the camera's object must not shear the view.
  const glm::mat4 pose = glm::translate(glm::mat4(1.0f), Object().Position()) * glm::mat4_cast(Object().Rotation());
  return glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  return glm::perspective(glm::radians(FieldOfView), aspect, NearClip, FarClip);
}

glm::mat4 Camera::ViewProjection(glm::vec2 screen) const {
  // A screen of no height takes aspect 1 instead of dividing by zero; 540 x 960 gives 0.5625.
  const float aspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
  return ProjectionMatrix(aspect) * ViewMatrix();
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::vec2 screen) const {
  const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = ViewProjection(screen) * glm::vec4(world, 1.0f);
  // A point level with the camera has clip w 0, and the tiny divisor keeps x and y finite.
  const float w = clip.w != 0.0f ? clip.w : 1e-6f;
  const glm::vec2 ndc = glm::vec2(clip) / w;
  // Ndc y points up and screen y down, hence the minus: ndc (0, 0) on 540 x 960 lands at (270,
  // 480).
  return {(ndc.x * 0.5f + 0.5f) * screen.x, (0.5f - ndc.y * 0.5f) * screen.y, -view.z};
}

Ray Camera::ScreenPointToRay(glm::vec2 point, glm::vec2 screen) const {
  const glm::mat4 inverse = glm::inverse(ViewProjection(screen));
  const glm::vec2 ndc{point.x / screen.x * 2.0f - 1.0f, 1.0f - point.y / screen.y * 2.0f};
  glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
  // Unprojected points are homogeneous and must be divided by w before they can be subtracted.
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

void Camera::OnEnable() { Services().RenderRegistry().Cameras.Add(this); }
void Camera::OnDisable() { Services().RenderRegistry().Cameras.Remove(this); }

} // namespace engine
