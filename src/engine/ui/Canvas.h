#pragma once
// The root of a tree of widgets. A screen-space canvas covers the window: it is laid out at
// ReferenceResolution and scaled to the window, matching its width (0), its height (1) or a
// blend between them in log space. A world-space canvas stands in the 3D world: its object's
// transform places it, its RectTransform gives its size in canvas units, UnitsPerWorldUnit
// canvas units make one world unit.
//
// Screen-space canvases lie above world-space ones; among each kind a higher SortOrder lies
// above, then the canvas enabled later. A Canvas below another canvas is laid out as a plain
// widget of the outer one.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace engine {

class UiSystem;

enum class CanvasMode { ScreenSpace, WorldSpace };

class Canvas : public Component {
public:
  CanvasMode Mode = CanvasMode::ScreenSpace;
  int SortOrder = 0;
  glm::vec2 ReferenceResolution{540.0f, 960.0f};
  float MatchWidthOrHeight = 0.5f;
  float UnitsPerWorldUnit = 100.0f;

  // Pixels per canvas unit of the last layout (screen space; 1 for world space).
  float ScaleFactor() const { return _scaleFactor; }
  // Pixels per canvas unit for a window of this size.
  float ScaleFor(glm::vec2 screen) const;
  // World space: canvas units (x right, y up, origin at the canvas pivot) to world.
  glm::mat4 CanvasToWorld() const;

  void OnEnable() override;
  void OnDisable() override;

private:
  friend class RectTransform;
  friend class UiSystem;
  UiSystem* _ui = nullptr;
  float _scaleFactor = 1.0f;
  uint64_t _order = 0;
};

} // namespace engine
