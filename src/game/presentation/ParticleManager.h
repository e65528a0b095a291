#pragma once
// Fire-and-forget particle bursts: a pooled copy of a burst template is placed, played and given
// back to the ObjectPool by itself after a while.
#include "engine/scene/Scene.h"
#include "engine/scene/Singleton.h"
#include "game/core/Particles.h"

#include <glm/glm.hpp>

namespace game {

class ParticleManager : public engine::Singleton<ParticleManager>, public Particles {
public:
  // The cloud burst shown when a machine is upgraded or something is unlocked. The template must
  // be configured in the ObjectPool.
  const engine::Template* CloudParticle = nullptr;

  // Takes a pooled copy of the template at the world position (no rotation, no parent), starts
  // its particle system and gives it back to the pool after destroyTime seconds of game time.
  void InsParticle(const engine::Template& particle, glm::vec3 position, float destroyTime);
  // InsParticle of CloudParticle, when there is one.
  void CloudBurst(glm::vec3 position, float destroyTime) override {
    if (CloudParticle) InsParticle(*CloudParticle, position, destroyTime);
  }
};

// The game's cloud burst: a soft white puff that spreads, slows and rises a little.
const engine::Template& CloudBurstTemplate();

} // namespace game
