#pragma once
// Sunlight: parallel rays along its object's -z, plus the ambient light of the whole scene. The
// first enabled, active light lights everything; with none, only a dim ambient remains.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace engine {

struct RenderRegistry;

class DirectionalLight : public Component {
public:
  static constexpr glm::vec3 FallbackAmbient{0.35f};

  glm::vec3 Color{1.0f, 0.96f, 0.9f};
  float Intensity = 1.0f;
  glm::vec3 Ambient{0.35f, 0.37f, 0.42f};

  // The first enabled, active light, or null.
  static DirectionalLight* Active(const RenderRegistry& registry);
  // Unit vector the light travels along.
  glm::vec3 Direction() const;

  void OnEnable() override;
  void OnDisable() override;
};

} // namespace engine
