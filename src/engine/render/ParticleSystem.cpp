#include "engine/render/ParticleSystem.h"

#include "engine/scene/RenderRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/time/FrameTime.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

float ParticleSystem::NextRandom() {
  // xorshift32: same sequence on every platform and standard library.
  _random ^= _random << 13;
  _random ^= _random >> 17;
  _random ^= _random << 5;
  // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
  return static_cast<float>(_random >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Play() {
  // Xorshift never leaves a state of 0, so seed 0 is replaced and gives the same burst as seed 1.
  _random = Seed != 0 ? Seed : 1;
  const int count = std::max(Count, 0);
  _particles.clear();
  _particles.reserve(static_cast<size_t>(count));
  const glm::vec3 origin = Object().Position();
  for (int i = 0; i < count; ++i) {
    // Uniform over the sphere of directions.
    const float z = NextRandom() * 2.0f - 1.0f;
    const float angle = NextRandom() * 2.0f * std::numbers::pi_v<float>;
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const glm::vec3 direction{ring * std::cos(angle), z, ring * std::sin(angle)};
    Particle p;
    p.Position = origin;
    p.Velocity = direction * (Speed * (0.5f + 0.5f * NextRandom()));
    // The floor keeps Age / Lifetime defined when Lifetime is 0.
    p.Lifetime = std::max(Lifetime * (1.0f - std::clamp(LifetimeVariance, 0.0f, 1.0f) * NextRandom()), 1e-4f);
    p.Size = Size;
    _particles.push_back(p);
  }
}

void ParticleSystem::Stop() { _particles.clear(); }

void ParticleSystem::Simulate(float seconds) {
  if (_particles.empty() || seconds <= 0.0f) return;
  // Drag 0.5 over 0.1 s keeps 0.95 of the velocity; the floor at 0 stops a long step from
  // reversing it.
  const float keep = std::max(0.0f, 1.0f - Drag * seconds);
  for (size_t i = 0; i < _particles.size();) {
    Particle& p = _particles[i];
    p.Age += seconds;
    if (p.Age >= p.Lifetime) {
      // Order does not matter for soft round puffs; swapping keeps this free of shifting.
      p = _particles.back();
      _particles.pop_back();
      // i stays put: the particle moved here from the back has not been advanced yet.
      continue;
    }
    p.Velocity = p.Velocity * keep + Gravity * seconds;
    p.Position += p.Velocity * seconds;
    ++i;
  }
}

glm::vec4 ParticleSystem::ColorOf(const Particle& particle) const {
  const float life = std::clamp(particle.Age / particle.Lifetime, 0.0f, 1.0f);
  return {glm::vec3(Color), Color.a * (1.0f - life)};
}

float ParticleSystem::SizeOf(const Particle& particle) const {
  const float life = std::clamp(particle.Age / particle.Lifetime, 0.0f, 1.0f);
  return particle.Size * (0.5f + 0.5f * life);
}

void ParticleSystem::OnEnable() {
  Services().RenderRegistry().Particles.Add(this);
  if (PlayOnEnable) Play();
}

void ParticleSystem::OnDisable() {
  Services().RenderRegistry().Particles.Remove(this);
  // A pooled burst that comes back must not reappear mid-flight.
  Stop();
}

void ParticleSystem::Update() { Simulate(static_cast<float>(Services().Time().DeltaTime)); }

} // namespace engine
