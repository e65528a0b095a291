#pragma once
// A body of its scene's PhysicsWorld, moving its object in the ground plane. It is in the world
// while enabled and its object active; colliders on its object and on children without a
// Rigidbody of their own shape it. Settings may change at any time outside a physics callback;
// a change while in the world applies at once.
//
// Units: world units, seconds, degrees. Velocities lie in the x–z plane: the y of a velocity read
// is 0 and the y of one set is ignored, as heights are the objects' own.
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <vector>

class b2Body;

namespace engine {

struct BodyLink;
class Collider;
class SceneObject;

enum class RigidbodyType {
  Dynamic,   // moved by velocity, pushed by contacts
  Kinematic, // moved by velocity only; pushes dynamic bodies, is never pushed
  Static,    // never moves but by hand
};

class Rigidbody : public Component {
public:
  RigidbodyType Type() const { return _type; }
  void SetType(RigidbodyType type);

  glm::vec3 Velocity() const;
  void SetVelocity(glm::vec3 velocity);
  // Degrees per second about world up, positive turning +z toward +x.
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  // Fraction of velocity lost per second, roughly: v' = v / (1 + dt · damping).
  float LinearDamping() const { return _linearDamping; }
  void SetLinearDamping(float damping);
  float AngularDamping() const { return _angularDamping; }
  void SetAngularDamping(float damping);
  // A body with frozen rotation turns only by hand.
  bool FreezeRotation() const { return _freezeRotation; }
  void SetFreezeRotation(bool freeze);
  // Mass of a dynamic body (> 0), spread as its colliders' shapes are; triggers weigh nothing.
  float Mass() const { return _mass; }
  void SetMass(float mass);

  bool IsInWorld() const { return _link != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

private:
  friend class Collider;
  friend class HitchJoint;
  friend class PhysicsWorld;
  friend struct PhysicsWorld::Impl;
  b2Body* Body() const;
  void UpdateMass();
  // The colliders that joined and that this body carries: its object's and its children's, down
  // to any child with a Rigidbody of its own.
  static void CollectCarried(SceneObject& object, bool isRoot, std::vector<Collider*>& out);

  RigidbodyType _type = RigidbodyType::Dynamic;
  // Kept while out of the world, so a body that joins starts moving as asked.
  glm::vec3 _velocity{0.0f};
  float _angularVelocity = 0.0f;
  float _linearDamping = 0.0f;
  float _angularDamping = 0.05f;
  bool _freezeRotation = false;
  float _mass = 1.0f;
  PhysicsWorld* _world = nullptr;
  BodyLink* _link = nullptr;
};

} // namespace engine
