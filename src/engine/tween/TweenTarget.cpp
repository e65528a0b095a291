/*
 * Binds a tween to an object or component, keeping a reference to tell whether the target lives
 * and its bare address as an identity that can still be compared after it dies.
 */
#include "engine/tween/TweenTarget.h"

#include "engine/scene/SceneObject.h"

namespace engine {

TweenTarget::TweenTarget(SceneObject& object) : TweenTarget(object.SelfRef()) {}

TweenTarget::TweenTarget(Component& component) : TweenTarget(RefOf(&component)) {}

// _object is declared before _identity, so the address is read from the filled member, not from
// the moved-from parameter.
TweenTarget::TweenTarget(Ref<SceneObject> object)
    : _object(std::move(object)), _identity(_object.Get()), _bound(true) {}

TweenTarget::TweenTarget(Ref<Component> component)
    : _component(std::move(component)), _identity(_component.Get()), _bound(true) {}

bool TweenTarget::IsGone() const {
  if (!_bound) return false;
  // A null identity means the reference was already dead when it was bound.
  return _identity == nullptr || (_component.Get() == nullptr && _object.Get() == nullptr);
}

SceneObject* TweenTarget::Object() const {
  if (SceneObject* object = _object.Get()) return object;
  if (Component* component = _component.Get()) return &component->Object();
  return nullptr;
}

} // namespace engine
