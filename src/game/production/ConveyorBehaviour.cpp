/*
 * Moves the slats along local z by the frame's elapsed time and finds the machine once, at start.
 */
#include "game/production/ConveyorBehaviour.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/time/FrameTime.h"
#include "game/production/MachineBehaviour.h"

#include <cmath>

namespace game {

void ConveyorBehaviour::Start() {
  // Begins at the parent and stops at the nearest machine.
  for (engine::SceneObject* o = Object().Parent(); o && !_machineBehaviour; o = o->Parent())
    _machineBehaviour = o->GetComponent<MachineBehaviour>();
}

void ConveyorBehaviour::Update() {
  if (_conveyorType != ConveyorType::Linear || Length <= 0.0f) return;
  const float step = ScrollPerSecond * static_cast<float>(Services().Time().DeltaTime);
  for (auto& slat : Slats) {
    engine::SceneObject* s = slat.Get();
    if (!s) continue;
    // The remainder keeps the overshoot, so spacing holds: with Length 4, 3.9 + 0.3 wraps to 0.2.
    s->LocalPosition.z = std::fmod(s->LocalPosition.z + step, Length);
  }
}

} // namespace game
