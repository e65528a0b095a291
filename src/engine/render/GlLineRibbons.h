#pragma once
// The guide lines' geometry: their triangles' corners (LineVertex: position 0, colour 1, the
// distance along and the dash length 2) streamed each frame. Plain GL names: built and released
// while the renderer's context is current.
#include "engine/render/GlStreamBuffer.h"
#include "engine/render/LineRenderer.h"

#include <span>

namespace engine {

class GlLineRibbons {
public:
  void Build();
  void Release();
  // Binds the vertex array and fills it with the corners.
  void Prepare(std::span<const LineVertex> corners);

private:
  unsigned int _vao = 0;
  GlStreamBuffer _corners;
};

} // namespace engine
