/*
 * Moves content inside a viewport by drag, by bar or by a requested position. Requests are only
 * stored; the layout takes them with TakePendingPosition, gets the correction from ContentShift
 * and reads the result back through Settle. OnDrag moves the content's anchored position directly
 * and leaves the edge limits to ContentShift.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine {

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
  // NormalizedPosition prefers this stored request, so setting x and then y before a layout keeps
  // both.
  _pending = glm::clamp(position, glm::vec2(0.0f), glm::vec2(1.0f));
  Services().Ui().MarkDirty();
}

void ScrollRect::WatchBars() {
  // The layout writes the bars back without notice, so only their own changes come here.
  if (ScrollBar* bar = HorizontalScrollbar.Get(); bar != _watchedHorizontal.Get()) {
    // The subscription is renewed only when the bar differs from the one watched. The handler
    // captures this, which is why OnDestroy resets both tokens.
    _watchedHorizontal = HorizontalScrollbar;
    _horizontalToken =
        bar ? bar->onValueChanged.Subscribe([this](float v) { SetHorizontalPosition(v); }) : Subscription();
  }
  if (ScrollBar* bar = VerticalScrollbar.Get(); bar != _watchedVertical.Get()) {
    _watchedVertical = VerticalScrollbar;
    _verticalToken = bar ? bar->onValueChanged.Subscribe([this](float v) { SetVerticalPosition(v); }) : Subscription();
  }
}

std::optional<glm::vec2> ScrollRect::TakePendingPosition() {
  WatchBars();
  const std::optional<glm::vec2> pending = _pending;
  // Cleared on reading so that one request is applied once and later drags are not overridden.
  _pending.reset();
  return pending;
}

glm::vec2 ScrollRect::ContentShift(const UiRect& view, const UiRect& content, std::optional<glm::vec2> pending) const {
  // Positive where the content is larger than the view: the distance it can scroll on that axis.
  const glm::vec2 free = content.Size() - view.Size();
  const glm::bvec2 scrolls{Horizontal, Vertical};
  glm::vec2 shift{0.0f};
  if (pending) {
    // With a view from 0 to 100, content from 0 to 300 and a request of 0.5, free is 200 and the
    // shift is -100, leaving the content at -100 to 200.
    for (int a = 0; a < 2; ++a)
      if (scrolls[a] && free[a] > 0.0f) shift[a] = view.Min[a] - (*pending)[a] * free[a] - content.Min[a];
  }
  const UiRect moved{content.Min + shift, content.Max + shift};
  // Closes gaps left after the request. Content that fits is pinned left; larger content moves
  // only if an edge has come inside the view, for example by -20 when its left edge is 20 past the
  // view's.
  if (scrolls.x) {
    if (free.x <= 0.0f || moved.Min.x > view.Min.x)
      shift.x += view.Min.x - moved.Min.x;
    else if (moved.Max.x < view.Max.x)
      shift.x += view.Max.x - moved.Max.x;
  }
  // Max.y is the top, so content that fits rests there, where x rests at Min.
  if (scrolls.y) {
    if (free.y <= 0.0f || moved.Max.y < view.Max.y)
      shift.y += view.Max.y - moved.Max.y;
    else if (moved.Min.y > view.Min.y)
      shift.y += view.Min.y - moved.Min.y;
  }
  return shift;
}

bool ScrollRect::Settle(const UiRect& view, const UiRect& content) {
  const glm::vec2 free = content.Size() - view.Size();
  // Without room to scroll, the fallbacks 0 and 1 name the left and top resting place that
  // ContentShift uses.
  glm::vec2 position{free.x > 0.0f ? (view.Min.x - content.Min.x) / free.x : 0.0f,
                     free.y > 0.0f ? (view.Min.y - content.Min.y) / free.y : 1.0f};
  position = glm::clamp(position, glm::vec2(0.0f), glm::vec2(1.0f));
  auto follow = [&](ScrollBar* bar, int axis) {
    if (bar == nullptr) return;
    // The handle's share is the visible part: a view of 100 over content of 300 gives one third.
    bar->Size = free[axis] > 0.0f ? view.Size()[axis] / content.Size()[axis] : 1.0f;
    bar->SetValueWithoutNotify(position[axis]);
  };
  follow(HorizontalScrollbar.Get(), 0);
  follow(VerticalScrollbar.Get(), 1);
  if (position == _normalized) return false;
  _normalized = position;
  return true;
}

void ScrollRect::OnEnable() { RectTransform::NoticeComponentsChanged(Object()); }

void ScrollRect::OnDisable() { RectTransform::NoticeComponentsChanged(Object()); }

void ScrollRect::OnDestroy() {
  _horizontalToken.Reset();
  _verticalToken.Reset();
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  RectTransform* content = Content.Get();
  if (content == nullptr || e.Ui == nullptr || content->Object().Parent() == nullptr) return;
  const SceneObject& holder = *content->Object().Parent();
  // Both ends of the move are converted into the space of the content's parent, so screen scaling
  // does not distort the distance added to AnchoredPosition.
  auto from = e.Ui->ScreenToLocal(holder, e.Position - e.Delta);
  auto to = e.Ui->ScreenToLocal(holder, e.Position);
  if (!from || !to) return;
  glm::vec2 move = *to - *from;
  if (!Horizontal) move.x = 0.0f;
  if (!Vertical) move.y = 0.0f;
  // A drag replaces any position still waiting to be applied.
  _pending.reset();
  content->AnchoredPosition += move;
}

} // namespace engine
