#pragma once
// The spot in front of a machine where the farmer (the body tagged "Player") feeds it: while the
// farmer stays inside, one input unit goes in every 0.125 s.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class MachineBehaviour;

class DepositZone : public engine::Component {
public:
  static constexpr float RepeatSeconds = 0.125f;

  MachineBehaviour* Machine = nullptr;

  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

private:
  engine::Ref<engine::SceneObject> _player;
  float _invokeTimer = 0.0f;
};

} // namespace game
