/*
 * Holds one vertex array over a streamed vertex buffer and a growing index buffer, so the
 * interface can be drawn as indexed triangles. Build records the attribute layout; Prepare then
 * binds the array, grows the indices if needed and uploads the vertices, leaving the array bound
 * for the draw.
 */
#include "engine/render/GlUiQuads.h"

#include "engine/render/UiBatcher.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace engine {

namespace {
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }
} // namespace

void GlUiQuads::Build() {
  glGenVertexArrays(1, &_vao);
  glBindVertexArray(_vao);
  _vertices.Create();
  // The attribute pointers below capture this buffer's name. Growth reallocates storage under the
  // same name, so they need setting only once.
  glBindBuffer(GL_ARRAY_BUFFER, _vertices.Id());
  glGenBuffers(1, &_indices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  struct Attribute {
    GLint Size;
    size_t At;
  };
  const Attribute attributes[] = {{3, offsetof(UiVertex, Position)}, {2, offsetof(UiVertex, Uv)},
                                  {4, offsetof(UiVertex, Color)},    {2, offsetof(UiVertex, Local)},
                                  {2, offsetof(UiVertex, HalfSize)}, {3, offsetof(UiVertex, Params)}};
  for (GLuint i = 0; i < std::size(attributes); ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, attributes[i].Size, GL_FLOAT, GL_FALSE, stride, Offset(attributes[i].At));
  }
  glBindVertexArray(0);
}

void GlUiQuads::Release() {
  glDeleteVertexArrays(1, &_vao);
  glDeleteBuffers(1, &_indices);
  _vao = _indices = 0;
  // Without this a rebuilt, empty index buffer would count as filled.
  _indexedQuads = 0;
  _vertices.Release();
}

void GlUiQuads::Prepare(std::span<const UiVertex> vertices, size_t quads) {
  glBindVertexArray(_vao);
  EnsureIndices(quads);
  _vertices.Fill(GL_ARRAY_BUFFER, vertices.data(), vertices.size_bytes());
}

void GlUiQuads::EnsureIndices(size_t quads) {
  if (quads <= _indexedQuads) return;
  // A first call for 10 quads indexes 256; a later one for 300 indexes 512.
  _indexedQuads = std::max(quads, std::max<size_t>(_indexedQuads * 2, 256));
  std::vector<uint32_t> indices(_indexedQuads * 6);
  for (size_t q = 0; q < _indexedQuads; ++q) {
    const auto v = static_cast<uint32_t>(q * 4);
    // Quad 2 starts at vertex 8 and gives 8, 9, 10 and 8, 10, 11.
    const uint32_t pattern[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
    std::copy(std::begin(pattern), std::end(pattern), indices.begin() + static_cast<ptrdiff_t>(q * 6));
  }
  // The element buffer binding is the bound vertex array's: this one's.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
}

} // namespace engine
