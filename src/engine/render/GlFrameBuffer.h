#pragma once
// The frame buffer the renderer draws each frame into: RGBA8 colour and a 24-bit depth buffer
// the size of the surface, remade when that size changes. Plain GL names: made and released while
// the renderer's context is current.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class GlFrameBuffer {
public:
  // Remakes the buffers when the size differs from theirs (forgetting the frame they held) and
  // binds the frame buffer.
  void Bind(glm::ivec2 size);
  void Release();

  unsigned int Id() const { return _fbo; }
  glm::ivec2 Size() const { return _size; }
  // A frame was drawn into the buffers they hold now.
  bool HoldsFrame() const { return _holdsFrame; }
  void MarkDrawn() { _holdsFrame = true; }
  // What it holds: RGBA, top row first.
  void Read(std::vector<uint8_t>& rgba) const;

private:
  unsigned int _fbo = 0;
  unsigned int _color = 0;
  unsigned int _depth = 0;
  glm::ivec2 _size{0};
  bool _holdsFrame = false;
};

} // namespace engine
