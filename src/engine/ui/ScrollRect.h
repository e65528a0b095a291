#pragma once
// A view onto content larger than itself, dragged by the finger. The content always covers the
// viewport on the axes that scroll: it cannot be dragged past its edges, and content smaller
// than the viewport rests at the viewport's left and top. The viewport (this object when none
// is set) clips what lies inside it, for drawing and for the finger.
//
// The position reads 0 to 1 per axis: x 0 shows the left edge of the content, y 0 the bottom.
// Scroll bars set here follow the position and move it when they are dragged or set.
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/ui/UiPointerHandler.h"

#include <glm/glm.hpp>

#include <optional>

namespace engine {

class RectTransform;
class ScrollBar;

class ScrollRect : public Component, public UiPointerHandler {
public:
  // A descendant of the viewport, normally its child.
  Ref<RectTransform> Content;
  Ref<RectTransform> Viewport;
  bool Horizontal = true;
  bool Vertical = true;
  Ref<ScrollBar> HorizontalScrollbar;
  Ref<ScrollBar> VerticalScrollbar;
  // Raised at the layout after the position changed.
  Event<glm::vec2> onValueChanged;

  glm::vec2 NormalizedPosition() const { return _pending.value_or(_normalized); }
  // Takes effect at the next layout (the input step, a draw collection or a query).
  void SetNormalizedPosition(glm::vec2 position);
  void SetHorizontalPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }
  void SetVerticalPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }

  void OnDestroy() override;
  bool WantsDrag() const override { return true; }
  void OnDrag(const PointerEvent& e) override;

private:
  friend class UiSystem;
  // Follows the bars set now, whenever they were set.
  void WatchBars();

  glm::vec2 _normalized{0.0f, 1.0f};
  std::optional<glm::vec2> _pending;
  Ref<ScrollBar> _watchedHorizontal;
  Ref<ScrollBar> _watchedVertical;
  Subscription _horizontalToken;
  Subscription _verticalToken;
};

} // namespace engine
