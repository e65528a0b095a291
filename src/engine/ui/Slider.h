#pragma once
// A value between MinValue and MaxValue picked by a finger along the slider's rectangle. The
// fill (a descendant stretched from the start to the value, or an Image filled to it) and the
// handle (a descendant anchored at the value) follow the value at each layout.
#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
  float MinValue = 0.0f;
  float MaxValue = 1.0f;
  // Values snap to whole numbers.
  bool WholeNumbers = false;
  SliderDirection Direction = SliderDirection::LeftToRight;
  Ref<RectTransform> FillRect;
  Ref<RectTransform> HandleRect;
  // Each change of the value, however it was made, except SetValueWithoutNotify.
  Event<float> onValueChanged;

  // Clamped to the current range (and whole when WholeNumbers).
  float Value() const { return Constrain(_value); }
  void SetValue(float value);
  void SetValueWithoutNotify(float value) { _value = Constrain(value); }
  // 0 at MinValue, 1 at MaxValue; 0 for an empty range.
  float NormalizedValue() const;
  void SetNormalizedValue(float t);

  void OnPointerDown(const PointerEvent& e) override;
  bool WantsDrag() const override { return true; }
  bool UsesDragThreshold() const override { return false; }
  void OnDrag(const PointerEvent& e) override;

private:
  float Constrain(float value) const;
  void FollowFinger(const PointerEvent& e);
  void BeforeLayout() override;
  bool DrivesLayout() const override { return true; }

  float _value = 0.0f;
};

} // namespace engine
