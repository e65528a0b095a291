#pragma once
// What images and texts share: a colour, and whether the finger stops on them.
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

#include <glm/glm.hpp>

namespace engine {

class Graphic : public Component {
public:
  // Linear RGBA; alpha multiplies with the CanvasGroups above.
  glm::vec4 color{1.0f};
  // False: hit tests pass through this graphic to whatever lies below.
  bool RaycastTarget = true;

  void OnEnable() override { RectTransform::NoticeComponentsChanged(Object()); }
  void OnDisable() override { RectTransform::NoticeComponentsChanged(Object()); }
};

} // namespace engine
