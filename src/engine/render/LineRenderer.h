#pragma once
// A guide line on the ground between two world points: a flat ribbon Width across, lying in the
// plane of the segment and the horizontal across it, so a line between two points at one height
// faces straight up. Point 0 is the target: an arrow head there points at it, and dashes are laid
// from it, so they hold still while point 1 (the walker's end) moves. Drawn unlit in Color,
// blended over what lies under it without hiding what stands in front. Nothing is drawn while
// the points are closer than a hundredth of a unit, or one stands straight above the other.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <array>
#include <span>

namespace engine {

// One corner of a line's triangles as the renderer takes it.
struct LineVertex {
  glm::vec3 Position{0.0f};
  glm::vec4 Color{1.0f};
  // World units from the arrow's base toward point 1; below 0 on the arrow head, never dashed.
  float Along = 0.0f;
  float DashLength = 0.0f; // 0 for a solid line
};

class LineRenderer : public Component {
public:
  static constexpr int PositionCount = 2;
  // A ribbon's two triangles and the arrow head's one.
  static constexpr size_t MaxVertices = 9;

  float Width = 0.35f; // world units
  glm::vec4 Color{1.0f, 0.85f, 0.15f, 0.9f};
  // World units of each dash and of each gap after it; 0 draws the line solid.
  float DashLength = 0.0f;
  // World units from the tip at point 0 to the head's base, which is twice Width across; 0
  // draws no head. A line shorter than this is all head.
  float ArrowLength = 0.0f;

  // index 0 or 1; world space.
  void SetPosition(int index, glm::vec3 position);
  glm::vec3 GetPosition(int index) const;

  // Writes the triangles to draw into out, three corners each, and answers how many corners.
  size_t Triangles(std::span<LineVertex, MaxVertices> out) const;

  void OnEnable() override;
  void OnDisable() override;

private:
  std::array<glm::vec3, PositionCount> _points{};
};

} // namespace engine
