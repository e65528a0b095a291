/*
 * Works out whether a component is effectively active and passes changes of its enabled flag on to
 * the scene.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

const engine::Services& Component::Services() const { return _object->OwnerScene().Services(); }

bool Component::IsActiveAndEnabled() const { return !_destroyed && _enabled && _object->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled || _destroyed) return;
  _enabled = enabled;
  // Until the scene is activated and the object active, only the flag changes and the scene is not
  // told.
  if (!_object->OwnerScene().IsActivated() || !_object->ActiveInHierarchy()) return;
  if (enabled)
    _object->OwnerScene().Wake(*this);
  else
    _object->OwnerScene().Disable(*this);
}

} // namespace engine
