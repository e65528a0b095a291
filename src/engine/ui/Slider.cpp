/*
 * Maps a finger position to a value in a range, and the value to the fill and handle. Presses and
 * drags both go through FollowFinger, then SetNormalizedValue and SetValue, where a change is
 * notified. BeforeLayout goes the other way, from NormalizedValue to anchors or a fill amount.
 */
#include "engine/ui/Slider.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Constrain(float value) const {
  // MinValue may be the larger one; the range is sorted here, while NormalizedValue keeps its
  // direction, so 7.5 between 10 and 0 reads 0.25.
  const float lo = std::min(MinValue, MaxValue);
  const float hi = std::max(MinValue, MaxValue);
  if (!std::isfinite(value)) value = lo;
  value = std::clamp(value, lo, hi);
  // Rounding can leave the range, hence the second clamp: between 0.5 and 3.5, a value of 3.5
  // rounds to 4 and is brought back to 3.
  return WholeNumbers ? std::clamp(std::round(value), std::ceil(lo), std::floor(hi)) : value;
}

void Slider::SetValue(float value) {
  // Value() constrains again on reading, so the comparison uses the range and WholeNumbers as they
  // are now.
  const float before = Value();
  _value = Constrain(value);
  if (Value() != before) onValueChanged.Invoke(Value());
}

float Slider::NormalizedValue() const {
  if (MaxValue == MinValue) return 0.0f;
  return std::clamp((Value() - MinValue) / (MaxValue - MinValue), 0.0f, 1.0f);
}

// With WholeNumbers the fraction may not read back as given: from 0 to 4, 0.3 gives 1.2, snaps to
// 1 and reads 0.25.
void Slider::SetNormalizedValue(float t) { SetValue(MinValue + (MaxValue - MinValue) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::OnPointerDown(const PointerEvent& e) { FollowFinger(e); }

void Slider::OnDrag(const PointerEvent& e) { FollowFinger(e); }

void Slider::FollowFinger(const PointerEvent& e) {
  if (!IsInteractable() || e.Ui == nullptr) return;
  auto* rect = Object().GetComponent<RectTransform>();
  if (rect == nullptr) return;
  auto at = e.Ui->NormalizedPoint(*rect, e.Position);
  if (!at) return;
  switch (Direction) {
  case SliderDirection::LeftToRight:
    SetNormalizedValue(at->x);
    break;
  case SliderDirection::RightToLeft:
    SetNormalizedValue(1.0f - at->x);
    break;
  case SliderDirection::BottomToTop:
    SetNormalizedValue(at->y);
    break;
  case SliderDirection::TopToBottom:
    SetNormalizedValue(1.0f - at->y);
    break;
  }
}

void Slider::BeforeLayout() {
  const float t = NormalizedValue();
  const bool vertical = Direction == SliderDirection::BottomToTop || Direction == SliderDirection::TopToBottom;
  const bool reversed = Direction == SliderDirection::RightToLeft || Direction == SliderDirection::TopToBottom;
  const int axis = vertical ? 1 : 0;
  if (RectTransform* fill = FillRect.Get()) {
    Image* image = fill->Object().GetComponent<Image>();
    // An Image with a fill method shows the value by its amount, so its anchors stay untouched.
    if (image && image->Fill != FillMethod::None) {
      image->FillAmount = t;
    } else {
      // At t 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
      fill->AnchorMin.SetAxis(axis, reversed ? 1.0f - t : 0.0f);
      fill->AnchorMax.SetAxis(axis, reversed ? 1.0f : t);
    }
  }
  if (RectTransform* handle = HandleRect.Get()) {
    // Both anchors meet at one point, so along this axis the value moves the handle without
    // stretching it.
    handle->AnchorMin.SetAxis(axis, reversed ? 1.0f - t : t);
    handle->AnchorMax.SetAxis(axis, reversed ? 1.0f - t : t);
  }
}

} // namespace engine
