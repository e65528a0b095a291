#include "engine/scene/Scene.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
const Services NoServices;
} // namespace

Scene::Scene(int buildIndex, std::string name, const engine::Services* services)
    : _buildIndex(buildIndex), _name(std::move(name)), _services(services ? services : &NoServices) {}

Scene::~Scene() { DestroyAll(); }

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  auto object = std::make_shared<SceneObject>(*this, std::move(name));
  SceneObject& ref = *object;
  _objects.push_back(std::move(object));
  if (parent) ref.SetParent(parent);
  return ref;
}

SceneObject& Scene::Instantiate(const Template& recipe, SceneObject* parent) {
  SceneObject& root = CreateObject(recipe.Name, parent);
  if (recipe.Build) recipe.Build(root);
  return root;
}

void Scene::Register(Component& component) {
  _components.push_back(&component);
  _pendingStart.push_back(&component);
  if (_activated && component.Object().ActiveInHierarchy()) Wake(component);
}

void Scene::Wake(Component& c) {
  if (c._destroyed) return;
  if (!c._awoken) {
    c._awoken = true;
    c.Awake();
    if (c._destroyed) return;
  }
  if (c._enabled && !c._enabledCalled && c.Object().ActiveInHierarchy()) {
    c._enabledCalled = true;
    c.OnEnable();
  }
}

void Scene::Activate() {
  if (_activated) return;
  _activated = true;
  // Components created while waking others are woken by Register itself.
  const size_t count = _components.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = _components[i];
    if (c && c->Object().ActiveInHierarchy()) Wake(*c);
  }
}

void Scene::Destroy(SceneObject& object) {
  if (object._destroyed) return;
  // Children first, so a parent's OnDestroy sees its children gone, as on unload.
  for (size_t i = object._children.size(); i-- > 0;) Destroy(*object._children[i]);
  const bool wasActive = object.ActiveInHierarchy();
  for (auto& c : object._components) {
    if (c->_destroyed) continue;
    if (wasActive && c->_enabledCalled) {
      c->_enabledCalled = false;
      c->OnDisable();
    }
    DestroyComponent(*c);
  }
  object._destroyed = true;
  if (object._parent) std::erase(object._parent->_children, &object);
  object._parent = nullptr;
  _hasDestroyed = true;
}

void Scene::Destroy(Component& component) {
  if (component._destroyed) return;
  if (component._enabledCalled) {
    component._enabledCalled = false;
    component.OnDisable();
  }
  DestroyComponent(component);
}

void Scene::DestroyComponent(Component& c) {
  c._destroyed = true;
  if (c._awoken) c.OnDestroy();
  c._subscriptions.clear();
  std::replace(_components.begin(), _components.end(), &c, static_cast<Component*>(nullptr));
  std::replace(_pendingStart.begin(), _pendingStart.end(), &c, static_cast<Component*>(nullptr));
  _hasDestroyed = true;
}

void Scene::MoveObjectTo(SceneObject& object, Scene& target) {
  assert(object._parent == nullptr && "only a root object moves between scenes");
  if (&target == this) return;
  std::vector<SceneObject*> tree{&object};
  for (size_t i = 0; i < tree.size(); ++i)
    for (auto* child : tree[i]->_children) tree.push_back(child);
  for (SceneObject* o : tree) {
    auto it = std::find_if(_objects.begin(), _objects.end(), [o](const auto& p) { return p.get() == o; });
    assert(it != _objects.end());
    target._objects.push_back(std::move(*it));
    _objects.erase(it);
    o->_scene = &target;
    for (auto& c : o->_components) {
      if (c->_destroyed) continue;
      std::replace(_components.begin(), _components.end(), c.get(), static_cast<Component*>(nullptr));
      target._components.push_back(c.get());
      if (!c->_started) {
        std::replace(_pendingStart.begin(), _pendingStart.end(), c.get(), static_cast<Component*>(nullptr));
        target._pendingStart.push_back(c.get());
      }
    }
  }
  _hasDestroyed = true; // compacts the nulled slots
}

SceneObject* Scene::Find(std::string_view name) const {
  for (const auto& o : _objects)
    if (!o->_destroyed && o->Name == name) return o.get();
  return nullptr;
}

SceneObject* Scene::FindPath(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& o : _objects) {
    if (o->_destroyed || o->_parent != nullptr || o->Name != rootName) continue;
    SceneObject* node = o.get();
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    while (node && !rest.empty()) {
      const size_t next = rest.find('/');
      node = node->FindChild(rest.substr(0, next));
      rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
    }
    if (node) return node;
  }
  return nullptr;
}

template <typename F>
void Scene::ForEachLive(F&& call) {
  // Components added during the pass wait for the next one.
  const size_t count = _components.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = _components[i];
    if (c && c->_started && c->_enabled && c->Object().ActiveInHierarchy()) call(*c);
  }
}

void Scene::RunStarts() {
  // Start may create components; they start in this same pass if they are active.
  for (size_t i = 0; i < _pendingStart.size(); ++i) {
    Component* c = _pendingStart[i];
    if (!c || c->_started || !c->_enabled || !c->Object().ActiveInHierarchy()) continue;
    c->_started = true;
    _pendingStart[i] = nullptr;
    c->Start();
  }
  std::erase(_pendingStart, nullptr);
}

void Scene::RunFixedUpdate() { ForEachLive([](Component& c) { c.FixedUpdate(); }); }
void Scene::RunUpdate() { ForEachLive([](Component& c) { c.Update(); }); }
void Scene::RunLateUpdate() { ForEachLive([](Component& c) { c.LateUpdate(); }); }
void Scene::NotifyPause(bool paused) { ForEachLive([paused](Component& c) { c.OnApplicationPause(paused); }); }
void Scene::NotifyFocus(bool focused) { ForEachLive([focused](Component& c) { c.OnApplicationFocus(focused); }); }
void Scene::NotifyQuit() {
  const size_t count = _components.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = _components[i];
    if (c && c->_awoken && c->_enabled && c->Object().ActiveInHierarchy()) c->OnApplicationQuit();
  }
}

void Scene::CollectDestroyed() {
  if (!_hasDestroyed) return;
  _hasDestroyed = false;
  std::erase(_components, nullptr);
  for (auto& o : _objects)
    std::erase_if(o->_components, [](const auto& c) { return c->_destroyed; });
  std::erase_if(_objects, [](const auto& o) { return o->_destroyed; });
}

void Scene::DestroyAll() {
  for (size_t i = _objects.size(); i-- > 0;) {
    if (i >= _objects.size()) continue;
    auto& o = _objects[i];
    if (!o->_destroyed && o->_parent == nullptr) Destroy(*o);
  }
  CollectDestroyed();
  _objects.clear();
  _components.clear();
  _pendingStart.clear();
}

} // namespace engine
