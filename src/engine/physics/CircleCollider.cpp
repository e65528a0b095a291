/*
 * Keeps a circle's radius positive (-2 becomes 2, 0 becomes 0.001) and rebuilds its fixture on a
 * change.
 */
#include "engine/physics/CircleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider::SetRadius(float radius) {
  _radius = std::max(std::abs(radius), 0.001f);
  Rebuild();
}

Collider::Shape CircleCollider::LocalShape() const {
  Shape shape;
  shape.Circle = true;
  shape.Radius = _radius;
  return shape;
}

} // namespace engine
