#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/Collider.h"
#include "engine/physics/HitchJoint.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr int VelocityIterations = 8;
constexpr int PositionIterations = 3;

// Box2D keeps user data as an integer wide enough for a pointer.
Collider* ColliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider*>(fixture->GetUserData().pointer); // NOLINT(performance-no-int-to-ptr)
}

glm::quat YawRotation(float yaw) { return glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)); }

// Turns the object about world up by deltaYaw, keeping any tilt it has.
void TurnObject(SceneObject& object, float deltaYaw) {
  const glm::quat world = YawRotation(deltaYaw) * object.Rotation();
  const SceneObject* parent = object.Parent();
  object.LocalRotation = glm::normalize(parent ? glm::inverse(parent->Rotation()) * world : world);
}

} // namespace

float YawOf(const glm::quat& rotation) {
  const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  return std::atan2(forward.x, forward.z);
}

PhysicsWorld::Impl::Impl(Scene& scene) : OwnerScene(&scene) {
  World.SetContactListener(this);
  World.SetDestructionListener(this);
  // Room for a busy scene's contacts from the start; beyond it they grow once, to the busiest step.
  Overlaps.reserve(64);
  Pairs.reserve(32);
  Notices.reserve(128);
}

BodyLink& PhysicsWorld::Impl::AddBody(SceneObject& object, b2BodyType type, Rigidbody* owner) {
  assert(!World.IsLocked() && "bodies join outside the physics step");
  auto link = std::make_unique<BodyLink>();
  link->Object = &object;
  link->Owner = owner;
  link->ObjectPosition = Ground(object.Position());
  link->ObjectYaw = YawOf(object.Rotation());
  b2BodyDef def;
  def.type = type;
  def.position = ToBox2d(link->ObjectPosition);
  def.angle = -link->ObjectYaw;
  def.userData.pointer = reinterpret_cast<uintptr_t>(link.get());
  link->Body = World.CreateBody(&def);
  link->BodyPosition = link->Body->GetPosition();
  link->BodyAngle = link->Body->GetAngle();
  link->Index = Bodies.size();
  Bodies.push_back(std::move(link));
  return *Bodies.back();
}

void PhysicsWorld::Impl::RemoveBody(BodyLink& link) {
  assert(!World.IsLocked() && "bodies leave outside the physics step");
  assert(link.Colliders.empty() && "colliders leave their body before it goes");
  // Joints on the body go with it; SayGoodbye tells their components.
  World.DestroyBody(link.Body);
  const size_t index = link.Index;
  assert(index < Bodies.size() && Bodies[index].get() == &link);
  if (index + 1 != Bodies.size()) {
    std::swap(Bodies[index], Bodies.back());
    Bodies[index]->Index = index;
  }
  Bodies.pop_back();
}

void PhysicsWorld::Impl::ReleaseAll() {
  for (auto& link : Bodies) {
    for (Collider* c : link->Colliders) {
      c->_link = nullptr;
      c->_ownLink = nullptr;
      c->_fixture = nullptr;
      c->_world = nullptr;
    }
    if (link->Owner) {
      link->Owner->_link = nullptr;
      link->Owner->_world = nullptr;
    }
  }
  for (HitchJoint* j : Joints) {
    j->_joint = nullptr;
    j->_world = nullptr;
  }
  Joints.clear();
  Notices.clear();
  Pairs.clear();
  Overlaps.clear();
}

void PhysicsWorld::Impl::ReadHandMoves() {
  for (auto& link : Bodies) {
    const glm::vec2 position = Ground(link->Object->Position());
    const float yaw = YawOf(link->Object->Rotation());
    if (position == link->ObjectPosition && yaw == link->ObjectYaw) continue;
    link->ObjectPosition = position;
    link->ObjectYaw = yaw;
    link->Body->SetTransform(ToBox2d(position), -yaw);
    // A sleeping body would not meet what it was moved onto.
    link->Body->SetAwake(true);
    link->BodyPosition = link->Body->GetPosition();
    link->BodyAngle = link->Body->GetAngle();
  }
  for (HitchJoint* j : Joints) j->TryConnect();
}

void PhysicsWorld::Impl::WriteBack() {
  for (auto& link : Bodies) {
    b2Body& body = *link->Body;
    if (body.GetType() == b2_staticBody || !body.IsAwake()) continue;
    const b2Vec2 position = body.GetPosition();
    const float angle = body.GetAngle();
    if (position == link->BodyPosition && angle == link->BodyAngle) continue;
    SceneObject& object = *link->Object;
    if (position != link->BodyPosition) object.SetPosition({position.x, object.Position().y, position.y});
    if (angle != link->BodyAngle) TurnObject(object, link->BodyAngle - angle);
    link->BodyPosition = position;
    link->BodyAngle = angle;
    // What the object reads back, rounding and all, so it is not taken for a move by hand.
    link->ObjectPosition = Ground(object.Position());
    link->ObjectYaw = YawOf(object.Rotation());
  }
}

void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
  b2Fixture* a = contact->GetFixtureA();
  b2Fixture* b = contact->GetFixtureB();
  if (!a->IsSensor() && !b->IsSensor()) return;
  Overlaps.push_back({ColliderOf(a), ColliderOf(b)});
}

