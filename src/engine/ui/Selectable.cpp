/*
 * Decides whether a widget may respond, from its own switch, its active state and the groups
 * around it, and reports enabling and disabling to RectTransform.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::OnEnable() { RectTransform::NoticeComponentsChanged(Object()); }

void Selectable::OnDisable() { RectTransform::NoticeComponentsChanged(Object()); }

bool Selectable::IsInteractable() const {
  if (!Interactable || !IsActiveAndEnabled()) return false;
  // The walk starts at the widget's own object, so a CanvasGroup there counts too; a disabled
  // group locks nothing.
  for (const SceneObject* o = &Object(); o != nullptr; o = o->Parent())
    if (const auto* group = o->GetComponent<CanvasGroup>(); group && group->Enabled() && !group->Interactable)
      return false;
  return true;
}

} // namespace engine
