/*
 * Turns presses and drags into a value from 0 to 1, and turns that value back into handle anchors
 * before layout. Along reduces a pointer position to a fraction of the bar in Direction.
 * OnPointerDown stores that fraction and the value as the grab, and OnDrag works from the grab, so
 * a drag relies on the press before it. Hit test and layout both place the handle's start at value
 * times the travel, the part of the bar the handle leaves free.
 */
#include "engine/ui/ScrollBar.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ScrollBar::SetValue(float value) {
  const float before = _value;
  SetValueWithoutNotify(value);
  if (_value != before) onValueChanged.Invoke(_value);
}

void ScrollBar::SetValueWithoutNotify(float value) {
  // NaN would pass through clamp unchanged, so it becomes 0; so do both infinities, even the
  // positive one.
  _value = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

std::optional<float> ScrollBar::Along(const PointerEvent& e) const {
  auto* rect = Object().GetComponent<RectTransform>();
  if (rect == nullptr || e.Ui == nullptr) return std::nullopt;
  auto at = e.Ui->NormalizedPoint(*rect, e.Position);
  if (!at) return std::nullopt;
  switch (Direction) {
  case ScrollBarDirection::LeftToRight:
    return at->x;
  case ScrollBarDirection::RightToLeft:
    return 1.0f - at->x;
  case ScrollBarDirection::BottomToTop:
    return at->y;
  case ScrollBarDirection::TopToBottom:
    return 1.0f - at->y;
  }
  return std::nullopt;
}

void ScrollBar::OnPointerDown(const PointerEvent& e) {
  if (!IsInteractable()) return;
  auto along = Along(e);
  if (!along) return;
  const float size = std::clamp(Size, 0.0f, 1.0f);
  const float travel = 1.0f - size;
  const float handleStart = _value * travel;
  // With Size 0.2 and value 0 the handle covers 0 to 0.2. A press at 0.6 gives (0.6 - 0.1) / 0.8 =
  // 0.625, which puts the handle at 0.5 to 0.7.
  if (*along < handleStart || *along > handleStart + size)
    SetValue(travel > 0.0f ? (*along - size * 0.5f) / travel : 0.0f);
  // Read after the possible jump, so the drag continues from the value the press left.
  _grabValue = _value;
  _grabAlong = *along;
}

void ScrollBar::OnDrag(const PointerEvent& e) {
  if (!IsInteractable()) return;
  auto along = Along(e);
  const float travel = 1.0f - std::clamp(Size, 0.0f, 1.0f);
  if (!along || travel <= 0.0f) return;
  // Dividing by the travel keeps the handle under the finger: with Size 0.2, moving 0.4 of the bar
  // changes the value by 0.5.
  SetValue(_grabValue + (*along - _grabAlong) / travel);
}

void ScrollBar::BeforeLayout() {
  RectTransform* handle = HandleRect.Get();
  if (handle == nullptr) return;
  const float size = std::clamp(Size, 0.0f, 1.0f);
  const float start = _value * (1.0f - size);
  const bool vertical = Direction == ScrollBarDirection::BottomToTop || Direction == ScrollBarDirection::TopToBottom;
  const bool reversed = Direction == ScrollBarDirection::RightToLeft || Direction == ScrollBarDirection::TopToBottom;
  const int axis = vertical ? 1 : 0;
  // Reversed directions mirror the span: with Size 0.2 and value 0.25, start is 0.2 and the
  // anchors become 0.6 and 0.8.
  handle->AnchorMin.SetAxis(axis, reversed ? 1.0f - start - size : start);
  handle->AnchorMax.SetAxis(axis, reversed ? 1.0f - start : start + size);
}

} // namespace engine
