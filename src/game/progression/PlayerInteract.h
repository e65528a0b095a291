#pragma once
// An interaction volume of the base: a trigger that acts when the farmer (tag "Player") comes in,
// stays and leaves, by four switches set per volume:
//   OnEnter  fires OnPlayerInteract on entering;   OnExit fires OnPlayerInteractEnd on leaving;
//   OnHold   the farmer must stay 0.5 s first;     OnStay fires OnPlayerInteract every 0.125 s.
// Hold alone fires OnPlayerInteractHold once per visit, walking or not. Hold with stay waits for
// the farmer to stand still (measured speed at most 0.1) for 0.5 s, then repeats. FillImage shows
// the hold's progress, full at 0.5 s. Leaving clears every timer and the fill.
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace game {

class PlayerInteract : public engine::Component {
public:
  // Seconds of staying before a hold completes.
  static constexpr float HoldSeconds = 0.5f;
  // Seconds between repeated actions.
  static constexpr float RepeatSeconds = 0.125f;
  // Measured speed (units per second) above which the farmer counts as walking.
  static constexpr float WalkingSpeed = 0.1f;

  bool OnEnter = false;
  bool OnExit = false;
  bool OnHold = false;
  bool OnStay = false;
  engine::Event<> OnPlayerInteract;
  engine::Event<> OnPlayerInteractEnd;
  engine::Event<> OnPlayerInteractHold;
  engine::Ref<engine::Image> FillImage;

  float stayTimer = 0.0f;
  float invokeTimer = 0.0f;
  // The hold action fired during this visit.
  bool stayInteract = false;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

private:
  void SetFill(float amount);
  void Repeat(float dt);
  static float MeasuredSpeed(engine::Collider& farmer);
};

} // namespace game
