/*
 * Keeps one persistent scene and at most one active scene, each pointing at its own copy of the
 * host's services. LoadScene only notes an index; ApplyPendingLoad hands it to LoadNow, which
 * unloads the active scene, announces the change, then builds and activates the new one. Searches
 * look in the active scene first.
 */
#include "engine/scene/SceneManager.h"

#include "engine/log/Log.h"

#include <cassert>
#include <utility>

namespace engine {

SceneManager::SceneManager(const engine::Services* services, SceneHooks hooks)
    : _services(services), _hooks(std::move(hooks)),
      _persistent(MakeScene(-1, "DontDestroyOnLoad", _persistentServices)) {
  _persistent->Activate();
}

// Assigning record frees the previous copy, so the scene that pointed at it must be gone by now,
// as LoadNow sees to.
std::unique_ptr<Scene> SceneManager::MakeScene(int buildIndex, std::string name,
                                               std::unique_ptr<engine::Services>& record) {
  record = std::make_unique<engine::Services>(_services ? *_services : engine::Services());
  auto scene = std::make_unique<Scene>(buildIndex, std::move(name), record.get());
  if (_hooks.Made) _hooks.Made(*scene, *record);
  return scene;
}

void SceneManager::Unload(Scene& scene, engine::Services& record) {
  scene.DestroyAll();
  if (_hooks.Unloaded) _hooks.Unloaded(scene, record);
}

void SceneManager::RefreshServices() {
  if (_services == nullptr) return;
  // Assigned in place, so the pointers the scenes hold stay good; each copy keeps the physics it
  // already had.
  for (engine::Services* record : {_persistentServices.get(), _activeServices.get()})
    if (record) *record = engine::Services(*_services).SetPhysics(record->FindPhysics());
}

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::Register(int buildIndex, std::string name, Builder build) {
  _builders[buildIndex] = {std::move(name), std::move(build)};
}

bool SceneManager::LoadScene(int buildIndex) {
  if (!HasScene(buildIndex)) {
    LogError("no scene with build index {}", buildIndex);
    return false;
  }
  _pending = buildIndex;
  return true;
}

void SceneManager::LoadNow(int buildIndex) {
  auto it = _builders.find(buildIndex);
  assert(it != _builders.end() && "scene build index not registered");
  // Cleared before the build, so a LoadScene called by the builder or an Awake stays pending for
  // the next ApplyPendingLoad.
  _pending = -1;
  if (_active) {
    Unload(*_active, *_activeServices);
    _active.reset();
  }
  ActiveSceneReplaced.Invoke();
  _active = MakeScene(buildIndex, it->second.first, _activeServices);
  it->second.second(*_active);
  _active->Activate();
}

void SceneManager::ApplyPendingLoad() {
  if (_pending >= 0) LoadNow(_pending);
}

void SceneManager::DontDestroyOnLoad(SceneObject& object) {
  // Climbs to the root because MoveObjectTo takes only roots, so the whole tree survives along
  // with the object.
  SceneObject* root = &object;
  while (root->Parent()) root = root->Parent();
  root->OwnerScene().MoveObjectTo(*root, *_persistent);
}

SceneObject* SceneManager::Find(std::string_view name) const {
  if (_active)
    if (auto* found = _active->Find(name)) return found;
  return _persistent->Find(name);
}

SceneObject* SceneManager::FindPath(std::string_view path) const {
  if (_active)
    if (auto* found = _active->FindPath(path)) return found;
  return _persistent->FindPath(path);
}

void SceneManager::UnloadAll() {
  if (_active) {
    Unload(*_active, *_activeServices);
    _active.reset();
  }
  // Emptied but not reset, so Persistent() still refers to a scene.
  if (_persistent) Unload(*_persistent, *_persistentServices);
}

} // namespace engine
