/*
 * Runs the lifecycle of components from waking to freeing. A registered component is numbered in
 * creation order, woken once its scene is activated and its object is active, queued for its
 * Start, and listed in the passes it overrides as it starts. Callbacks may change these lists
 * while they are walked, so walks go by index, leaving and destruction only set flags, and a move
 * leaves null slots. CollectDestroyed removes the leftovers and must run outside those walks.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
// Used in place of a null record, so that Services() can dereference its pointer without a check.
const Services NoServices;
} // namespace

Scene::Scene(int buildIndex, std::string name, const engine::Services* services)
    : _buildIndex(buildIndex), _name(std::move(name)), _services(services ? services : &NoServices) {}

Scene::~Scene() { DestroyAll(); }

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  auto object = std::make_shared<SceneObject>(*this, std::move(name));
  SceneObject& ref = *object;
  _objects.push_back(std::move(object));
  if (parent) {
    // A child starts on its parent's layer, as widgets made under a layered canvas must.
    ref.Layer = parent->Layer;
    ref.SetParent(parent);
  }
  return ref;
}

SceneObject& Scene::Instantiate(const Template& recipe, SceneObject* parent) {
  SceneObject& root = CreateObject(recipe.Name, parent);
  if (recipe.Build) recipe.Build(root);
  return root;
}

void Scene::Register(Component& component) {
  component._sequence = _nextSequence++;
  _components.push_back(&component);
  if (_activated && component.Object().ActiveInHierarchy()) Wake(component);
}

// May be called repeatedly: _awoken lets Awake run once, and _enabledCalled pairs each OnEnable
// with one OnDisable. A component that is not enabled still gets its Awake here.
void Scene::Wake(Component& c) {
  if (c._destroyed) return;
  if (!c._awoken) {
    c._awoken = true;
    c.Awake();
    // Awake may have destroyed the component, and its OnDestroy has then already run.
    if (c._destroyed) return;
  }
  if (c._enabled && !c._enabledCalled && c.Object().ActiveInHierarchy()) {
    c._enabledCalled = true;
    // Its Awake may have moved it to another scene.
    c.Object().OwnerScene().Join(c);
    // Comes last, so an OnEnable that deactivates its object finds the component joined and
    // flagged, and Disable can undo both.
    c.OnEnable();
  }
}

void Scene::Disable(Component& c) {
  if (!c._enabledCalled) return;
  c._enabledCalled = false;
  c.Object().OwnerScene().Leave(c);
  c.OnDisable();
}

void Scene::Join(Component& c) {
  if (c._started) {
    JoinPasses(c);
    return;
  }
  if (c._startQueued) return;
  c._startQueued = true;
  // With 3 and 7 queued, a joining 5 is appended after 7 and sets the flag, and RunStarts sorts
  // them to 3, 5, 7. A null at the back has no sequence to compare, so it counts as unsorted.
  if (!_pendingStart.empty() && (_pendingStart.back() == nullptr || _pendingStart.back()->_sequence > c._sequence))
    _startsUnsorted = true;
  _pendingStart.push_back(&c);
}

void Scene::JoinPasses(Component& c) {
  for (size_t p = 0; p < _passes.size(); ++p) {
    const uint8_t bit = PassBit(static_cast<FramePass>(p));
    // _listed stays set after a leave until the list is swept, so a component that returns before
    // then reuses its old slot instead of being listed twice.
    if ((c._passes & bit) == 0 || (c._listed & bit) != 0) continue;
    c._listed |= bit;
    PassList& list = _passes[p];
    if (!list.Running) {
      if (!list.Members.empty() && (list.Members.back() == nullptr || list.Members.back()->_sequence > c._sequence))
        list.Unsorted = true;
      list.Members.push_back(&c);
      continue;
    }
    // Mid-pass the list stays in order: a component later than the one running is visited in
    // this pass, an earlier one first in the next, as a walk over every component would do.
    size_t at = list.Cursor;
    // With {2, 4, 9} and 4 running at index 1, a joining 6 goes in at index 2 and is visited next.
    // A joining 3 goes in at index 1 and Cursor moves to 2, still on the 4, so the pass goes on
    // with 9.
    if (c._sequence > list.CursorSequence) {
      at = list.Cursor + 1;
      while (at < list.Members.size() && (list.Members[at] == nullptr || list.Members[at]->_sequence < c._sequence))
        ++at;
    } else {
      ++list.Cursor;
    }
    list.Members.insert(list.Members.begin() + static_cast<std::ptrdiff_t>(at), &c);
  }
}

// Nothing is erased here, since a pass may be walking the list; the slot and its _listed bit stay
// until Sweep.
void Scene::Leave(Component& c) {
  for (size_t p = 0; p < _passes.size(); ++p)
    if ((c._listed & PassBit(static_cast<FramePass>(p))) != 0) _passes[p].Stale = true;
}

bool Scene::IsMember(const Component& c, FramePass pass) const {
  return (c._passes & PassBit(pass)) != 0 && !c._destroyed && c._started && c._enabled &&
         c._object->_activeInHierarchy && c._object->_scene == this;
}

void Scene::Sweep(PassList& list, FramePass pass) {
  list.Stale = false;
  const uint8_t bit = PassBit(pass);
  std::erase_if(list.Members, [&](Component* c) {
    if (c == nullptr) return true;
    if (IsMember(*c, pass)) return false;
    // Without clearing the bit, JoinPasses would take the component as still listed and not add it
    // again.
    c->_listed &= static_cast<uint8_t>(~bit);
    return true;
  });
}

void Scene::Activate() {
  if (_activated) return;
  _activated = true;
  // Components created while waking others are woken by Register itself.
  const size_t count = _components.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = _components[i];
    if (c && !c->_destroyed && c->Object().ActiveInHierarchy()) Wake(*c);
  }
}

void Scene::Destroy(SceneObject& object) {
  if (object._destroyed) return;
  // Its own scene sweeps it at the end of the frame.
  if (object._scene != this) return object._scene->Destroy(object);
  if (SceneObject* parent = object._parent) {
    parent->_childrenStale = true;
    _staleParents.push_back(parent->weak_from_this());
  }
  DestroyTree(object);
}

void Scene::DestroyTree(SceneObject& object) {
  // Children first, so a parent's OnDestroy sees its children gone, as on unload.
  for (size_t i = object._children.size(); i-- > 0;) {
    SceneObject& child = *object._children[i];
    if (child._destroyed) continue;
    object._childrenStale = true;
    DestroyTree(child);
  }
  const bool wasActive = object.ActiveInHierarchy();
  for (size_t i = 0; i < object._components.size(); ++i) {
    Component& c = *object._components[i];
    if (c._destroyed) continue;
    if (wasActive) Disable(c);
    DestroyComponent(c);
  }
  // Marked after the components' callbacks, so during OnDisable and OnDestroy the object still
  // counts as live and still has its parent.
  object._destroyed = true;
  object._activeInHierarchy = false;
  object._parent = nullptr;
  _hasDestroyed = true;
}

void Scene::Destroy(Component& component) {
  if (component._destroyed) return;
  if (Scene& home = component.Object().OwnerScene(); &home != this) return home.Destroy(component);
  Disable(component);
  DestroyComponent(component);
}

void Scene::DestroyComponent(Component& c) {
  // Set before OnDestroy, so a callback that destroys the same component again returns at once.
  c._destroyed = true;
  Leave(c);
  if (c._awoken) c.OnDestroy();
  c._subscriptions.clear();
  _hasDestroyed = true;
}

void Scene::MoveObjectTo(SceneObject& object, Scene& target) {
  assert(object._parent == nullptr && "only a root object moves between scenes");
  if (&target == this) return;
  std::vector<SceneObject*> tree{&object};
  for (size_t i = 0; i < tree.size(); ++i)
    for (auto* child : tree[i]->Children()) tree.push_back(child);
  // Set first, because the steps below pick out what moves by comparing _scene with the target.
  for (SceneObject* o : tree) o->_scene = &target;
  for (auto& o : _objects)
    if (o->_scene == &target) target._objects.push_back(o);
  std::erase_if(_objects, [&](const auto& o) { return o->_scene == &target; });
  // This may run inside a walk over these lists (an Awake that keeps its object across loads),
  // so the moved components leave empty slots, swept at the end of the frame.
  const auto vacate = [&](Component*& c) {
    if (c && c->_object->_scene == &target) c = nullptr;
  };
  for (Component*& c : _components) vacate(c);
  for (Component*& c : _pendingStart) vacate(c);
  for (PassList& list : _passes) {
    for (Component*& c : list.Members) vacate(c);
    list.Stale = true;
  }
  // Nothing was destroyed, but without this CollectDestroyed returns early and the empty slots
  // would stay.
  _hasDestroyed = true;
  // In the other scene they come after everything it holds, in their own order.
  for (SceneObject* o : tree) {
    // Components an Awake below adds are the other scene's own already.
    const size_t count = o->_components.size();
    for (size_t i = 0; i < count; ++i) {
      Component* c = o->_components[i].get();
      if (c->_destroyed) continue;
      // Sequence numbers are per scene. The old _listed bits and queue flag speak of slots just
      // emptied; left set, they would make Join and JoinPasses skip the component in the new
      // scene.
      c->_sequence = target._nextSequence++;
      c->_listed = 0;
      c->_startQueued = false;
      target._components.push_back(c);
      // One the walk here had not reached yet wakes there, as it would have here; one in the
      // middle of its Awake goes on where it was.
      if (c->_enabledCalled)
        target.Join(*c);
      else if (!c->_awoken && target._activated && o->ActiveInHierarchy())
        target.Wake(*c);
    }
  }
}

SceneObject* Scene::Find(std::string_view name) const {
  for (const auto& o : _objects)
    if (!o->_destroyed && o->Name == name) return o.get();
  return nullptr;
}

// For "Canvas/Footer/Page0" the root name is Canvas, and rest goes from "Footer/Page0" to "Page0"
// to empty, with one FindChild for each step. If the path breaks off below one root, the next root
// of that name is tried.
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
  // Components added during the notice wait for the next one.
  const size_t count = _components.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = _components[i];
    if (c && !c->_destroyed && c->_started && c->_enabled && c->Object().ActiveInHierarchy()) call(*c);
  }
}

template <typename F>
void Scene::RunPass(FramePass pass, F&& call) {
  PassList& list = _passes[static_cast<size_t>(pass)];
  assert(!list.Running && "a pass is not re-entrant");
  // Has to precede the sort, which reads through each pointer: MoveObjectTo sets Stale whenever it
  // leaves empty slots, so this removes them.
  if (list.Stale) Sweep(list, pass);
  if (list.Unsorted) {
    list.Unsorted = false;
    std::sort(list.Members.begin(), list.Members.end(),
              [](const Component* a, const Component* b) { return a->_sequence < b->_sequence; });
  }
  list.Running = true;
  for (list.Cursor = 0; list.Cursor < list.Members.size(); ++list.Cursor) {
    Component* c = list.Members[list.Cursor];
    if (c == nullptr || !IsMember(*c, pass)) continue;
    // Kept apart from the list, because the call may move the component to another scene, which
    // empties its slot and renumbers it, while JoinPasses still needs the old number.
    list.CursorSequence = c->_sequence;
    call(*c);
  }
  list.Running = false;
}

void Scene::RunStarts() {
  if (_startsUnsorted) {
    _startsUnsorted = false;
    std::erase(_pendingStart, nullptr);
    std::sort(_pendingStart.begin(), _pendingStart.end(),
              [](const Component* a, const Component* b) { return a->_sequence < b->_sequence; });
  }
  // Start may create or activate components; they join the end of the queue and start in this pass.
  for (size_t i = 0; i < _pendingStart.size(); ++i) {
    if (_pendingStart[i] == nullptr) continue;
    Component& c = *_pendingStart[i];
    // Cleared even for a component skipped below, so that Join can queue it again when it is next
    // enabled.
    c._startQueued = false;
    // One disabled or deactivated since it woke waits outside until it is enabled again.
    if (c._started || c._destroyed || !c._enabled || !c.Object().ActiveInHierarchy()) continue;
    c._started = true;
    // Listed before Start runs, so a Start that deactivates or moves its object is handled by
    // Leave or MoveObjectTo like any listed component.
    JoinPasses(c);
    c.Start();
  }
  _pendingStart.clear();
  _startsUnsorted = false;
}

size_t Scene::PendingStartCount() const {
  return static_cast<size_t>(std::count_if(_pendingStart.begin(), _pendingStart.end(),
                                           [](const Component* c) { return c && c->_startQueued; }));
}

size_t Scene::PassMemberCount(FramePass pass) const {
  const auto& members = _passes[static_cast<size_t>(pass)].Members;
  return static_cast<size_t>(
      std::count_if(members.begin(), members.end(), [&](const Component* c) { return c && IsMember(*c, pass); }));
}

void Scene::RunFixedUpdate() {
  RunPass(FramePass::FixedUpdate, [](Component& c) { c.FixedUpdate(); });
}
void Scene::RunUpdate() {
  RunPass(FramePass::Update, [](Component& c) { c.Update(); });
}
void Scene::RunLateUpdate() {
  RunPass(FramePass::LateUpdate, [](Component& c) { c.LateUpdate(); });
}
void Scene::NotifyPause(bool paused) { ForEachLive([paused](Component& c) { c.OnApplicationPause(paused); }); }
void Scene::NotifyFocus(bool focused) { ForEachLive([focused](Component& c) { c.OnApplicationFocus(focused); }); }
// Asks for _awoken where ForEachLive asks for _started, so a component still waiting for its Start
// also hears of the quit.
void Scene::NotifyQuit() {
  const size_t count = _components.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = _components[i];
    if (c && !c->_destroyed && c->_awoken && c->_enabled && c->Object().ActiveInHierarchy()) c->OnApplicationQuit();
  }
}

void Scene::CollectDestroyed() {
  if (!_hasDestroyed) return;
  _hasDestroyed = false;
  // Comes before the objects are freed, since CompactChildren reads _destroyed from each child.
  // Children() may have compacted a list already, and the flag then spares the work.
  for (const auto& weak : _staleParents)
    if (auto parent = weak.lock(); parent && parent->_childrenStale) parent->CompactChildren();
  _staleParents.clear();
  const auto destroyed = [](const Component* c) { return c == nullptr || c->_destroyed; };
  // The raw pointers go before the shared ones that own the components, as these checks and Sweep
  // read through them.
  std::erase_if(_components, destroyed);
  std::erase_if(_pendingStart, destroyed);
  for (size_t p = 0; p < _passes.size(); ++p)
    if (_passes[p].Stale) Sweep(_passes[p], static_cast<FramePass>(p));
  for (auto& o : _objects)
    std::erase_if(o->_components, [](const auto& c) { return c->_destroyed; });
  std::erase_if(_objects, [](const auto& o) { return o->_destroyed; });
}

// Only roots are destroyed directly, the last in the list first, and they take their children
// along. A callback may move objects away and shorten the list, hence the second bounds check.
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
  for (PassList& list : _passes) list.Members.clear();
}

} // namespace engine
