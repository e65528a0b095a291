/*
 * Puts a collider's shape into the Box2D world and takes it out again. Join finds the body, works
 * out the shape's place on it and creates the fixture; Leave undoes this. While _link is set the
 * collider is in the world, and _ownLink is set only when the body was made for it alone. Changes
 * of trigger, offset or shape go through both, so they must come outside the physics step.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cassert>

namespace engine {

void Collider::OnEnable() {
  _wantsWorld = true;
  Join();
}

void Collider::OnDisable() {
  _wantsWorld = false;
  Leave();
}

void Collider::Join() {
  if (_link != nullptr || !_wantsWorld) return;
  _world = PhysicsWorld::ForScene(Object().OwnerScene());
  assert(_world && "a Collider needs a physics world for its scene");
  if (_world == nullptr) return;
  PhysicsWorld::Impl& impl = *_world->_impl;

  Rigidbody* carrier = nullptr;
  // The nearest body wins; one that is not in the world is passed over for the next parent's.
  for (SceneObject* o = &Object(); o != nullptr && carrier == nullptr; o = o->Parent())
    if (auto* body = o->GetComponent<Rigidbody>(); body && body->IsInWorld()) carrier = body;
  if (carrier != nullptr) {
    _link = carrier->_link;
  } else {
    _ownLink = &impl.AddBody(Object(), b2_staticBody, nullptr);
    _link = _ownLink;
  }

  // Placed where the object sits on the body now, scaled as the object is.
  const glm::mat4 toWorld = Object().LocalToWorld();
  const glm::vec2 scale(glm::length(glm::vec3(toWorld[0])), glm::length(glm::vec3(toWorld[2])));
  const glm::vec3 centre = glm::vec3(toWorld * glm::vec4(_offset.x, 0.0f, _offset.z, 1.0f));
  b2Body& body = *_link->Body;
  const b2Vec2 localCentre = body.GetLocalPoint(ToBox2d(Ground(centre)));
  // Box2D angles run opposite to yaw: object yaw 0.5 on a body at angle -0.2 gives -0.5 + 0.2 =
  // -0.3.
  const float localAngle = -YawOf(Object().Rotation()) - body.GetAngle();

  const Shape shape = LocalShape();
  b2CircleShape circle;
  b2PolygonShape box;
  b2FixtureDef def;
  if (shape.Circle) {
    // A circle stays round under uneven scale: radius 0.5 scaled by 2 and 1 becomes 1.
    circle.m_radius = shape.Radius * std::max(scale.x, scale.y);
    circle.m_p = localCentre;
    def.shape = &circle;
  } else {
    box.SetAsBox(shape.HalfExtents.x * scale.x, shape.HalfExtents.y * scale.y, localCentre, localAngle);
    def.shape = &box;
  }
  def.isSensor = _isTrigger;
  // Triggers weigh nothing; the Rigidbody sets the total of the rest.
  def.density = _isTrigger ? 0.0f : 1.0f;
  def.friction = _friction;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  _fixture = body.CreateFixture(&def);
  _link->Colliders.push_back(this);
  // Box2D reckons mass from densities as fixtures come and go, so the owner sets its total again.
  if (_link->Owner) _link->Owner->UpdateMass();
  WakeOverlapping(impl.World, *_fixture);
}

void Collider::WakeOverlapping(b2World& world, const b2Fixture& fixture) {
  // Box2D updates the contacts of awake bodies only, so a body at rest under a collider that
  // appears (a machine shown where the farmer stands) would never meet it.
  struct Waker final : b2QueryCallback {
    const b2Body* Self = nullptr;
    bool ReportFixture(b2Fixture* other) override {
      b2Body* body = other->GetBody();
      if (body != Self && body->GetType() != b2_staticBody && !body->IsAwake()) body->SetAwake(true);
      return true;
    }
  } waker;
  waker.Self = fixture.GetBody();
  const b2Shape& shape = *fixture.GetShape();
  for (int32 child = 0; child < shape.GetChildCount(); ++child) {
    b2AABB box;
    // Bounding boxes decide, so a body merely near the shape may wake too.
    shape.ComputeAABB(&box, waker.Self->GetTransform(), child);
    world.QueryAABB(&waker, box);
  }
}

void Collider::Leave() {
  // Also null once the world has released everything, when body and fixture must not be touched.
  if (_link == nullptr) return;
  // Touching contacts end here, and with them this collider's overlaps.
  if (_fixture != nullptr) _link->Body->DestroyFixture(_fixture);
  _fixture = nullptr;
  // Comes before RemoveBody, which asserts that no collider is left on the body.
  std::erase(_link->Colliders, this);
  if (_ownLink != nullptr) {
    _world->_impl->RemoveBody(*_ownLink);
    _ownLink = nullptr;
  } else if (_link->Owner != nullptr) {
    _link->Owner->UpdateMass();
  }
  _link = nullptr;
}

void Collider::Rebuild() {
  // Out of the world the setting is only stored; the next Join reads it.
  if (_link == nullptr) return;
  Leave();
  Join();
}

void Collider::SetIsTrigger(bool trigger) {
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  Rebuild();
}

void Collider::SetOffset(glm::vec3 offset) {
  _offset = offset;
  Rebuild();
}

void Collider::SetFriction(float friction) {
  _friction = friction;
  // Changed in place, so touching contacts and their overlaps live on.
  if (_fixture != nullptr) _fixture->SetFriction(friction);
}

bool Collider::CompareTag(std::string_view tag) const { return Object().Tag == tag; }

Rigidbody* Collider::AttachedRigidbody() const { return _link != nullptr ? _link->Owner : nullptr; }

} // namespace engine
