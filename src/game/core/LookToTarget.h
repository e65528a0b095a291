#pragma once
// Keeps a label or world-space canvas turned, after every other per-frame step: to the viewer
// (Camera: its readable face, local +z, points back along the main camera's view, upright as the
// camera is) or toward Target (its +z points at it).
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

class LookToTarget : public engine::Component {
public:
  enum class Type { Camera = 0, Target = 1 };

  Type LookType = Type::Camera;
  engine::Ref<engine::SceneObject> Target;

  void LateUpdate() override;
};

} // namespace game
