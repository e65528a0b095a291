/*
 * Passes changed settings on to the RectTransform beside the group, and asks for a rebuild when
 * the group is enabled or disabled.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasGroup::MarkLayoutChanged() {
  if (auto* rect = Object().GetComponent<RectTransform>()) rect->MarkLayoutChanged();
}

void CanvasGroup::OnEnable() { RectTransform::NoticeComponentsChanged(Object()); }

void CanvasGroup::OnDisable() { RectTransform::NoticeComponentsChanged(Object()); }

} // namespace engine
