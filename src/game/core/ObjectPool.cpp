/*
 * Fills one idle queue per configured template in Awake, then moves copies between those queues
 * and the scene. Taking a copy pops the oldest live one and shows it, or creates another when the
 * queue has none. Giving it back finds the queue through the copy's name, hides the copy and parks
 * it under the pool's parent object. Delayed returns are tracked per copy, so that an immediate
 * return or a newer delay can cancel the earlier one.
 */
#include "game/core/ObjectPool.h"

#include "engine/log/Log.h"
#include "engine/scene/Services.h"
#include "engine/time/Scheduler.h"

#include <algorithm>

namespace game {

void ObjectPool::Awake() {
  pooledObjects.clear();
  poolParent = Object().OwnerScene().CreateObject("Object Pool").SelfRef();
  for (const PooledObject& entry : objectsToPool) {
    if (!entry.objectToPool) continue;
    IdleQueue idle;
    for (int i = 0; i < entry.poolSize; ++i) {
      engine::SceneObject& copy = MakeCopy(*entry.objectToPool);
      copy.SetActive(false);
      copy.SetParent(poolParent.Get());
      idle.push_back(copy.SelfRef());
    }
    pooledObjects[entry.objectToPool] = std::move(idle);
  }
}

engine::SceneObject& ObjectPool::MakeCopy(const engine::Template& recipe) {
  engine::SceneObject& copy = Object().OwnerScene().Instantiate(recipe);
  // FindTemplate recognises a returned copy by this name alone, so a copy must not be renamed
  // while in use, and configured templates need distinct names because the first match wins.
  copy.Name = recipe.Name;
  return copy;
}

bool ObjectPool::IsConfigured(const engine::Template& recipe) const {
  return std::any_of(objectsToPool.begin(), objectsToPool.end(),
                     [&](const PooledObject& entry) { return entry.objectToPool == &recipe; });
}

engine::SceneObject* ObjectPool::GetObject(const engine::Template& recipe) {
  if (auto it = pooledObjects.find(&recipe); it != pooledObjects.end()) {
    auto& idle = it->second;
    // Copies destroyed by someone else are skipped rather than handed out.
    while (!idle.empty()) {
      // The reference is resolved before the pop, which clears its slot in the queue.
      engine::SceneObject* copy = idle.front().Get();
      idle.pop_front();
      if (!copy) continue;
      copy->SetActive(true);
      return copy;
    }
  }
  // Reached when no idle copy is left. A configured template grows past its poolSize: with 10
  // copies out, the eleventh request creates a new one.
  if (!IsConfigured(recipe)) return nullptr;
  engine::SceneObject& copy = MakeCopy(recipe);
  // Gives a template configured after Awake a queue for its copies to return to; an existing queue
  // is left as it is.
  pooledObjects.try_emplace(&recipe);
  copy.SetActive(true);
  return &copy;
}

engine::SceneObject* ObjectPool::GetPooledObject(const engine::Template& recipe, engine::SceneObject* parent) {
  engine::SceneObject* copy = GetObject(recipe);
  if (!copy) {
    engine::LogError("object pool: template \"{}\" is not configured", recipe.Name);
    return nullptr;
  }
  copy->SetParent(parent);
  copy->LocalPosition = glm::vec3(0.0f);
  return copy;
}

engine::SceneObject* ObjectPool::GetPooledObject(const engine::Template& recipe, glm::vec3 position, glm::quat rotation,
                                                 engine::SceneObject* parent) {
  engine::SceneObject* copy = GetObject(recipe);
  if (!copy) {
    engine::LogError("object pool: template \"{}\" is not configured", recipe.Name);
    return nullptr;
  }
  copy->SetParent(parent);
  copy->SetPosition(position);
  const glm::quat parentRotation = parent ? parent->Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  // World rotation is the parent's times the local one, so the parent's inverse is applied first
  // to make the copy end up at the requested world rotation. Without a parent the identity leaves
  // it unchanged.
  copy->LocalRotation = glm::inverse(parentRotation) * rotation;
  return copy;
}

void ObjectPool::ReturnToPool(engine::SceneObject& copy, float delay) {
  if (delay <= 0.0f) {
    ReturnPooledObject(copy);
    return;
  }
  // Overwriting the map entry alone would leave the earlier callback scheduled, and it would take
  // the copy back too soon.
  CancelPendingReturn(copy);
  engine::Ref<engine::SceneObject> target = copy.SelfRef();
  // The raw address serves only as a map key and is not dereferenced by the callback, so the entry
  // can be erased even if the copy was destroyed during the delay.
  const engine::SceneObject* key = &copy;
  pendingReturns[key] = Services().Delays().After(
      delay, engine::TimeBase::Game,
      [this, target, key] {
        // Erased before the return, so that CancelPendingReturn finds nothing and does not try to
        // cancel the callback now running.
        pendingReturns.erase(key);
        if (auto* o = target.Get()) ReturnPooledObject(*o);
      },
      engine::RefOf<engine::Component>(this));
}

void ObjectPool::CancelPendingReturn(const engine::SceneObject& copy) {
  auto it = pendingReturns.find(&copy);
  if (it == pendingReturns.end()) return;
  Services().Delays().Cancel(it->second);
  pendingReturns.erase(it);
}

void ObjectPool::ReturnPooledObject(engine::SceneObject& copy) {
  // Otherwise a late delayed return would take back a copy handed out again meanwhile.
  CancelPendingReturn(copy);
  const engine::Template* recipe = FindTemplate(copy);
  auto it = recipe ? pooledObjects.find(recipe) : pooledObjects.end();
  if (it == pooledObjects.end()) {
    // Not ours: hide it rather than keep an object the pool cannot hand out again.
    engine::LogWarning("object pool: \"{}\" matches no pooled template; hidden, not pooled", copy.Name);
    copy.SetActive(false);
    return;
  }
  auto& idle = it->second;
  // A copy queued twice would later be handed to two callers at once.
  if (std::any_of(idle.begin(), idle.end(), [&](const auto& ref) { return ref.Get() == &copy; })) return;
  idle.push_back(copy.SelfRef());
  copy.SetParent(poolParent.Get());
  copy.SetPosition(glm::vec3(0.0f));
  copy.SetActive(false);
}

const engine::Template* ObjectPool::FindTemplate(const engine::SceneObject& copy) const {
  for (const PooledObject& entry : objectsToPool)
    if (entry.objectToPool && entry.objectToPool->Name == copy.Name) return entry.objectToPool;
  return nullptr;
}

// The pointer refers to the live queue, not a snapshot: later takes and returns change it, and
// running Awake again invalidates it.
const IdleQueue* ObjectPool::GetObjectPool(const engine::Template& recipe) const {
  auto it = pooledObjects.find(&recipe);
  return it == pooledObjects.end() ? nullptr : &it->second;
}

} // namespace game
