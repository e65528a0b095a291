/*
 * Adds a turn scaled by frame time while the animator's flag is set; otherwise the object keeps
 * the angle it stopped at.
 */
#include "game/production/WorkingSpin.h"

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/time/FrameTime.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

void WorkingSpin::Update() {
  if (!Controller || !Controller->GetBool("IsWorking")) return;
  const float angle = glm::radians(DegreesPerSecond * static_cast<float>(Services().Time().DeltaTime));
  // Multiplying on the left turns about the parent's axis; normalising keeps rounding errors from
  // building up.
  Object().LocalRotation = glm::normalize(glm::angleAxis(angle, Axis) * Object().LocalRotation);
}

} // namespace game
