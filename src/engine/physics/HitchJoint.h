#pragma once
// Ties its object's Rigidbody to another body at a hitch point, as a wagon to the harvester that
// pulls it. Revolute: the two anchor points stay together and the bodies turn freely about them.
// Distance: the anchors stay as far apart as when the joint was made, like a rigid drawbar.
//
// Anchors are points in each object's local x–z plane. With no connected anchor given, the
// connected anchor is wherever this object's anchor sits on the connected body when the joint is
// made. The joint is made before the first step at which both bodies are in the world, and made
// again whenever either comes back after leaving; a change of its settings remakes it.
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <glm/glm.hpp>

#include <optional>

class b2Joint;

namespace engine {

class Rigidbody;

enum class HitchKind { Revolute, Distance };

class HitchJoint : public Component {
public:
  HitchKind Kind() const { return _kind; }
  void SetKind(HitchKind kind);
  Rigidbody* ConnectedBody() const { return _connected.Get(); }
  void SetConnectedBody(Rigidbody* body);
  glm::vec3 Anchor() const { return _anchor; }
  void SetAnchor(glm::vec3 anchor);
  // Null: found when the joint is made.
  std::optional<glm::vec3> ConnectedAnchor() const { return _connectedAnchor; }
  void SetConnectedAnchor(std::optional<glm::vec3> anchor);

  bool IsConnected() const { return _joint != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

private:
  friend class PhysicsWorld;
  friend struct PhysicsWorld::Impl;
  void Remake();
  // Makes the joint if both bodies are in the world and it is not made yet.
  void TryConnect();
  void Disconnect();

  HitchKind _kind = HitchKind::Revolute;
  Ref<Rigidbody> _connected;
  glm::vec3 _anchor{0.0f};
  std::optional<glm::vec3> _connectedAnchor;
  PhysicsWorld* _world = nullptr;
  b2Joint* _joint = nullptr;
};

} // namespace engine
