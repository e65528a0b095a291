#include "engine/render/Mesh.h"

#include <cassert>

namespace engine {

Mesh::Mesh(std::vector<MeshPart> parts, std::vector<BlendShape> shapes)
    : _parts(std::move(parts)), _shapes(std::move(shapes)) {}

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
