/*
 * Keeps a component's stored settings and its Box2D body in step. Setters store their value and,
 * while a body exists, pass it on; enabling makes a body from the stored values, and disabling
 * reads the motion back into them. Colliders change hands on both occasions, leaving one body
 * before they join the next, and the mass is worked out once they are attached.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/SceneObject.h"

#include <cassert>
#include <vector>

namespace engine {

namespace {

b2BodyType Box2dType(RigidbodyType type) {
  switch (type) {
  case RigidbodyType::Dynamic:
    return b2_dynamicBody;
  case RigidbodyType::Kinematic:
    return b2_kinematicBody;
  case RigidbodyType::Static:
    return b2_staticBody;
  }
  return b2_dynamicBody;
}

} // namespace

void Rigidbody::CollectCarried(SceneObject& object, bool isRoot, std::vector<Collider*>& out) {
  // The root is exempt because it holds the Rigidbody being enabled; without that the walk would
  // end at once. Any other Rigidbody cuts off its whole subtree.
  if (!isRoot && object.GetComponent<Rigidbody>() != nullptr) return;
  for (const auto& component : object.Components())
    if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->_wantsWorld) out.push_back(c);
  for (SceneObject* child : object.Children()) CollectCarried(*child, false, out);
}

b2Body* Rigidbody::Body() const { return _link ? _link->Body : nullptr; }

void Rigidbody::OnEnable() {
  assert(_link == nullptr);
  _world = PhysicsWorld::ForScene(Object().OwnerScene());
  assert(_world && "a Rigidbody needs a physics world for its scene");
  // With asserts compiled out, the component stays out of the world and its setters only store.
  if (_world == nullptr) return;
  _link = &_world->_impl->AddBody(Object(), Box2dType(_type), this);
  b2Body& body = *_link->Body;
  body.SetFixedRotation(_freezeRotation);
  body.SetLinearDamping(_linearDamping);
  body.SetAngularDamping(_angularDamping);
  body.SetLinearVelocity({_velocity.x, _velocity.z});
  body.SetAngularVelocity(-glm::radians(_angularVelocity));
  // Colliders that joined before this body (on a fixed body, or on a body further up) move over.
  std::vector<Collider*> carried;
  CollectCarried(Object(), true, carried);
  for (Collider* c : carried) {
    c->Leave();
    c->Join();
  }
  // Comes after the joins, since the inertia is scaled from the shapes now attached.
  UpdateMass();
}

void Rigidbody::OnDisable() {
  if (_link == nullptr) return;
  // Keep what the body was doing, should it come back.
  _velocity = Velocity();
  _angularVelocity = AngularVelocity();
  // A copy, because the list is walked again after the link is removed.
  std::vector<Collider*> carried = _link->Colliders;
  for (Collider* c : carried) c->Leave();
  _world->_impl->RemoveBody(*_link);
  // Cleared before the colliders rejoin, so this component no longer counts as in the world.
  _link = nullptr;
  // Colliders still enabled fall to the next body up, or to fixed bodies of their own.
  for (Collider* c : carried)
    if (c->_wantsWorld && c->IsActiveAndEnabled()) c->Join();
  _world = nullptr;
}

void Rigidbody::SetType(RigidbodyType type) {
  _type = type;
  if (b2Body* body = Body()) {
    body->SetType(Box2dType(type));
    // Box2D recomputes mass from shape densities when the type changes, so ours must be set again.
    UpdateMass();
  }
}

glm::vec3 Rigidbody::Velocity() const {
  // Contacts and damping change the body's velocity, so the stored value counts only while there
  // is no body.
  if (const b2Body* body = Body()) {
    const b2Vec2 v = body->GetLinearVelocity();
    return {v.x, 0.0f, v.y};
  }
  return {_velocity.x, 0.0f, _velocity.z};
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
  _velocity = {velocity.x, 0.0f, velocity.z};
  if (b2Body* body = Body()) body->SetLinearVelocity({velocity.x, velocity.z});
}

float Rigidbody::AngularVelocity() const {
  if (const b2Body* body = Body()) return -glm::degrees(body->GetAngularVelocity());
  return _angularVelocity;
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
  _angularVelocity = degreesPerSecond;
  // Yaw and Box2D's angle run opposite ways: 90 degrees per second goes in as about −1.571 radians
  // per second.
  if (b2Body* body = Body()) body->SetAngularVelocity(-glm::radians(degreesPerSecond));
}

void Rigidbody::SetLinearDamping(float damping) {
  assert(damping >= 0.0f);
  _linearDamping = damping;
  if (b2Body* body = Body()) body->SetLinearDamping(damping);
}

void Rigidbody::SetAngularDamping(float damping) {
  assert(damping >= 0.0f);
  _angularDamping = damping;
  if (b2Body* body = Body()) body->SetAngularDamping(damping);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  _freezeRotation = freeze;
  if (b2Body* body = Body()) body->SetFixedRotation(freeze);
}

void Rigidbody::SetMass(float mass) {
  assert(mass > 0.0f && "a body has a positive mass");
  _mass = mass;
  UpdateMass();
}

void Rigidbody::UpdateMass() {
  b2Body* body = Body();
  // Box2D gives mass to dynamic bodies only; for the others _mass waits until SetType makes them
  // dynamic.
  if (body == nullptr || body->GetType() != b2_dynamicBody) return;
  // Starts again from the current shapes, not from the mass set by an earlier call.
  body->ResetMassData();
  b2MassData data;
  body->GetMassData(&data);
  // Box2D spreads the mass by the shapes' areas (triggers have none); the total is ours.
  const float scale = data.mass > 0.0f ? _mass / data.mass : 0.0f;
  data.mass = _mass;
  // Inertia grows in proportion to mass: shapes weighing 4 with inertia 2, under a _mass of 10,
  // give a scale of 2.5 and inertia 5. Without any weighing shape the scale is 0, which avoids a
  // division by zero.
  data.I *= scale;
  body->SetMassData(&data);
}

} // namespace engine
