/*
 * Adds up the physics time the farmer spends inside a trigger and raises the volume's events from
 * it. stayTimer measures the hold and invokeTimer paces the repeats, and leaving resets both, so a
 * new visit starts from zero.
 */
#include "game/progression/PlayerInteract.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/time/FrameTime.h"
#include "game/progression/PlayerController.h"

#include <algorithm>

namespace game {

namespace {

// Step times are sums of single-precision 0.02 s: 25 of them must count as 0.5 s.
constexpr float Slack = 1e-5f;

} // namespace

void PlayerInteract::Start() { SetFill(0.0f); }

void PlayerInteract::SetFill(float amount) {
  if (auto* fill = FillImage.Get()) fill->FillAmount = std::clamp(amount, 0.0f, 1.0f);
}

// A collider without a PlayerController counts as standing still.
float PlayerInteract::MeasuredSpeed(engine::Collider& farmer) {
  const auto* player = farmer.Object().GetComponent<PlayerController>();
  return player ? player->_currentVelocity : 0.0f;
}

void PlayerInteract::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (OnEnter) OnPlayerInteract.Invoke();
}

void PlayerInteract::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (OnExit) OnPlayerInteractEnd.Invoke();
  stayInteract = false;
  stayTimer = 0.0f;
  invokeTimer = 0.0f;
  SetFill(0.0f);
}

// The timer restarts from zero and drops the overshoot, so with 0.02 s steps an action comes every
// 7th call, at 0.14 s.
void PlayerInteract::Repeat(float dt) {
  invokeTimer += dt;
  if (invokeTimer >= RepeatSeconds - Slack) {
    OnPlayerInteract.Invoke();
    invokeTimer = 0.0f;
  }
}

void PlayerInteract::OnTriggerStay(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  const float dt = static_cast<float>(Services().Time().FixedDeltaTime);
  if (!OnHold) {
    if (OnStay) Repeat(dt);
    return;
  }
  if (!OnStay) {
    if (stayInteract) return;
    stayTimer += dt;
    // The factor 2 is 1 / HoldSeconds, so the two must change together: 0.25 s shows half.
    SetFill(2.0f * stayTimer);
    if (stayTimer >= HoldSeconds - Slack) {
      stayInteract = true;
      OnPlayerInteractHold.Invoke();
      SetFill(0.0f);
    }
    return;
  }
  // One step of walking discards the whole hold, not just the repeat.
  if (MeasuredSpeed(other) > WalkingSpeed) {
    stayTimer = 0.0f;
    invokeTimer = 0.0f;
    SetFill(0.0f);
    return;
  }
  stayTimer += dt;
  SetFill(2.0f * stayTimer);
  // The step that completes the hold already counts toward the first repeat.
  if (stayTimer >= HoldSeconds - Slack) Repeat(dt);
}

} // namespace game
