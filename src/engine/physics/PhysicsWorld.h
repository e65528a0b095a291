#pragma once
// The physics of one scene, on Box2D in the ground plane: world x and z are Box2D's x and y, and
// a turn about world up (yaw) is a Box2D angle of −yaw. Heights are the objects' own; the
// physics neither reads nor writes them.
//
// Step(dt), once per fixed step (0.02 s of game time, so 0.02 s × the time scale of real time):
//  1. objects moved by hand since the last step (position or yaw) carry their bodies along;
//  2. Box2D steps;
//  3. bodies that moved write their position and yaw back to their objects;
//  4. trigger notices go out: enter, stay, leave (see Collider).
// Nothing is created, moved or destroyed inside a Box2D callback: contacts are gathered during
// the step and notices sent after it, so a notice may destroy or deactivate anything.
//
// Rigidbody, Collider and HitchJoint components find their scene's world with ForScene when they
// are enabled; it is the physics slot of the scene's services record. A world made for a scene
// must be in that record before its physics components are enabled; when it goes before them,
// their bodies are simply gone.
#include <cstddef>
#include <memory>

namespace engine {

class Scene;

class PhysicsWorld {
public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world serving that scene (its services record's), or null when none was made for it.
  static PhysicsWorld* ForScene(const Scene& scene);

  // Advances by dt seconds of game time (dt ≥ 0).
  void Step(float dt);

  // Bodies in the world: one per enabled Rigidbody, one per object whose colliders have none.
  size_t BodyCount() const;
  // Object pairs overlapping through a trigger as of the last step.
  size_t TriggerPairCount() const;

  struct Impl;

private:
  friend class Rigidbody;
  friend class Collider;
  friend class HitchJoint;
  std::unique_ptr<Impl> _impl;
};

} // namespace engine
