#pragma once
// Ready-made hidden copies of a few scene templates, taken and given back instead of being
// created and destroyed each time. A copy is recognised on return by its name, the template's.
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Singleton.h"
#include "engine/time/Scheduler.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <deque>
#include <map>
#include <vector>

namespace game {

class ObjectPool : public engine::Singleton<ObjectPool> {
public:
  struct PooledObject {
    const engine::Template* objectToPool = nullptr;
    int poolSize = 10;
  };

  std::vector<PooledObject> objectsToPool;

  void Awake() override;

  // A shown copy, or null when the template is not configured.
  engine::SceneObject* GetObject(const engine::Template& recipe);
  engine::SceneObject* GetPooledObject(const engine::Template& recipe, engine::SceneObject* parent);
  engine::SceneObject* GetPooledObject(const engine::Template& recipe, glm::vec3 position, glm::quat rotation,
                                       engine::SceneObject* parent);
  // Gives the copy back now (delay <= 0) or after delay seconds of game time. A copy has at most
  // one return pending: a new one replaces it, and giving the copy back now cancels it.
  void ReturnToPool(engine::SceneObject& copy, float delay);
  // A copy already idle stays once in the idle list: a second return does nothing.
  void ReturnPooledObject(engine::SceneObject& copy);
  const engine::Template* FindTemplate(const engine::SceneObject& copy) const;
  // The idle copies of the template, oldest first; null when the map has no entry.
  const std::deque<engine::Ref<engine::SceneObject>>* GetObjectPool(const engine::Template& recipe) const;

private:
  engine::SceneObject& MakeCopy(const engine::Template& recipe);
  bool IsConfigured(const engine::Template& recipe) const;
  void CancelPendingReturn(const engine::SceneObject& copy);

  std::map<const engine::Template*, std::deque<engine::Ref<engine::SceneObject>>> pooledObjects;
  engine::Ref<engine::SceneObject> poolParent;
  std::map<const engine::SceneObject*, engine::Scheduler::Id> pendingReturns;
};

} // namespace game
