#pragma once
// A box collider: Size is the box's extent along its object's local x and z (y is ignored).
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
  glm::vec3 Size() const { return _size; }
  // Extents are made positive and at least a thousandth of a unit.
  void SetSize(glm::vec3 size);

protected:
  Shape LocalShape() const override;

private:
  glm::vec3 _size{1.0f};
};

} // namespace engine
