#pragma once
// A burst of round billboard particles (clouds, dust, sparkles). Play() throws Count particles
// out of the object's position in random directions; each flies at up to Speed, slows with Drag,
// falls with Gravity, grows from half to full Size and fades out over its life. The burst is
// simulated in world space during the update step, in game time, and drawn by the renderer.
// Random numbers come from Seed: the same seed gives the same burst on every run.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

struct Particle {
  glm::vec3 Position{0.0f};
  glm::vec3 Velocity{0.0f};
  float Age = 0.0f;      // seconds
  float Lifetime = 1.0f; // seconds
  float Size = 1.0f;     // metres across, at full growth
};

class ParticleSystem : public Component {
public:
  int Count = 20;
  // Seconds; each particle lives between (1 - LifetimeVariance) and 1 times this.
  float Lifetime = 1.0f;
  float LifetimeVariance = 0.3f;
  // Metres per second at the start; each particle gets between half and all of it.
  float Speed = 2.0f;
  // Metres across.
  float Size = 0.5f;
  glm::vec4 Color{1.0f};
  // Share of the speed lost per second.
  float Drag = 0.0f;
  // Metres per second squared, world space.
  glm::vec3 Gravity{0.0f};
  uint32_t Seed = 1;
  bool PlayOnEnable = false;

  // Starts a new burst, replacing what is still in the air.
  void Play();
  // Ends the burst at once: every particle goes.
  void Stop();
  // True from Play() until the last particle of the burst has died.
  bool IsPlaying() const { return !_particles.empty(); }

  // Advances the burst by seconds of game time (the update step calls it).
  void Simulate(float seconds);

  std::span<const Particle> Particles() const { return _particles; }
  // Colour and growth of a particle at its age.
  glm::vec4 ColorOf(const Particle& particle) const;
  float SizeOf(const Particle& particle) const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

private:
  float NextRandom();

  std::vector<Particle> _particles;
  uint32_t _random = 1;
};

} // namespace engine
