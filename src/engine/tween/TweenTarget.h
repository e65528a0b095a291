#pragma once
// The object or component a tween animates. A tween bound to a target dies silently, with no
// callback, once the target is destroyed; complete, kill and is-tweening by target compare
// identities, so a tween bound to a component answers to that component, not to its object.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <concepts>
#include <cstddef>

namespace engine {

class TweenTarget {
public:
  // Bound to nothing: the tween lives until it ends or is killed.
  TweenTarget() = default;
  TweenTarget(std::nullptr_t) {}
  TweenTarget(SceneObject& object);
  TweenTarget(Component& component);
  // A reference that already reads null binds to a target that is gone.
  TweenTarget(Ref<SceneObject> object);
  TweenTarget(Ref<Component> component);
  template <typename T>
  requires(std::derived_from<T, Component> && !std::same_as<T, Component>) TweenTarget(const Ref<T>& component)
      : TweenTarget(Ref<Component>(component)) {}

  bool IsBound() const { return _bound; }
  bool IsGone() const;
  const void* Identity() const { return _identity; }
  // The target object, or the target component's object; null when gone or unbound.
  SceneObject* Object() const;

private:
  Ref<SceneObject> _object;
  Ref<Component> _component;
  const void* _identity = nullptr;
  bool _bound = false;
};

} // namespace engine
