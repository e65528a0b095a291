/*
 * Remembers the player's body between the trigger's enter and exit, and hands it to the machine
 * each time the interval has passed.
 */
#include "game/production/DepositZone.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/time/FrameTime.h"
#include "game/production/MachineBehaviour.h"

namespace game {

void DepositZone::Update() {
  if (!_player || !Machine) return;
  _invokeTimer += static_cast<float>(Services().Time().DeltaTime);
  if (_invokeTimer < RepeatSeconds) return;
  // The excess is dropped, so a 0.5 s frame makes one deposit, not four.
  _invokeTimer = 0.0f;
  Machine->DepositResource(_player.Get());
}

void DepositZone::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  _player = other.Object().SelfRef();
  _invokeTimer = 0.0f;
}

void DepositZone::OnTriggerExit(engine::Collider& other) {
  // Only the remembered body's exit ends the feeding.
  if (other.CompareTag("Player") && _player == &other.Object()) _player = nullptr;
}

} // namespace game
