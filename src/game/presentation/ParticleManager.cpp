/*
 * Plays a one-shot burst from the object pool, and defines the cloud burst template. A copy is
 * placed, started, then handed back with a delay, so callers keep no reference to it.
 */
#include "game/presentation/ParticleManager.h"

#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/ObjectPool.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

void ParticleManager::InsParticle(const engine::Template& particle, glm::vec3 position, float destroyTime) {
  ObjectPool* pool = ObjectPool::Instance(Services());
  if (!pool) return;
  // The quaternion is written w first, so 1, 0, 0, 0 means no rotation.
  engine::SceneObject* copy = pool->GetPooledObject(particle, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr);
  // The pool has already said why when it has no copy to give.
  if (!copy) return;
  if (auto* system = copy->GetComponentInChildren<engine::ParticleSystem>())
    system->Play();
  else
    engine::LogWarning("particle manager: template \"{}\" has no particle system", particle.Name);
  // Reached with or without a particle system, so a copy that cannot play still goes back to the
  // pool.
  pool->ReturnToPool(*copy, destroyTime);
}

const engine::Template& CloudBurstTemplate() {
  // The static gives one template at one address for the whole process, so a pointer to it, as
  // CloudParticle holds, stays valid.
  static const engine::Template cloud{"CloudParticle", [](engine::SceneObject& root) {
                                        auto& burst = root.AddComponent<engine::ParticleSystem>();
                                        burst.Count = 18;
                                        burst.Lifetime = 0.9f;
                                        burst.LifetimeVariance = 0.35f;
                                        burst.Speed = 3.0f;
                                        burst.Size = 0.8f;
                                        burst.Color = {0.96f, 0.96f, 0.94f, 0.9f};
                                        burst.Drag = 2.5f;
                                        burst.Gravity = {0.0f, 0.6f, 0.0f};
                                        burst.Seed = 7;
                                        // The manager plays it once it stands at its place.
                                        burst.PlayOnEnable = false;
                                      }};
  return cloud;
}

} // namespace game
