/*
 * Manages one off-screen colour and depth target. The first Bind makes the GL names, later ones
 * reuse the storage while the size stays the same, and a new size gets new storage under the same
 * names. New storage holds no frame until MarkDrawn is called. Release returns to the unmade
 * state, from which Bind can start over.
 */
#include "engine/render/GlFrameBuffer.h"

#include "engine/log/Log.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

namespace engine {

void GlFrameBuffer::Bind(glm::ivec2 size) {
  if (_fbo != 0 && size == _size) {
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    return;
  }
  if (_fbo == 0) {
    glGenFramebuffers(1, &_fbo);
    glGenRenderbuffers(1, &_color);
    glGenRenderbuffers(1, &_depth);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, _color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, _depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE)
    LogError("renderer: the {} × {} frame buffer is incomplete (status 0x{:x})", size.x, size.y, status);
  _size = size;
  _holdsFrame = false;
}

void GlFrameBuffer::Release() {
  if (_fbo != 0) glDeleteFramebuffers(1, &_fbo);
  const GLuint renderbuffers[] = {_color, _depth};
  // GL ignores the name 0, so releasing buffers that were never made does nothing.
  glDeleteRenderbuffers(2, renderbuffers);
  _fbo = _color = _depth = 0;
  _size = glm::ivec2(0);
  _holdsFrame = false;
}

void GlFrameBuffer::Read(std::vector<uint8_t>& rgba) const {
  const size_t row = static_cast<size_t>(_size.x) * 4;
  std::vector<uint8_t> bottomUp(row * static_cast<size_t>(_size.y));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
  // Rows must come without padding to match the row size bottomUp was measured with.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, _size.x, _size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // OpenGL's rows start at the bottom; images start at the top.
  rgba.resize(bottomUp.size());
  // With three rows, image row 0 comes from GL row 2, row 1 from row 1 and row 2 from row 0.
  for (int y = 0; y < _size.y; ++y)
    std::copy_n(bottomUp.begin() + static_cast<ptrdiff_t>(row * static_cast<size_t>(_size.y - 1 - y)), row,
                rgba.begin() + static_cast<ptrdiff_t>(row * static_cast<size_t>(y)));
}

} // namespace engine
