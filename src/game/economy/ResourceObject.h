#pragma once
// One unit of a resource as an object: lying on its pile, or flying onto the farmer once picked up.
// Units come from the object pool and go back to it; none is created or destroyed per pick-up once
// the pool is warm.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class ResourceObjectHolder;
struct Resource;

class ResourceObject : public engine::Component {
public:
  ResourceObjectHolder* Holder = nullptr;
  game::Resource* resource = nullptr;
  // Height of one layer of this model on a pile, world units.
  float posY = 0.25f;

  // Leaves the pile: its amount falls by one and the unit drops out of its list at once. With
  // toPlayer the wallet gains the unit in the same call, before the unit jumps onto `player`
  // (0.5 s) and goes back to the pool; the flight is only a show, so stopping the game during it
  // loses nothing and doubles nothing. Without, the unit just goes back to the pool.
  void Collect(bool toPlayer, engine::SceneObject* player = nullptr);
  // The unit is back in the pool (its flight is over or cut short).
  void Release();
};

} // namespace game
