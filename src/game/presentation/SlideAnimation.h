#pragma once
#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

// Finds the animator of its object at start.
class SlideAnimation : public engine::Component {
public:
  engine::Animator* anim = nullptr;
  void Start() override { anim = Object().GetComponent<engine::Animator>(); }
};

} // namespace game
