/*
 * Polls the pointer each frame and turns a press and a release into a button click. A press stores
 * the element under it in lastUIElement and may hide the joystick; the release brings the joystick
 * back, lifts the button and compares the element now under the pointer with the stored one. Each
 * lookup raycasts afresh into the shared _raycastResults.
 */
#include "game/presentation/InWorldTapRelay.h"

#include "engine/input/Input.h"
#include "engine/scene/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/core/EX_GameManager.h"
#include "game/core/Utilities.h"

namespace game {

// The range check comes first because shifting a 32-bit one by a negative count, or by 32 and
// more, is undefined. OR-ing the bit in leaves the mask unchanged only when it was already set:
// layer 5 gives 0x20, which the default mask 0x20 holds, while layer 3 would turn the mask into
// 0x28.
bool InWorldTapRelay::OnInGameLayer(const engine::SceneObject& object) const {
  if (object.Layer < 0 || object.Layer > 31) return false;
  const uint32_t bit = 1u << object.Layer;
  return _inGameInteractablesUiLayer == (_inGameInteractablesUiLayer | bit);
}

void InWorldTapRelay::Update() {
  const engine::Input& input = Services().Input();
  auto* gm = EX_GameManager::Instance(Services());
  const bool relaying = gm && gm->isInBase && Services().Ui().IsEnabled();
  engine::PointerEvent e;
  e.Ui = &Services().Ui();
  e.Position = e.PressPosition = input.PointerPosition();
  if (relaying && input.GetPointerDown()) {
    engine::SceneObject* element = GetCurrentUIElement();
    lastUIElement = element ? element->SelfRef() : engine::Ref<engine::SceneObject>();
    // The button shows the finger, as the ones the dispatcher reaches do.
    if (auto* button = element ? element->GetComponent<engine::Button>() : nullptr) button->OnPointerDown(e);
    if (auto* stick = Joystick.Get(); stick && IsPointerOverUiElement()) {
      stick->SetActive(false);
      _joystickHiddenByRelay = true;
    }
  }
  if (!input.GetPointerUp()) return;
  // What a press hid or pressed comes back with the release even when the relay went off in
  // between (the input switched off, the farmer sent to a field).
  if (relaying || _joystickHiddenByRelay)
    if (auto* stick = Joystick.Get()) stick->SetActive(true);
  _joystickHiddenByRelay = false;
  // OnPointerUp has to come before the comparison below, which empties lastUIElement.
  if (auto* last = lastUIElement.Get())
    if (auto* button = last->GetComponent<engine::Button>()) button->OnPointerUp(e);
  if (relaying)
    CheckUIElementSameAsLastUIElement(GetCurrentUIElement());
  else
    lastUIElement = {};
}

bool InWorldTapRelay::IsPointerOverUiElement(const std::vector<engine::SceneObject*>& hits) const {
  for (const engine::SceneObject* hit : hits)
    if (OnInGameLayer(*hit)) return true;
  return false;
}

bool InWorldTapRelay::IsPointerOverUiElement() {
  const auto* hits = GetEventSystemRaycastResults();
  return hits && IsPointerOverUiElement(*hits);
}

const std::vector<engine::SceneObject*>* InWorldTapRelay::GetEventSystemRaycastResults() {
  engine::UiSystem& ui = Services().Ui();
  if (!ui.IsEnabled()) return nullptr;
  ui.RaycastAll(Services().Input().PointerPosition(), _raycastResults);
  return &_raycastResults;
}

engine::SceneObject* InWorldTapRelay::GetCurrentUIElement() {
  const auto* hits = GetEventSystemRaycastResults();
  if (!hits) return nullptr;
  // Hits on other layers are skipped, so one lying on top does not hide an in-world widget.
  for (engine::SceneObject* hit : *hits)
    if (OnInGameLayer(*hit)) return hit;
  return nullptr;
}

void InWorldTapRelay::CheckUIElementSameAsLastUIElement(engine::SceneObject* uiElement) {
  engine::SceneObject* last = lastUIElement.Get();
  if (!last) return;
  // Forgotten before Press, so a click handler finds no press pending.
  lastUIElement = {};
  if (uiElement != last) return;
  auto* button = uiElement->GetComponent<engine::Button>();
  if (!button || !button->IsInteractable()) return;
  if (Utilities::GetTopParent(*uiElement)->Tag == MainCanvasTag) return;
  button->Press();
}

} // namespace game
