#pragma once
// A circle collider in the ground plane (a standing cylinder): Radius in its object's local units.
#include "engine/physics/Collider.h"

namespace engine {

class CircleCollider : public Collider {
public:
  float Radius() const { return _radius; }
  // Made positive and at least a thousandth of a unit.
  void SetRadius(float radius);

protected:
  Shape LocalShape() const override;

private:
  float _radius = 0.5f;
};

} // namespace engine
