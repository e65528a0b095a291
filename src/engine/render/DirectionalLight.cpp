#include "engine/render/DirectionalLight.h"

#include "engine/render/RenderRegistry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

DirectionalLight* DirectionalLight::Active() {
  auto lights = RenderRegistry::Get().Lights.Items();
  return lights.empty() ? nullptr : lights.front();
}

glm::vec3 DirectionalLight::Direction() const {
  return glm::normalize(Object().Rotation() * glm::vec3(0.0f, 0.0f, -1.0f));
}

void DirectionalLight::OnEnable() { RenderRegistry::Get().Lights.Add(this); }
void DirectionalLight::OnDisable() { RenderRegistry::Get().Lights.Remove(this); }

} // namespace engine
