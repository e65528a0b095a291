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
struct UiRect;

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

  // For the layout, which keeps the content over the viewport.
  // The position asked for since the last layout, now used up. Bars set since are followed
  // from here on.
  std::optional<glm::vec2> TakePendingPosition();
  // How far the content must move (canvas units) to show `pending`, if any, and leave no gap in
  // the viewport; small content rests at the left and top. Rectangles in canvas units.
  glm::vec2 ContentShift(const UiRect& view, const UiRect& content, std::optional<glm::vec2> pending) const;
  // Reads the position from where the content rests and sets the bars to match; true when the
  // position moved (the layout raises onValueChanged once it is whole).
  bool Settle(const UiRect& view, const UiRect& content);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool WantsDrag() const override { return true; }
  void OnDrag(const PointerEvent& e) override;

private:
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
