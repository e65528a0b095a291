/*
 * Keeps an object's place in the hierarchy, its activity and its transform, and hands new
 * components to the scene. Activity changes run in two steps, flags for the subtree first and
 * callbacks after, through the scene's Wake and Disable. Before the scene is activated only the
 * flags change, and Activate later wakes by them. World transforms are computed up through the
 * parents at each call, with nothing cached.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cassert>

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : Name(std::move(name)), _scene(&scene) {}

void SceneObject::SetActive(bool active) {
  if (_activeSelf == active || _destroyed) return;
  _activeSelf = active;
  RefreshActivity();
}

void SceneObject::RefreshActivity() {
  const bool active = _activeSelf && !_destroyed && (_parent == nullptr || _parent->_activeInHierarchy);
  if (active == _activeInHierarchy) return;
  SetSubtreeActivity(active);
  if (_scene->IsActivated()) NotifyActivity();
}

void SceneObject::SetSubtreeActivity(bool active) {
  _activeInHierarchy = active;
  // A child that is inactive itself sees no change.
  for (SceneObject* child : _children)
    if (!child->_destroyed && child->_activeSelf) child->SetSubtreeActivity(active);
}

void SceneObject::NotifyActivity() {
  // Each component is brought in line with the flag as it reads now, so a callback that changes
  // activity again leaves every component matching the final state.
  for (size_t i = 0; i < _components.size(); ++i) {
    Component& c = *_components[i];
    if (c._destroyed) continue;
    if (_activeInHierarchy)
      _scene->Wake(c);
    else
      _scene->Disable(c);
  }
  for (size_t i = 0; i < _children.size(); ++i) {
    SceneObject* child = _children[i];
    if (!child->_destroyed && child->_activeSelf) child->NotifyActivity();
  }
}

const std::vector<SceneObject*>& SceneObject::Children() const {
  if (_childrenStale) CompactChildren();
  return _children;
}

void SceneObject::CompactChildren() const {
  _childrenStale = false;
  std::erase_if(_children, [](const SceneObject* child) { return child->_destroyed; });
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (auto* child : _children)
    if (!child->_destroyed && child->Name == name) return child;
  return nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
  assert(parent != this && "an object cannot be its own parent");
  if (parent == _parent) return;
  assert(!_destroyed && "a destroyed object cannot be reparented");
  // Read while the old parent is still linked; afterwards it would give the position under the new
  // one. Only the position can be kept, while rotation and scale stay local.
  const glm::vec3 world = Position();
  if (_parent) std::erase(_parent->_children, this);
  _parent = parent;
  if (_parent) _parent->_children.push_back(this);
  if (keepWorldPosition) SetPosition(world);
  // Has to follow the relinking, since the flag is derived from the new parent's.
  RefreshActivity();
  NotifyHierarchyChanged();
}

void SceneObject::SetSiblingIndex(size_t index) {
  if (!_parent) return;
  // Called for its compaction, so that index counts live siblings only.
  _parent->Children();
  auto& siblings = _parent->_children;
  // Already there: nothing moved, so nothing below hears of a change (the interface would lay
  // itself out again).
  const auto at = std::find(siblings.begin(), siblings.end(), this);
  // With three siblings an index of 9 is clamped to 2, the last place. After the erase below two
  // remain, so 9 is again clamped to 2, which inserts at the end.
  if (static_cast<size_t>(at - siblings.begin()) == std::min(index, siblings.size() - 1)) return;
  std::erase(siblings, this);
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
  NotifyHierarchyChanged();
}

void SceneObject::NotifyHierarchyChanged() {
  if (!_scene->IsActivated()) return;
  for (size_t i = 0; i < _components.size(); ++i)
    if (!_components[i]->IsDestroyed()) _components[i]->OnHierarchyChanged();
  const auto& children = Children();
  for (size_t i = 0; i < children.size(); ++i) children[i]->NotifyHierarchyChanged();
}

glm::mat4 SceneObject::LocalMatrix() const {
  // The three products written out: the same numbers, without multiplying by the zeros.
  glm::mat4 m = glm::mat4_cast(LocalRotation);
  // Scaling the columns of the rotation applies the scale before the rotation.
  m[0] *= LocalScale.x;
  m[1] *= LocalScale.y;
  m[2] *= LocalScale.z;
  m[3] = glm::vec4(LocalPosition, 1.0f);
  return m;
}

glm::mat4 SceneObject::LocalToWorld() const {
  return _parent ? _parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

glm::vec3 SceneObject::Position() const {
  if (!_parent) return LocalPosition;
  return glm::vec3(_parent->LocalToWorld() * glm::vec4(LocalPosition, 1.0f));
}

void SceneObject::SetPosition(const glm::vec3& world) {
  if (!_parent) {
    LocalPosition = world;
    return;
  }
  // Under an unrotated parent at x 10 with scale 2, world x 14 becomes local x 2. A parent scaled
  // to zero on an axis has no inverse.
  LocalPosition = glm::vec3(glm::inverse(_parent->LocalToWorld()) * glm::vec4(world, 1.0f));
}

glm::quat SceneObject::Rotation() const { return _parent ? _parent->Rotation() * LocalRotation : LocalRotation; }

void SceneObject::Attach(std::shared_ptr<Component> component, uint8_t passes) {
  assert(!_destroyed && "cannot add a component to a destroyed object");
  // Owner and passes are set and the component is stored before Register, which may run Awake at
  // once, and Awake may use them.
  component->_object = this;
  component->_passes = passes;
  Component& ref = *component;
  _components.push_back(std::move(component));
  _scene->Register(ref);
}

} // namespace engine
