/*
 * Works out a widget's rectangle from its parent's and tells the UiSystem what the next layout
 * must redo. A changed setting goes through MarkLayoutChanged and marks this widget, while
 * enabling, disabling or moving it goes to MarkDirty. The rectangle queries are answered by the
 * UiSystem from what it laid out. CachedSiblings saves repeated dynamic casts over the object's
 * components.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// The first component of a matching type keeps the slot; later ones are ignored.
template <typename T> void Take(T*& slot, Component* component) {
  if (slot == nullptr) slot = dynamic_cast<T*>(component);
}

} // namespace

void RectTransform::Stretch() {
  AnchorMin = glm::vec2(0.0f);
  AnchorMax = glm::vec2(1.0f);
  SizeDelta = glm::vec2(0.0f);
  AnchoredPosition = glm::vec2(0.0f);
}

UiRect RectTransform::LocalRectIn(const UiRect& parent) const {
  const glm::vec2 pivot = Pivot;
  const glm::vec2 parentSize = parent.Size();
  const glm::vec2 anchorLow = parent.Min + AnchorMin.Get() * parentSize;
  const glm::vec2 anchorHigh = parent.Min + AnchorMax.Get() * parentSize;
  const glm::vec2 size = anchorHigh - anchorLow + SizeDelta.Get();
  // On one axis, with a parent from 0 to 200, anchors and pivot at 0.5, SizeDelta 100 and
  // AnchoredPosition 10, the pivot lands at 110 and the rectangle spans 60 to 160.
  const glm::vec2 pivotAt = anchorLow + (anchorHigh - anchorLow) * pivot + AnchoredPosition.Get();
  const glm::vec2 min = pivotAt - size * pivot;
  return {min, min + size};
}

bool RectTransform::IsLaidOut() const { return Services().Ui().IsLaidOut(*this); }

UiRect RectTransform::CanvasRect() const { return Services().Ui().CanvasRectOf(*this).value_or(UiRect{}); }

std::optional<UiRect> RectTransform::ScreenRect() const { return Services().Ui().ScreenRectOf(*this); }

Canvas* RectTransform::OwnerCanvas() const { return Services().Ui().CanvasOf(*this); }

void RectTransform::MarkLayoutChanged() {
  // Not laid out yet: the rebuild that brings it in lays it out whole.
  if (_ui == nullptr) return;
  // Several writes before one layout, such as those in Stretch, reach the UiSystem as a single
  // MarkChanged call.
  if (_layoutDirty) return;
  _layoutDirty = true;
  _ui->MarkChanged(*this);
}

UiSystem& RectTransform::UiOf(const SceneObject& object) { return object.OwnerScene().Services().Ui(); }

void RectTransform::NoticeComponentsChanged(const SceneObject& object) {
  UiOf(object).MarkDirty(object, object.GetComponent<RectTransform>());
}

void RectTransform::OnEnable() { UiOf(Object()).MarkDirty(Object(), this); }

void RectTransform::OnDisable() {
  // A widget that was never laid out has a null _ui and nothing to report.
  if (_ui) _ui->MarkDirty(Object(), this);
}

void RectTransform::OnHierarchyChanged() { UiOf(Object()).MarkDirty(Object(), this); }

// The count starts at size_t(-1), so the first call always searches. When neither owner_before
// holds, both pointers share one control block and so refer to the same component.
const RectTransform::Siblings& RectTransform::CachedSiblings() {
  const auto& components = Object().Components();
  // Any change of the object's components changes their count or the last of them; a last
  // one still alive cannot have had its control block reused.
  const bool same = components.size() == _siblingCount && !components.empty() && !_siblingLast.expired() &&
                    !_siblingLast.owner_before(components.back()) && !components.back().owner_before(_siblingLast);
  if (same) return _siblings;
  _siblings = {};
  for (const auto& shared : components) {
    Component* c = shared.get();
    // A destroyed component can still be in the list; skipping it leaves the slot to a live one of
    // the same type.
    if (c->IsDestroyed()) continue;
    Take(_siblings.image, c);
    Take(_siblings.text, c);
    Take(_siblings.textInput, c);
    Take(_siblings.selectable, c);
    Take(_siblings.scrollRect, c);
    Take(_siblings.layoutGroup, c);
    Take(_siblings.canvasGroup, c);
  }
  _siblingCount = components.size();
  _siblingLast = components.empty() ? std::weak_ptr<Component>() : std::weak_ptr<Component>(components.back());
  return _siblings;
}

} // namespace engine
