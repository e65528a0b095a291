#pragma once
// A bar with a handle whose position is a value from 0 to 1 (0 at the start of Direction) and
// whose length is Size of the bar. Dragging the handle moves the value; a press beside the
// handle brings the handle's centre to the finger first.
#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

#include <optional>

namespace engine {

class RectTransform;

enum class ScrollBarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class ScrollBar : public Selectable {
public:
  ScrollBarDirection Direction = ScrollBarDirection::LeftToRight;
  // 0 to 1: the handle's share of the bar.
  float Size = 0.2f;
  // A descendant; its anchors follow the value at each layout.
  Ref<RectTransform> HandleRect;
  Event<float> onValueChanged;

  float Value() const { return _value; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);

  void OnPointerDown(const PointerEvent& e) override;
  bool WantsDrag() const override { return true; }
  bool UsesDragThreshold() const override { return false; }
  void OnDrag(const PointerEvent& e) override;

private:
  // Where the finger is along the bar, 0 to 1 in Direction; empty when it cannot be placed.
  std::optional<float> Along(const PointerEvent& e) const;
  void BeforeLayout() override;
  bool DrivesLayout() const override { return true; }

  float _value = 0.0f;
  float _grabValue = 0.0f;
  float _grabAlong = 0.0f;
};

} // namespace engine
