/*
 * Turns a held finger into a direction. Each Step refreshes the pixel radius, may start a hold,
 * and while one lasts recomputes the direction and moves the two images. A lifted finger or a
 * disabled interface ends the hold through Release, which zeroes the direction.
 */
#include "engine/ui/Joystick.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace engine {

glm::vec2 Joystick::DirectionFor(glm::vec2 offset, float radiusPixels) const {
  if (radiusPixels <= 0.0f) return glm::vec2(0.0f);
  // Screen y runs down, so it is negated: with radius 100, an offset of (30, -40) gives (0.3,
  // 0.4), length 0.5.
  glm::vec2 direction{offset.x / radiusPixels, -offset.y / radiusPixels};
  const float length = glm::length(direction);
  // Written as a negated >= so that a NaN length also yields zero.
  if (!(length >= DeadZone) || length == 0.0f) return glm::vec2(0.0f);
  return length > 1.0f ? direction / length : direction;
}

void Joystick::OnEnable() {
  for (Image* part : {Background.Get(), Handle.Get()})
    if (part) part->RaycastTarget = false;
  if (HideWhenReleased && !_held) ShowParts(false);
  Services().Ui().Register(*this);
}

void Joystick::OnDisable() {
  _held = false;
  _direction = glm::vec2(0.0f);
  Services().Ui().Unregister(*this);
}

void Joystick::ShowParts(bool shown) {
  // An image on the joystick's own object is left alone, because hiding deactivates the whole
  // object and would take the joystick with it.
  for (Image* part : {Background.Get(), Handle.Get()})
    if (part && &part->Object() != &Object()) part->Object().SetActive(shown);
}

void Joystick::Release() {
  const bool was = _held;
  _held = false;
  _direction = glm::vec2(0.0f);
  // Release runs on every step while the interface is disabled, so the parts are hidden only when
  // a hold really ends.
  if (was && HideWhenReleased) ShowParts(false);
}

void Joystick::Step(UiSystem& ui, const Input& input) {
  _radiusPixels = Radius * ui.PixelsPerUnit(Object());
  if (!ui.IsEnabled()) {
    Release();
    return;
  }
  if (!_held && input.GetPointerDown() && !ui.PressLandedOnWidget()) {
    const glm::vec2 press = input.PointerPressPosition();
    bool inArea = true;
    if (auto* rect = Object().GetComponent<RectTransform>()) inArea = ui.ContainsScreenPoint(*rect, press);
    if (inArea) {
      _held = true;
      _origin = press;
      ShowParts(true);
    }
  }
  if (!_held) return;
  if (!input.GetPointer()) {
    Release();
    return;
  }
  const glm::vec2 offset = input.PointerPosition() - _origin;
  _direction = DirectionFor(offset, _radiusPixels);
  if (Image* background = Background.Get())
    if (auto* rect = background->Object().GetComponent<RectTransform>()) ui.SetScreenPosition(*rect, _origin);
  if (Image* handle = Handle.Get()) {
    glm::vec2 reach = offset;
    // The handle stops at the rim: with radius 100, an offset of (300, 0) is cut to (100, 0).
    if (const float length = glm::length(reach); length > _radiusPixels && length > 0.0f)
      reach *= _radiusPixels / length;
    if (auto* rect = handle->Object().GetComponent<RectTransform>()) ui.SetScreenPosition(*rect, _origin + reach);
  }
}

} // namespace engine
