/*
 * Keeps one fixed quad and a streamed buffer of per-particle data in a single vertex array. Build
 * records both layouts; Prepare binds the array and refills the particle data, leaving it bound
 * for an instanced draw.
 */
#include "engine/render/GlParticleQuads.h"

#include <epoxy/gl.h>

namespace engine {

namespace {
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }
} // namespace

void GlParticleQuads::Build() {
  // In triangle strip order: corners 0, 1, 2 and then 1, 2, 3 make the quad's two halves.
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  glGenVertexArrays(1, &_vao);
  glBindVertexArray(_vao);
  glGenBuffers(1, &_corners);
  glBindBuffer(GL_ARRAY_BUFFER, _corners);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), Offset(0));
  _instances.Create();
  glBindBuffer(GL_ARRAY_BUFFER, _instances.Id());
  const auto stride = static_cast<GLsizei>(2 * sizeof(glm::vec4));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, Offset(0));
  // A divisor of 1 moves to the next value once per instance, so all four corners share one
  // particle's centre and size.
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(sizeof(glm::vec4)));
  glVertexAttribDivisor(2, 1);
  glBindVertexArray(0);
}

void GlParticleQuads::Release() {
  glDeleteVertexArrays(1, &_vao);
  glDeleteBuffers(1, &_corners);
  _vao = _corners = 0;
  _instances.Release();
}

void GlParticleQuads::Prepare(std::span<const glm::vec4> instances) {
  glBindVertexArray(_vao);
  _instances.Fill(GL_ARRAY_BUFFER, instances.data(), instances.size_bytes());
}

} // namespace engine
