/*
 * Creates and destroys the Box2D joint between two bodies. OnEnable enters the component in the
 * world's Joints list, and the world calls TryConnect for each entry before stepping, so a hitch
 * whose bodies are not ready is tried again. Each setter stores its value and remakes the joint,
 * measuring anchors and angles from where the bodies stand then.
 */
#include "engine/physics/HitchJoint.h"

#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
b2Vec2 WorldPoint(const SceneObject& object, glm::vec3 local) {
  return ToBox2d(Ground(glm::vec3(object.LocalToWorld() * glm::vec4(local.x, 0.0f, local.z, 1.0f))));
}
} // namespace

void HitchJoint::OnEnable() {
  _world = PhysicsWorld::ForScene(Object().OwnerScene());
  assert(_world && "a HitchJoint needs a physics world for its scene");
  if (_world == nullptr) return;
  _world->_impl->Joints.push_back(this);
  TryConnect();
}

void HitchJoint::OnDisable() {
  // The world nulls this pointer if it goes first, taking the joint and the list with it.
  if (_world == nullptr) return;
  Disconnect();
  std::erase(_world->_impl->Joints, this);
  _world = nullptr;
}

void HitchJoint::TryConnect() {
  if (_joint != nullptr || _world == nullptr) return;
  Rigidbody* self = Object().GetComponent<Rigidbody>();
  Rigidbody* other = _connected.Get();
  if (self == nullptr || other == nullptr || self == other || !self->IsInWorld() || !other->IsInWorld()) return;
  b2Body* selfBody = self->Body();
  b2Body* otherBody = other->Body();
  // Found through the world because the object's scale counts in the anchor while a Box2D body has
  // none: anchor z 2 at scale 3 lies 6 from the object's origin.
  const b2Vec2 anchor = WorldPoint(Object(), _anchor);
  const b2Vec2 connectedAnchor = _connectedAnchor ? WorldPoint(other->Object(), *_connectedAnchor) : anchor;
  b2World& world = _world->_impl->World;
  assert(!world.IsLocked() && "joints are made outside the physics step");
  if (_kind == HitchKind::Revolute) {
    b2RevoluteJointDef def;
    def.bodyA = otherBody;
    def.bodyB = selfBody;
    def.localAnchorA = otherBody->GetLocalPoint(connectedAnchor);
    def.localAnchorB = selfBody->GetLocalPoint(anchor);
    // The present angle between the bodies counts as zero: 0.75 against 0.5 stores 0.25.
    def.referenceAngle = selfBody->GetAngle() - otherBody->GetAngle();
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    _joint = world.CreateJoint(&def);
  } else {
    b2DistanceJointDef def;
    def.Initialize(otherBody, selfBody, connectedAnchor, anchor);
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    _joint = world.CreateJoint(&def);
  }
}

void HitchJoint::Disconnect() {
  // Already null if Box2D dropped the joint along with a body, so it is not destroyed twice.
  if (_joint == nullptr || _world == nullptr) return;
  _world->_impl->World.DestroyJoint(_joint);
  _joint = nullptr;
}

void HitchJoint::Remake() {
  Disconnect();
  TryConnect();
}

void HitchJoint::SetKind(HitchKind kind) {
  _kind = kind;
  Remake();
}

void HitchJoint::SetConnectedBody(Rigidbody* body) {
  _connected = RefOf(body);
  Remake();
}

void HitchJoint::SetAnchor(glm::vec3 anchor) {
  _anchor = anchor;
  Remake();
}

void HitchJoint::SetConnectedAnchor(std::optional<glm::vec3> anchor) {
  _connectedAnchor = anchor;
  Remake();
}

} // namespace engine