void PhysicsWorld::Impl::EndContact(b2Contact* contact) {
  // Also called outside the step, when a fixture of a touching contact is destroyed.
  Collider* a = ColliderOf(contact->GetFixtureA());
  Collider* b = ColliderOf(contact->GetFixtureB());
  const auto it = std::find_if(Overlaps.begin(), Overlaps.end(),
                               [a, b](const Overlap& o) { return (o.A == a && o.B == b) || (o.A == b && o.B == a); });
  if (it == Overlaps.end()) return;
  *it = Overlaps.back();
  Overlaps.pop_back();
}

void PhysicsWorld::Impl::SayGoodbye(b2Joint* joint) {
  auto* hitch = reinterpret_cast<HitchJoint*>(joint->GetUserData().pointer); // NOLINT(performance-no-int-to-ptr)
  if (hitch != nullptr) hitch->_joint = nullptr;
}

void PhysicsWorld::Impl::SayGoodbye(b2Fixture* fixture) {
  if (Collider* c = ColliderOf(fixture)) c->_fixture = nullptr;
}

void PhysicsWorld::Impl::UpdatePairs() {
  for (TriggerPair& pair : Pairs) pair.Seen = false;
  for (const Overlap& overlap : Overlaps) {
    Collider* ca = overlap.A;
    Collider* cb = overlap.B;
    SceneObject* a = &ca->Object();
    SceneObject* b = &cb->Object();
    if (a == b) continue;
    // Sides keep the order the pair first met in, never the order of addresses, so runs repeat.
    auto it = std::find_if(Pairs.begin(), Pairs.end(), [a, b](const TriggerPair& p) {
      return (p.A.get() == a && p.B.get() == b) || (p.A.get() == b && p.B.get() == a);
    });
    if (it != Pairs.end() && it->A.get() != a) {
      std::swap(a, b);
      std::swap(ca, cb);
    }
    if (it == Pairs.end()) {
      Pairs.push_back({a->shared_from_this(), b->shared_from_this(), nullptr, nullptr, false, false});
      it = Pairs.end() - 1;
    }
    if (it->Seen) continue;
    // The first overlapping collider of each side speaks for it this step.
    it->Seen = true;
    if (it->ColliderA.get() != ca) it->ColliderA = std::static_pointer_cast<Collider>(ca->shared_from_this());
    if (it->ColliderB.get() != cb) it->ColliderB = std::static_pointer_cast<Collider>(cb->shared_from_this());
  }

  Notices.clear();
  auto notify = [this](NoticeKind kind, const TriggerPair& pair) {
    Notices.push_back({kind, pair.A, pair.ColliderB});
    Notices.push_back({kind, pair.B, pair.ColliderA});
  };
  size_t kept = 0;
  for (size_t i = 0; i < Pairs.size(); ++i) {
    TriggerPair& pair = Pairs[i];
    if (!pair.Seen) {
      // A pair that formed and ended before any notice went out leaves no trace.
      if (pair.Entered) notify(NoticeKind::Exit, pair);
      continue;
    }
    if (!pair.Entered) {
      pair.Entered = true;
      notify(NoticeKind::Enter, pair);
    }
    notify(NoticeKind::Stay, pair);
    if (kept != i) Pairs[kept] = std::move(pair);
    ++kept;
  }
  Pairs.resize(kept);
}

void PhysicsWorld::Impl::Dispatch() {
  // By index: a notice may end pairs, whose leaves are reckoned after the next step.
  for (size_t n = 0; n < Notices.size(); ++n) {
    const Notice& notice = Notices[n];
    SceneObject& receiver = *notice.Receiver;
    Collider& other = *notice.Other;
    if (receiver.IsDestroyed() || !receiver.ActiveInHierarchy()) continue;
    // A collider gone during this round sends its leave after the next step, not a stay now.
    if (notice.Kind != NoticeKind::Exit && !other.IsInWorld()) continue;
    // Components added during the round wait for the next one.
    const size_t count = receiver.Components().size();
    for (size_t i = 0; i < count; ++i) {
      Component& c = *receiver.Components()[i];
      if (!c.IsActiveAndEnabled()) continue;
      switch (notice.Kind) {
      case NoticeKind::Enter:
        c.OnTriggerEnter(other);
        break;
      case NoticeKind::Stay:
        c.OnTriggerStay(other);
        break;
      case NoticeKind::Exit:
        c.OnTriggerExit(other);
        break;
      }
      if (receiver.IsDestroyed() || !receiver.ActiveInHierarchy()) break;
    }
  }
  Notices.clear();
}

PhysicsWorld::PhysicsWorld(Scene& scene) : _impl(std::make_unique<Impl>(scene)) {}

PhysicsWorld::~PhysicsWorld() { _impl->ReleaseAll(); }

PhysicsWorld* PhysicsWorld::ForScene(const Scene& scene) { return scene.Services().FindPhysics(); }

void PhysicsWorld::Step(float dt) {
  assert(dt >= 0.0f && "a step goes forward in time");
  Impl& impl = *_impl;
  assert(!impl.Stepping && "a trigger notice cannot step its own world");
  impl.Stepping = true;
  impl.ReadHandMoves();
  if (dt > 0.0f) impl.World.Step(dt, VelocityIterations, PositionIterations);
  impl.WriteBack();
  impl.UpdatePairs();
  impl.Dispatch();
  impl.Stepping = false;
}

size_t PhysicsWorld::BodyCount() const { return _impl->Bodies.size(); }
size_t PhysicsWorld::TriggerPairCount() const { return _impl->Pairs.size(); }

} // namespace engine
