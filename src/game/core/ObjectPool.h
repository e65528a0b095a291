#pragma once
// Ready-made hidden copies of a few scene templates, taken and given back instead of being
// created and destroyed each time. A copy is recognised on return by its name, the template's.
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Singleton.h"
#include "engine/time/Scheduler.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <map>
#include <vector>

namespace game {

// A template's idle copies, oldest first: a queue over one vector, so taking copies and giving
// them back allocates nothing once it has held that many (a deque allocates a block every few
// pushes as it moves along).
class IdleQueue {
public:
  using Item = engine::Ref<engine::SceneObject>;
  bool empty() const { return _head == _items.size(); }
  size_t size() const { return _items.size() - _head; }
  auto begin() const { return _items.begin() + static_cast<ptrdiff_t>(_head); }
  auto end() const { return _items.end(); }
  const Item& front() const { return _items[_head]; }
  void pop_front() {
    _items[_head++] = Item();
    if (_head == _items.size()) {
      _items.clear();
      _head = 0;
    }
  }
  void push_back(Item item) {
    // The taken front makes room before the vector grows.
    if (_head > 0 && _items.size() == _items.capacity()) {
      _items.erase(_items.begin(), _items.begin() + static_cast<ptrdiff_t>(_head));
      _head = 0;
    }
    _items.push_back(std::move(item));
  }

private:
  std::vector<Item> _items;
  size_t _head = 0; // the items before it are taken
};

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
  const IdleQueue* GetObjectPool(const engine::Template& recipe) const;

private:
  engine::SceneObject& MakeCopy(const engine::Template& recipe);
  bool IsConfigured(const engine::Template& recipe) const;
  void CancelPendingReturn(const engine::SceneObject& copy);

  std::map<const engine::Template*, IdleQueue> pooledObjects;
  engine::Ref<engine::SceneObject> poolParent;
  std::map<const engine::SceneObject*, engine::Scheduler::Id> pendingReturns;
};

} // namespace game
