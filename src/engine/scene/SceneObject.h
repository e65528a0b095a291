#pragma once
// An object of a scene: name, tag, layer, active flag, parent and children, transform, and the
// components that give it behaviour. Objects are created and destroyed through their Scene.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
  SceneObject(Scene& scene, std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  std::string Name;
  std::string Tag = "Untagged";
  int Layer = 0;

  Scene& OwnerScene() const { return *_scene; }
  bool IsDestroyed() const { return _destroyed; }
  Ref<SceneObject> SelfRef() { return Ref<SceneObject>(shared_from_this()); }

  bool ActiveSelf() const { return _activeSelf; }
  // Active itself and every parent too; a flag kept by activation, reparenting and destruction.
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  // Runs OnEnable/OnDisable (and a first Awake) on the components whose activity changes.
  void SetActive(bool active);

  SceneObject* Parent() const { return _parent; }
  // Live children in sibling order; destroyed ones are already gone from it.
  const std::vector<SceneObject*>& Children() const;
  SceneObject* Child(size_t index) const {
    const auto& children = Children();
    return index < children.size() ? children[index] : nullptr;
  }
  SceneObject* FindChild(std::string_view name) const;
  void SetParent(SceneObject* parent, bool keepWorldPosition = false);
  // Moves this object to that place among its siblings (0 first); later siblings draw on top.
  void SetSiblingIndex(size_t index);

  // Transform, relative to the parent.
  glm::vec3 LocalPosition{0.0f};
  glm::quat LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 LocalScale{1.0f};
  // Translation × rotation × scale.
  glm::mat4 LocalMatrix() const;
  glm::mat4 LocalToWorld() const;
  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat Rotation() const;

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component), PassesOf<T>());
    return ref;
  }
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : _components)
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->IsDestroyed()) return typed;
    return nullptr;
  }
  template <typename T>
  T* GetComponentInChildren() const {
    if (auto* own = GetComponent<T>()) return own;
    for (auto* child : Children())
      if (auto* found = child->GetComponentInChildren<T>()) return found;
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& Components() const { return _components; }

private:
  friend class Scene;
  void Attach(std::shared_ptr<Component> component, uint8_t passes);
  // Recomputes the activity flag from the parent's; on a change, sets the flags of the whole
  // subtree first (so every callback sees the new state everywhere), then tells the components.
  void RefreshActivity();
  void SetSubtreeActivity(bool active);
  void NotifyActivity();
  void CompactChildren() const;
  // OnHierarchyChanged for the components of this object and everything below it.
  void NotifyHierarchyChanged();

  Scene* _scene;
  SceneObject* _parent = nullptr;
  // Destroyed children stay here, skipped, until the next read of Children() or the end of the
  // frame, so destroying many siblings does not shift the list once for each.
  mutable std::vector<SceneObject*> _children;
  mutable bool _childrenStale = false;
  std::vector<std::shared_ptr<Component>> _components;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _destroyed = false;
};

} // namespace engine
