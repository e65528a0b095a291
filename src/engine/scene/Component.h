#pragma once
// A behaviour attached to a scene object. The engine calls, in this order of a life:
// Awake (first time the object is active in its scene), OnEnable, Start (before the first
// update, after every component of a loading scene has been created), then per frame
// FixedUpdate (each physics step), Update, LateUpdate; trigger notices; application notices;
// OnDisable and OnDestroy. Constructors stay cheap: set-up belongs in Awake and Start.
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

class SceneObject;
class Services;
class Collider;

// The per-frame passes a scene runs; a component sits in the list of a pass only while it
// overrides that pass, has started, is enabled and its object is active in the hierarchy.
enum class FramePass : uint8_t { Update, LateUpdate, FixedUpdate };
inline constexpr uint8_t PassBit(FramePass pass) { return static_cast<uint8_t>(1u << static_cast<unsigned>(pass)); }

class Component : public std::enable_shared_from_this<Component> {
public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  SceneObject& Object() const { return *_object; }
  // The engine services of this component's scene.
  const engine::Services& Services() const;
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
  // Creation order within the scene: the order of every pass and of the starts.
  uint64_t _sequence = 0;
  // PassBit set of the passes this type overrides, and of the pass lists holding it now.
  uint8_t _passes = 0;
  uint8_t _listed = 0;
  bool _startQueued = false;
  bool _enabled = true;
  bool _awoken = false;
  bool _enabledCalled = false;
  bool _started = false;
  bool _destroyed = false;
  std::vector<Subscription> _subscriptions;
};

// The passes a component type overrides, read from its type: &T::Update names Component's own
// unless T or a base between overrides it. An override that cannot be named here (private,
// overloaded) counts as overriding, which costs a visit but never misses one.
template <typename T>
constexpr uint8_t PassesOf() {
  uint8_t passes = 0;
  if constexpr (!requires { &T::Update; })
    passes |= PassBit(FramePass::Update);
  else if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
    passes |= PassBit(FramePass::Update);
  if constexpr (!requires { &T::LateUpdate; })
    passes |= PassBit(FramePass::LateUpdate);
  else if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
    passes |= PassBit(FramePass::LateUpdate);
  if constexpr (!requires { &T::FixedUpdate; })
    passes |= PassBit(FramePass::FixedUpdate);
  else if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
    passes |= PassBit(FramePass::FixedUpdate);
  return passes;
}

template <typename T>
Ref<T> RefOf(T* component) {
  if (component == nullptr) return {};
  return Ref<T>(std::static_pointer_cast<T>(component->shared_from_this()));
}

} // namespace engine
