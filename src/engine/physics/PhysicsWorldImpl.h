#pragma once
// The Box2D side of PhysicsWorld, shared by the physics module's own sources and no one else.
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <vector>

namespace engine {

class Collider;
class HitchJoint;
class Rigidbody;
class SceneObject;

// One Box2D body and the object it moves.
struct BodyLink {
  b2Body* Body = nullptr;
  SceneObject* Object = nullptr;
  // Null: the fixed body of an object whose colliders have no Rigidbody.
  Rigidbody* Owner = nullptr;
  std::vector<Collider*> Colliders;
  // The pose each side held after the last exchange: a difference on the object's side is a move
  // by hand, one on the body's side a move by the step.
  glm::vec2 ObjectPosition{0.0f};
  float ObjectYaw = 0.0f;
  b2Vec2 BodyPosition{0.0f, 0.0f};
  float BodyAngle = 0.0f;
  size_t Index = 0;
};

struct PhysicsWorld::Impl final : b2ContactListener, b2DestructionListener {
  explicit Impl(Scene& scene);

  BodyLink& AddBody(SceneObject& object, b2BodyType type, Rigidbody* owner);
  // Its colliders must have left it first.
  void RemoveBody(BodyLink& link);
  // Forgets every component's tie to this world, which is going away.
  void ReleaseAll();

  void ReadHandMoves();
  void WriteBack();
  void UpdatePairs();
  void Dispatch();

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture* fixture) override;

  Scene* OwnerScene;
  b2World World{b2Vec2(0.0f, 0.0f)};
  std::vector<std::unique_ptr<BodyLink>> Bodies;
  std::vector<HitchJoint*> Joints;

  // Collider pairs touching now with a trigger among them, as Box2D reports them.
  struct Overlap {
    Collider* A;
    Collider* B;
  };
  std::vector<Overlap> Overlaps;

  // Object pairs as of the last step. They hold their objects and one collider of each side, so a
  // leave can still name them after they are destroyed.
  struct TriggerPair {
    std::shared_ptr<SceneObject> A, B;
    std::shared_ptr<Collider> ColliderA, ColliderB;
    bool Entered = false;
    bool Seen = false;
  };
  std::vector<TriggerPair> Pairs;

  enum class NoticeKind { Enter, Stay, Exit };
  struct Notice {
    NoticeKind Kind;
    std::shared_ptr<SceneObject> Receiver;
    std::shared_ptr<Collider> Other;
  };
  std::vector<Notice> Notices;
  // Set from the Box2D step to the last notice: a step never runs inside another.
  bool Stepping = false;
};

// Yaw about world up of a rotation: the heading of its forward (+z) axis, +z toward +x positive.
float YawOf(const glm::quat& rotation);
inline b2Vec2 ToBox2d(glm::vec2 ground) { return {ground.x, ground.y}; }
inline glm::vec2 Ground(glm::vec3 world) { return {world.x, world.z}; }

} // namespace engine
