#pragma once
// One loaded scene: owns its objects and runs their components' lifecycle.
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"

#include <array>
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
  // memory goes at the end of the frame, in one sweep however many were destroyed.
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

  // Starts, then each pass, run in creation order. Only components that woke active and enabled
  // wait to start; a component that joins during the starts (made, or activated, by a Start)
  // starts in that same pass. A pass visits only the components overriding it that have started
  // and are active and enabled; one that joins during a pass is visited in it when it comes
  // later in creation order than the component running.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  // Components waiting for their Start, and those a pass would visit now.
  size_t PendingStartCount() const;
  size_t PassMemberCount(FramePass pass) const;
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

  // The members of one pass in creation order. Leaving only marks the list stale: members are
  // checked as they are visited and swept out before the next pass, so a leave costs nothing.
  struct PassList {
    std::vector<Component*> Members;
    bool Stale = false;
    bool Unsorted = false;
    bool Running = false;
    size_t Cursor = 0;
    uint64_t CursorSequence = 0;
  };

  // Awake on the first activation, then OnEnable and a place in the start queue or the passes.
  void Wake(Component& component);
  // OnDisable for a component that had OnEnable; it leaves the passes.
  void Disable(Component& component);
  void Register(Component& component);
  void DestroyComponent(Component& component);
  void Join(Component& component);
  void JoinPasses(Component& component);
  void Leave(Component& component);
  bool IsMember(const Component& component, FramePass pass) const;
  void Sweep(PassList& list, FramePass pass);
  template <typename F>
  void RunPass(FramePass pass, F&& call);
  template <typename F>
  void ForEachLive(F&& call);
  void DestroyTree(SceneObject& object);

  int _buildIndex;
  std::string _name;
  const engine::Services* _services;
  bool _activated = false;
  std::vector<std::shared_ptr<SceneObject>> _objects;
  // Every component in creation order, for the application notices; destroyed ones are swept
  // out at the end of the frame.
  std::vector<Component*> _components;
  std::vector<Component*> _pendingStart;
  bool _startsUnsorted = false;
  std::array<PassList, 3> _passes;
  uint64_t _nextSequence = 1;
  // Parents that lost children this frame; their lists are compacted at the end of it.
  std::vector<std::weak_ptr<SceneObject>> _staleParents;
  bool _hasDestroyed = false;
};

} // namespace engine
