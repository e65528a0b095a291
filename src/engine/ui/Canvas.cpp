/*
 * Computes a canvas's pixel scale and world matrix, and keeps the canvas registered with the
 * scene's UiSystem while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/ui/UiSystem.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

float Canvas::ScaleFor(glm::vec2 screen) const {
  if (Mode == CanvasMode::WorldSpace) return 1.0f;
  // Sizes of zero or less have no usable logarithm, so they fall back to scale 1.
  if (ReferenceResolution.x <= 0.0f || ReferenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
    return 1.0f;
  const float match = std::clamp(MatchWidthOrHeight, 0.0f, 1.0f);
  // Blending in log space keeps a window twice as wide and half as tall at scale 1.
  const float logWidth = std::log2(screen.x / ReferenceResolution.x);
  const float logHeight = std::log2(screen.y / ReferenceResolution.y);
  // A 1080 x 960 window against 540 x 960 has logs 1 and 0; a match of 0.5 blends them to 0.5, a
  // scale of about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

glm::mat4 Canvas::CanvasToWorld() const {
  const float units = UnitsPerWorldUnit > 0.0f ? UnitsPerWorldUnit : 1.0f;
  return Object().LocalToWorld() * glm::scale(glm::mat4(1.0f), glm::vec3(1.0f / units));
}

void Canvas::OnEnable() {
  Services().Ui().Register(*this);
}

void Canvas::OnDisable() {
  Services().Ui().Unregister(*this);
}

} // namespace engine
