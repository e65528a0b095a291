#pragma once
// The particle bursts gameplay asks for (presentation/ParticleManager implements it).
#include <glm/glm.hpp>

namespace game {

class Particles {
public:
  // The cloud burst of an upgrade or an unlock at a world position, given back after
  // destroyTime seconds of game time; nothing when the scene has no cloud template.
  virtual void CloudBurst(glm::vec3 position, float destroyTime) = 0;

protected:
  ~Particles() = default;
};

} // namespace game
