/*
 * Keeps the scene's light list in step with enabling and disabling, takes the front of that list
 * as the light that counts, and derives its direction from its object's rotation.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/scene/RenderRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"

namespace engine {

DirectionalLight* DirectionalLight::Active(const RenderRegistry& registry) {
  auto lights = registry.Lights.Items();
  return lights.empty() ? nullptr : lights.front();
}

glm::vec3 DirectionalLight::Direction() const {
  return glm::normalize(Object().Rotation() * glm::vec3(0.0f, 0.0f, -1.0f));
}

void DirectionalLight::OnEnable() { Services().RenderRegistry().Lights.Add(this); }
void DirectionalLight::OnDisable() { Services().RenderRegistry().Lights.Remove(this); }

} // namespace engine
