#pragma once
// Scenes by build index. A load asked for during a frame happens at the end of that frame;
// objects marked to survive loads live in a scene of their own that is never unloaded.
#include "engine/scene/Event.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class SceneManager {
public:
  using Builder = std::function<void(Scene&)>;
  // What the host does around each scene made here, with the scene's own copy of the record.
  // Made runs once the scene exists, before its builder and Activate(), and sets what is the
  // scene's own (its physics world); Unloaded runs once its objects are destroyed.
  struct SceneHooks {
    std::function<void(Scene&, engine::Services&)> Made;
    std::function<void(Scene&, engine::Services&)> Unloaded;
  };

  // Every scene made here gets a copy of these services (not owned; none when null).
  explicit SceneManager(const engine::Services* services = nullptr, SceneHooks hooks = {});
  ~SceneManager();

  void Register(int buildIndex, std::string name, Builder build);
  bool HasScene(int buildIndex) const { return _builders.contains(buildIndex); }
  // Asks for a (re)load at the end of the frame; false for an unknown index.
  bool LoadScene(int buildIndex);
  // Unloads the active scene and builds, then wakes, the new one at once.
  void LoadNow(int buildIndex);
  // End of frame: performs the load that was asked for, if any.
  void ApplyPendingLoad();
  bool HasPendingLoad() const { return _pending >= 0; }

  const engine::Services& Services() const { return _persistent->Services(); }
  // The host changed its record: every scene's copy takes it, keeping the scene's own services.
  void RefreshServices();

  Scene* ActiveScene() const { return _active.get(); }
  Scene& Persistent() { return *_persistent; }
  void DontDestroyOnLoad(SceneObject& object);

  template <typename T>
  T* FindObjectOfType() const {
    if (_active)
      if (T* found = _active->FindObjectOfType<T>()) return found;
    return _persistent->FindObjectOfType<T>();
  }
  SceneObject* Find(std::string_view name) const;
  SceneObject* FindPath(std::string_view path) const;

  template <typename F>
  void ForEachScene(F&& call) {
    call(*_persistent);
    if (_active) call(*_active);
  }
  // Quit: the quit notice to every component; then everything is unloaded.
  void UnloadAll();

  // At every load, once the old active scene is gone and before the new one is built: what the
  // old scene switched for itself ends with it.
  Event<> ActiveSceneReplaced;

private:
  // A scene with its own copy of the record, made and hooked.
  std::unique_ptr<Scene> MakeScene(int buildIndex, std::string name, std::unique_ptr<engine::Services>& record);
  void Unload(Scene& scene, engine::Services& record);

  std::map<int, std::pair<std::string, Builder>> _builders;
  const engine::Services* _services;
  SceneHooks _hooks;
  // Before the scenes that point at them.
  std::unique_ptr<engine::Services> _persistentServices;
  std::unique_ptr<engine::Services> _activeServices;
  std::unique_ptr<Scene> _persistent;
  std::unique_ptr<Scene> _active;
  int _pending = -1;
};

} // namespace engine
