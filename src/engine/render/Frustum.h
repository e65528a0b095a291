#pragma once
// What a camera can see, for skipping what it cannot: a sphere around each mesh (in metres) tested
// against the six planes of the view volume. The test is conservative: a sphere near a corner of
// the volume may pass though it is just out of sight, but nothing in sight is ever skipped.
#include <glm/glm.hpp>

#include <array>

namespace engine {

struct BoundingSphere {
  glm::vec3 Center{0.0f};
  float Radius = 0.0f;

  // The sphere through a transform: the centre moves, the radius grows with the largest scale of
  // any axis (so a sheared or squashed transform still holds what it held).
  BoundingSphere Transformed(const glm::mat4& transform) const;
};

class Frustum {
public:
  // The view volume of an OpenGL view-projection matrix (clip space -w to w on every axis).
  static Frustum FromViewProjection(const glm::mat4& viewProj);

  // False only when the sphere lies wholly outside one of the planes.
  bool Intersects(const BoundingSphere& sphere) const;

private:
  // Left, right, bottom, top, near, far: normals point inward, xyz unit length, w the offset.
  std::array<glm::vec4, 6> _planes{};
};

} // namespace engine
