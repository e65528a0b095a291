#include "engine/render/Frustum.h"

#include <algorithm>

namespace engine {

BoundingSphere BoundingSphere::Transformed(const glm::mat4& transform) const {
  const float scale = std::max({glm::length(glm::vec3(transform[0])), glm::length(glm::vec3(transform[1])),
                                glm::length(glm::vec3(transform[2]))});
  return {glm::vec3(transform * glm::vec4(Center, 1.0f)), Radius * scale};
}

Frustum Frustum::FromViewProjection(const glm::mat4& viewProj) {
  // A clip-space point is inside when -w <= x, y, z <= w: each bound is a row of the matrix plus
  // or minus the last row (glm stores columns, so rows are read across them).
  const glm::mat4 m = glm::transpose(viewProj);
  Frustum frustum;
  frustum._planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (glm::vec4& plane : frustum._planes) {
    const float length = glm::length(glm::vec3(plane));
    if (length > 0.0f) plane /= length;
  }
  return frustum;
}

bool Frustum::Intersects(const BoundingSphere& sphere) const {
  for (const glm::vec4& plane : _planes)
    if (glm::dot(glm::vec3(plane), sphere.Center) + plane.w < -sphere.Radius) return false;
  return true;
}

} // namespace engine
