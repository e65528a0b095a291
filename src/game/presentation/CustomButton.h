#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiPointerHandler.h"

namespace game {

// Swaps a normal and a pressed look while the finger is down.
class CustomButton : public engine::Component, public engine::UiPointerHandler {
public:
  engine::Ref<engine::SceneObject> NormalButton;
  engine::Ref<engine::SceneObject> PressedButton;
  void OnPointerDown(const engine::PointerEvent&) override;
  void OnPointerUp(const engine::PointerEvent&) override;
  void Pressed();
};

} // namespace game
