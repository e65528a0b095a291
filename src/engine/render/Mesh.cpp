#include "engine/render/Mesh.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

Mesh::Mesh(std::vector<MeshPart> parts, std::vector<BlendShape> shapes)
    : _parts(std::move(parts)), _shapes(std::move(shapes)) {
  if (_parts.empty()) return;
  // Each part fits the sphere around its box, however the part is turned; the mesh's sphere is
  // centred on the box around those and reaches the farthest of them.
  glm::vec3 low(INFINITY), high(-INFINITY);
  for (const MeshPart& part : _parts) {
    const float radius = 0.5f * glm::length(part.Size);
    low = glm::min(low, part.Offset - radius);
    high = glm::max(high, part.Offset + radius);
  }
  _bounds.Center = 0.5f * (low + high);
  for (const MeshPart& part : _parts)
    _bounds.Radius =
        std::max(_bounds.Radius, glm::distance(_bounds.Center, part.Offset) + 0.5f * glm::length(part.Size));
}

const BlendShape& Mesh::GetBlendShape(int index) const {
  assert(index >= 0 && index < BlendShapeCount() && "blend shape index out of range");
  return _shapes[static_cast<size_t>(index)];
}

int Mesh::GetBlendShapeIndex(std::string_view name) const {
  for (size_t i = 0; i < _shapes.size(); ++i)
    if (_shapes[i].Name == name) return static_cast<int>(i);
  return -1;
}

} // namespace engine
