/*
 * Streams a frame's bytes through one buffer, reallocating only on growth; Create has to come
 * before Fill.
 */
#include "engine/render/GlStreamBuffer.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine {

void GlStreamBuffer::Create() {
  if (_id == 0) glGenBuffers(1, &_id);
}

void GlStreamBuffer::Release() {
  if (_id != 0) glDeleteBuffers(1, &_id);
  _id = 0;
  _capacity = 0;
}

void GlStreamBuffer::Fill(unsigned int target, const void* data, size_t bytes) {
  glBindBuffer(target, _id);
  if (bytes > _capacity) {
    // From 100 bytes, a need of 120 gives 200 and a need of 500 gives 500.
    _capacity = std::max(bytes, _capacity * 2);
    glBufferData(target, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

} // namespace engine
