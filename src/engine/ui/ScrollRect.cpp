#include "engine/ui/ScrollRect.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine {

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
  _pending = glm::clamp(position, glm::vec2(0.0f), glm::vec2(1.0f));
  Services().Ui().MarkDirty();
}

void ScrollRect::WatchBars() {
  // The layout writes the bars back without notice, so only their own changes come here.
  if (ScrollBar* bar = HorizontalScrollbar.Get(); bar != _watchedHorizontal.Get()) {
    _watchedHorizontal = HorizontalScrollbar;
    _horizontalToken =
        bar ? bar->onValueChanged.Subscribe([this](float v) { SetHorizontalPosition(v); }) : Subscription();
  }
  if (ScrollBar* bar = VerticalScrollbar.Get(); bar != _watchedVertical.Get()) {
    _watchedVertical = VerticalScrollbar;
    _verticalToken = bar ? bar->onValueChanged.Subscribe([this](float v) { SetVerticalPosition(v); }) : Subscription();
  }
}

void ScrollRect::OnDestroy() {
  _horizontalToken.Reset();
  _verticalToken.Reset();
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  RectTransform* content = Content.Get();
  if (content == nullptr || e.Ui == nullptr || content->Object().Parent() == nullptr) return;
  const SceneObject& holder = *content->Object().Parent();
  auto from = e.Ui->ScreenToLocal(holder, e.Position - e.Delta);
  auto to = e.Ui->ScreenToLocal(holder, e.Position);
  if (!from || !to) return;
  glm::vec2 move = *to - *from;
  if (!Horizontal) move.x = 0.0f;
  if (!Vertical) move.y = 0.0f;
  // A drag replaces any position still waiting to be applied.
  _pending.reset();
  content->AnchoredPosition += move;
  e.Ui->MarkDirty();
}

} // namespace engine
