#pragma once
// One loaded scene: owns its objects and runs their components' lifecycle.
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A named recipe for an object tree; Instantiate makes a copy of it in a scene.
struct Template {
  std::string Name;
  std::function<void(SceneObject& root)> Build;
};

class Scene {
public:
  // The services its components reach; none (every ask is an error) when null. Not owned.
  Scene(int buildIndex, std::string name, const engine::Services* services = nullptr);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  int BuildIndex() const { return _buildIndex; }
  const std::string& Name() const { return _name; }
  const engine::Services& Services() const { return *_services; }

  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  SceneObject& Instantiate(const Template& recipe, SceneObject* parent = nullptr);
  // Marks the object, its children and their components destroyed at once (OnDisable, OnDestroy);
  // memory goes at the end of the frame.
  void Destroy(SceneObject& object);
  void Destroy(Component& component);

  // Hands the object (a root) to another scene, keeping its components' state.
  void MoveObjectTo(SceneObject& object, Scene& target);

  SceneObject* Find(std::string_view name) const;
  // Path of child names from a root: "Canvas/Footer/Page0".
  SceneObject* FindPath(std::string_view path) const;
  template <typename T>
  T* FindObjectOfType() const {
    for (const auto& object : _objects) {
      if (object->IsDestroyed()) continue;
      if (auto* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> all;
    for (const auto& object : _objects)
      if (!object->IsDestroyed())
        for (const auto& c : object->Components())
          if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->IsDestroyed()) all.push_back(typed);
    return all;
  }
  const std::vector<std::shared_ptr<SceneObject>>& Objects() const { return _objects; }

  // Awake and OnEnable for everything built so far; from then on new components wake at once.
  void Activate();
  bool IsActivated() const { return _activated; }

  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void NotifyPause(bool paused);
  void NotifyFocus(bool focused);
  void NotifyQuit();
  // Frees what was destroyed during the frame.
  void CollectDestroyed();
  // Destroys everything (scene unload).
  void DestroyAll();

private:
  friend class SceneObject;
  friend class Component;
  void Wake(Component& component);
  void Register(Component& component);
  void DestroyComponent(Component& component);
  template <typename F>
  void ForEachLive(F&& call);

  int _buildIndex;
  std::string _name;
  const engine::Services* _services;
  bool _activated = false;
  std::vector<std::shared_ptr<SceneObject>> _objects;
  // Every component in creation order, for dispatch; nulled when destroyed, compacted after.
  std::vector<Component*> _components;
  std::vector<Component*> _pendingStart;
  bool _hasDestroyed = false;
};

} // namespace engine
