#pragma once
// A behaviour attached to a scene object. The engine calls, in this order of a life:
// Awake (first time the object is active in its scene), OnEnable, Start (before the first
// update, after every component of a loading scene has been created), then per frame
// FixedUpdate (each physics step), Update, LateUpdate; trigger notices; application notices;
// OnDisable and OnDestroy. Constructors stay cheap: set-up belongs in Awake and Start.
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <vector>

namespace engine {

class SceneObject;
class Collider;

class Component : public std::enable_shared_from_this<Component> {
public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  SceneObject& Object() const { return *_object; }
  bool IsDestroyed() const { return _destroyed; }
  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnDisable() {}
  // The object, or one above it, moved to another parent or to another place among its siblings.
  virtual void OnHierarchyChanged() {}
  virtual void OnDestroy() {}

protected:
  // Subscribes for the life of this component: the listener is dropped when it is destroyed.
  template <typename... Args, typename F>
  void Listen(Event<Args...>& event, F&& listener) {
    _subscriptions.push_back(event.Subscribe(std::forward<F>(listener)));
  }

private:
  friend class SceneObject;
  friend class Scene;
  SceneObject* _object = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _enabledCalled = false;
  bool _started = false;
  bool _destroyed = false;
  std::vector<Subscription> _subscriptions;
};

template <typename T>
Ref<T> RefOf(T* component) {
  if (component == nullptr) return {};
  return Ref<T>(std::static_pointer_cast<T>(component->shared_from_this()));
}

} // namespace engine
