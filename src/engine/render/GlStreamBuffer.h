#pragma once
// A GL buffer refilled every frame with what the frame draws (instances, vertices). It grows, at
// least doubling, when a frame needs more than it holds and never shrinks, so steady frames only
// overwrite it. Plain GL names: made and released while the renderer's context is current.
#include <cstddef>

namespace engine {

class GlStreamBuffer {
public:
  void Create();
  void Release();
  unsigned int Id() const { return _id; }
  // Binds it to `target` (GL_ARRAY_BUFFER, …) and writes `bytes` from `data` at its start.
  void Fill(unsigned int target, const void* data, size_t bytes);

private:
  unsigned int _id = 0;
  size_t _capacity = 0; // bytes
};

} // namespace engine
