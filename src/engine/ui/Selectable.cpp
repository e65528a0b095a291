#include "engine/ui/Selectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
  if (!Interactable || !IsActiveAndEnabled()) return false;
  for (const SceneObject* o = &Object(); o != nullptr; o = o->Parent())
    if (const auto* group = o->GetComponent<CanvasGroup>(); group && group->Enabled() && !group->Interactable)
      return false;
  return true;
}

} // namespace engine
