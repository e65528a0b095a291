#pragma once
// The interface's geometry: UiBatcher's vertices, four a quad, streamed each frame, and the
// indices that make each quad two triangles, grown to the most quads a frame has drawn and then
// shared by every frame. Plain GL names: built and released while the renderer's context is
// current.
#include "engine/render/GlStreamBuffer.h"

#include <cstddef>
#include <span>

namespace engine {

struct UiVertex;

class GlUiQuads {
public:
  void Build();
  void Release();
  // Binds the vertex array and fills it with `quads` quads' vertices.
  void Prepare(std::span<const UiVertex> vertices, size_t quads);

private:
  void EnsureIndices(size_t quads);

  unsigned int _vao = 0;
  unsigned int _indices = 0;
  size_t _indexedQuads = 0;
  GlStreamBuffer _vertices;
};

} // namespace engine
