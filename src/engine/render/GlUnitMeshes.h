#pragma once
// The unit primitives on the GPU: each shape at each level of detail it is drawn at, built once
// (vertices, the indices of ShapeSides' copies, and two vertex arrays: one for a piece a call,
// one that also reads per-instance data), and the buffer the instanced calls read that data from.
// Plain GL names: built and released while the renderer's context is current.
#include "engine/render/GlStreamBuffer.h"
#include "engine/render/PrimitiveMesh.h"

#include <glm/glm.hpp>

#include <array>
#include <cstddef>
#include <span>

namespace engine {

// What an instanced call reads per piece, from attribute 3 on, one vec4 each.
struct MeshInstance {
  glm::mat4 Model;
  std::array<glm::vec4, 3> NormalEmission; // normal matrix columns; emission in w
  glm::vec4 Color;
};

struct GlUnitMesh {
  unsigned int Vao = 0;          // for one piece a call
  unsigned int InstancedVao = 0; // the same vertices, with the instance data beside them
  unsigned int Vbo = 0;
  unsigned int Ibo = 0;
  ShapeSides Sides; // which of its indices face an eye; the whole shape comes first
};

class GlUnitMeshes {
public:
  void Build();
  void Release();

  // A level the shape is not drawn at (beyond its CoarsestLevel) has no buffers.
  const GlUnitMesh& At(UnitShape shape, int level) const {
    return _meshes[static_cast<size_t>(shape)][static_cast<size_t>(level)];
  }

  // The frame's instances, in the order the batches take them.
  void StreamInstances(std::span<const MeshInstance> instances);
  // Points the bound instanced vertex array's instance attributes at the instances from `first`
  // on: without a base instance in GL 3.3 / ES 3.0, each batch moves the pointers instead.
  void PointInstances(size_t first) const;

private:
  // By shape, then level of detail.
  std::array<std::array<GlUnitMesh, PrimitiveMesh::DetailLevels>, UnitShapeCount> _meshes{};
  GlStreamBuffer _instances;
};

} // namespace engine
