/*
 * Keeps a box's size within bounds and rebuilds its fixture on a change.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float MinExtent = 0.001f;
}

void BoxCollider::SetSize(glm::vec3 size) {
  _size = {std::max(std::abs(size.x), MinExtent), std::abs(size.y), std::max(std::abs(size.z), MinExtent)};
  Rebuild();
}

Collider::Shape BoxCollider::LocalShape() const {
  Shape shape;
  // Size (4, 1, 2) gives half extents 2 and 1; the second is z.
  shape.HalfExtents = {_size.x * 0.5f, _size.z * 0.5f};
  return shape;
}

} // namespace engine
