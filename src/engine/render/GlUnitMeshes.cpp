/*
 * Uploads the unit shapes at their levels of detail and lays out the two vertex arrays each one is
 * drawn through. Build creates the shared instance buffer first, because the instanced arrays
 * point into it. For a frame's batches StreamInstances fills that buffer, and PointInstances
 * shifts the bound array's instance pointers to a batch's first entry.
 */
#include "engine/render/GlUnitMeshes.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace engine {

namespace {

constexpr GLuint FirstInstanceAttribute = 3;
// Eight vec4s: four for Model, three for NormalEmission, one for Color, taking attributes 3 to 10.
constexpr GLuint InstanceAttributes = sizeof(MeshInstance) / sizeof(glm::vec4);
static_assert(sizeof(MeshInstance) == 8 * sizeof(glm::vec4), "instance data is tightly packed vec4s");

void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

// Binds the mesh's vertices and indices to the vertex array that is bound.
void PointVertices(const GlUnitMesh& mesh) {
  glBindBuffer(GL_ARRAY_BUFFER, mesh.Vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.Ibo);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, Position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, Normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, Uv)));
}

} // namespace

void GlUnitMeshes::Build() {
  _instances.Create();
  for (int s = 0; s < UnitShapeCount; ++s) {
    const auto shape = static_cast<UnitShape>(s);
    for (int level = 0; level <= PrimitiveMesh::CoarsestLevel(shape); ++level) {
      const PrimitiveMesh data = PrimitiveMesh::Build(shape, level);
      GlUnitMesh& mesh = _meshes[static_cast<size_t>(s)][static_cast<size_t>(level)];
      // The index buffer binding belongs to the bound vertex array: keep the last shape's out of it.
      glBindVertexArray(0);
      glGenBuffers(1, &mesh.Vbo);
      glBindBuffer(GL_ARRAY_BUFFER, mesh.Vbo);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.Vertices.size() * sizeof(MeshVertex)),
                   data.Vertices.data(), GL_STATIC_DRAW);
      glGenBuffers(1, &mesh.Ibo);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.Ibo);
      // The indices are 16-bit, so draw calls have to use GL_UNSIGNED_SHORT.
      const std::vector<uint16_t> indices = data.RotatedIndices();
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                   GL_STATIC_DRAW);
      mesh.Sides = data.Sides;

      glGenVertexArrays(1, &mesh.Vao);
      glBindVertexArray(mesh.Vao);
      PointVertices(mesh);
      glGenVertexArrays(1, &mesh.InstancedVao);
      glBindVertexArray(mesh.InstancedVao);
      PointVertices(mesh);
      for (GLuint i = 0; i < InstanceAttributes; ++i) {
        glEnableVertexAttribArray(FirstInstanceAttribute + i);
        // A divisor of 1 advances the attribute once per instance rather than once per vertex.
        glVertexAttribDivisor(FirstInstanceAttribute + i, 1);
      }
      // The instance buffer may still be empty here, as the pointers record only its name, layout
      // and offset.
      PointInstances(0);
    }
  }
  glBindVertexArray(0);
}

void GlUnitMeshes::Release() {
  for (auto& levels : _meshes)
    for (GlUnitMesh& mesh : levels) {
      glDeleteVertexArrays(1, &mesh.Vao);
      glDeleteVertexArrays(1, &mesh.InstancedVao);
      glDeleteBuffers(1, &mesh.Vbo);
      glDeleteBuffers(1, &mesh.Ibo);
      // Clears the names and Sides together; levels never built hold zeros, which the GL deletes
      // ignore.
      mesh = {};
    }
  _instances.Release();
}

void GlUnitMeshes::StreamInstances(std::span<const MeshInstance> instances) {
  _instances.Fill(GL_ARRAY_BUFFER, instances.data(), instances.size_bytes());
}

void GlUnitMeshes::PointInstances(size_t first) const {
  // The pointers take whichever buffer is bound to GL_ARRAY_BUFFER, which during Build is still
  // the mesh's Vbo.
  glBindBuffer(GL_ARRAY_BUFFER, _instances.Id());
  const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
  // With 128 bytes an instance, first = 10 and i = 4 give 1280 + 64 = 1344, the first
  // NormalEmission column of instance 10.
  for (GLuint i = 0; i < InstanceAttributes; ++i)
    glVertexAttribPointer(FirstInstanceAttribute + i, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(first * sizeof(MeshInstance) + i * sizeof(glm::vec4)));
}

} // namespace engine
