#pragma once
// The particles' geometry: one unit quad (corners at ±0.5, attribute 0) drawn once per particle,
// with the particle's centre and size, then its colour, as instance data (attributes 1 and 2)
// streamed each frame. Plain GL names: built and released while the renderer's context is
// current.
#include "engine/render/GlStreamBuffer.h"

#include <glm/glm.hpp>

#include <span>

namespace engine {

class GlParticleQuads {
public:
  void Build();
  void Release();
  // Binds the vertex array and fills the instance data: two vec4s a particle.
  void Prepare(std::span<const glm::vec4> instances);

private:
  unsigned int _vao = 0;
  unsigned int _corners = 0;
  GlStreamBuffer _instances;
};

} // namespace engine
