#pragma once
// A shape of its object in the ground plane, on the nearest enabled Rigidbody of its object or
// its parents, or else on a fixed body of its own. It is placed where its object sits relative to
// that body, plus Offset (in its object's local x and z), scaled by its object's world scale, at
// the moment it joins; a change of shape settings rebuilds it.
//
// Triggers. A trigger collider touches without pushing. While any collider of one object
// overlaps any collider of another and at least one of the two is a trigger, the two objects
// form a pair, and the components of each get, once per pair however many colliders overlap:
// OnTriggerEnter in the step the pair forms, OnTriggerStay in every step it lasts (that first
// step included, after the enter), OnTriggerExit in the step it ends. The Collider& they get is
// one of the other object's overlapping colliders; read its object's Tag (CompareTag) to tell
// who came. A collider that leaves the world (disabled, its object deactivated or destroyed)
// ends its pairs: the other side gets OnTriggerExit after the next step, with the collider
// already destroyed perhaps, its object and tag still readable. Components that are destroyed
// or disabled, or whose object is inactive, get no notices. As in Box2D, at least one of the two
// bodies must be dynamic for them to meet.
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <string_view>

class b2Fixture;
class b2World;

namespace engine {

struct BodyLink;
class Rigidbody;

class Collider : public Component {
public:
  bool IsTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);
  // In the object's local space; y is ignored.
  glm::vec3 Offset() const { return _offset; }
  void SetOffset(glm::vec3 offset);
  // Sliding friction against other solid colliders, 0 to 1.
  float Friction() const { return _friction; }
  void SetFriction(float friction);

  bool CompareTag(std::string_view tag) const;
  // The Rigidbody this collider moves with; null when it is fixed or out of the world.
  Rigidbody* AttachedRigidbody() const;
  bool IsInWorld() const { return _link != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

protected:
  // Rebuilds the shape if it is in the world: for subclasses whose settings change it.
  void Rebuild();

  // The shape in the object's local x–z plane, before offset and scale.
  struct Shape {
    bool Circle = false;
    glm::vec2 HalfExtents{0.5f}; // of a box
    float Radius = 0.5f;         // of a circle
  };
  virtual Shape LocalShape() const = 0;

private:
  friend class Rigidbody;
  friend class PhysicsWorld;
  friend struct PhysicsWorld::Impl;
  void Join();
  static void WakeOverlapping(b2World& world, const b2Fixture& fixture);
  void Leave();

  // Between OnEnable and OnDisable: a body may carry it.
  bool _wantsWorld = false;
  bool _isTrigger = false;
  glm::vec3 _offset{0.0f};
  float _friction = 0.2f;
  PhysicsWorld* _world = nullptr;
  BodyLink* _link = nullptr;
  // The body made for this collider alone when no Rigidbody carries it.
  BodyLink* _ownLink = nullptr;
  b2Fixture* _fixture = nullptr;
};

} // namespace engine
