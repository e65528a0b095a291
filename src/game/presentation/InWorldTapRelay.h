#pragma once
// The in-world tap relay. Buttons on the base's world-space widgets lie on InGameUiLayer, which
// the input dispatcher does not reach; the relay clicks them instead, only while the farmer is in
// the base and the interface's input is on: a press and a release on the same interactable
// button clicks it once, unless its top-most ancestor is tagged "MainCanvas". The walking
// joystick is hidden while a press that began on such a widget lasts.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <cstdint>
#include <vector>

namespace game {

class InWorldTapRelay : public engine::Component {
public:
  static constexpr int InGameUiLayer = 5;
  static constexpr const char* MainCanvasTag = "MainCanvas";

  engine::Ref<engine::SceneObject> Joystick;
  // Bit n set: layer n holds in-world interactable widgets.
  uint32_t _inGameInteractablesUiLayer = 1u << InGameUiLayer;
  // The in-world element under the finger when it went down, until it comes up.
  engine::Ref<engine::SceneObject> lastUIElement;

  void Update() override;
  // Whether some widget of the hits (or under the pointer) lies on a layer of the mask.
  bool IsPointerOverUiElement();
  bool IsPointerOverUiElement(const std::vector<engine::SceneObject*>& hits) const;
  // The widgets under the pointer, topmost first; null while the interface's input is off. The
  // list is reused by the next call.
  const std::vector<engine::SceneObject*>* GetEventSystemRaycastResults();
  // The topmost widget under the pointer on a layer of the mask, or null.
  engine::SceneObject* GetCurrentUIElement();
  // Clicks lastUIElement's button when uiElement is that same object and the rule allows it;
  // then forgets lastUIElement.
  void CheckUIElementSameAsLastUIElement(engine::SceneObject* uiElement);

private:
  bool OnInGameLayer(const engine::SceneObject& object) const;
  std::vector<engine::SceneObject*> _raycastResults;
  bool _joystickHiddenByRelay = false;
};

} // namespace game
