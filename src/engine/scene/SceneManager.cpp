#include "engine/scene/SceneManager.h"

#include "engine/log/Log.h"

#include <cassert>

namespace engine {

SceneManager::SceneManager(const engine::Services* services)
    : _services(services), _persistent(std::make_unique<Scene>(-1, "DontDestroyOnLoad", services)) {
  _persistent->Activate();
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
  _pending = -1;
  if (_active) {
    _active->DestroyAll();
    _active.reset();
  }
  ActiveSceneReplaced.Invoke();
  _active = std::make_unique<Scene>(buildIndex, it->second.first, _services);
  it->second.second(*_active);
  _active->Activate();
}

void SceneManager::ApplyPendingLoad() {
  if (_pending >= 0) LoadNow(_pending);
}

void SceneManager::DontDestroyOnLoad(SceneObject& object) {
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
    _active->DestroyAll();
    _active.reset();
  }
  if (_persistent) _persistent->DestroyAll();
}

} // namespace engine
