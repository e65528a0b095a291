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

  // Every scene made here gets these services (not owned; none when null).
  explicit SceneManager(const engine::Services* services = nullptr);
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
  std::map<int, std::pair<std::string, Builder>> _builders;
  const engine::Services* _services;
  std::unique_ptr<Scene> _persistent;
  std::unique_ptr<Scene> _active;
  int _pending = -1;
};

} // namespace engine
