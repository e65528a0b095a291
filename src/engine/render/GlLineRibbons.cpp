/*
 * Describes the guide lines' corner layout to GL once, then refills the corners for each draw.
 * Build records the layout in a vertex array, so Prepare need only bind that and stream the data,
 * leaving it bound for the draw call.
 */
#include "engine/render/GlLineRibbons.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace engine {

namespace {
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }
// Attribute 2 reads both floats at once.
static_assert(offsetof(LineVertex, DashLength) == offsetof(LineVertex, Along) + sizeof(float));
} // namespace

void GlLineRibbons::Build() {
  glGenVertexArrays(1, &_vao);
  glBindVertexArray(_vao);
  _corners.Create();
  // An attribute pointer captures the buffer bound when it is set, so this bind must come before
  // the pointers below.
  glBindBuffer(GL_ARRAY_BUFFER, _corners.Id());
  const auto stride = static_cast<GLsizei>(sizeof(LineVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(LineVertex, Position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(LineVertex, Color)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(LineVertex, Along)));
  glBindVertexArray(0);
}

void GlLineRibbons::Release() {
  glDeleteVertexArrays(1, &_vao);
  _vao = 0;
  _corners.Release();
}

void GlLineRibbons::Prepare(std::span<const LineVertex> corners) {
  glBindVertexArray(_vao);
  _corners.Fill(GL_ARRAY_BUFFER, corners.data(), corners.size_bytes());
}

} // namespace engine
