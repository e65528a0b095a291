/*
 * Moves one unit off its pile: the pile gives it up first, the wallet is credited next, and only
 * then does the jump onto the player start. The jump's end callback asks the wallet for a flying
 * icon and hands the unit to Release. Both routes end there, so a unit is stripped of its pile,
 * tweens and scale before it can be reused.
 */
#include "game/economy/ResourceObject.h"

#include "engine/random/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/tween/TweenManager.h"
#include "game/core/HapticFeedback.h"
#include "game/core/ObjectPool.h"
#include "game/core/Seam.h"
#include "game/core/SoundPlayer.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourceObjectHolder.h"

#include <cassert>

namespace game {

void ResourceObject::Collect(bool toPlayer, engine::SceneObject* player) {
  assert(Holder != nullptr && resource != nullptr && "a unit on a pile knows its pile and resource");
  Holder->TakeUnit(*this);
  Holder = nullptr;
  const engine::Services& services = Services();
  auto* wallet = ResourceManager::Instance(services);
  if (toPlayer && wallet) wallet->AddResource(resource->ID, 1.0f, false);
  if (!toPlayer || player == nullptr) {
    Release();
    return;
  }

  engine::SceneObject& unit = Object();
  unit.SetActive(true);
  unit.SetParent(player, true);
  auto& tweens = services.Tweens();
  // The pile's pop-in scale and spin may still be running on this unit and would fight the tweens
  // started below.
  tweens.Kill(unit);
  auto& random = services.Random();
  const glm::vec3 turn(static_cast<float>(random.Range(-90, 89)), static_cast<float>(random.Range(-90, 89)),
                       static_cast<float>(random.Range(-90, 89)));
  tweens.LocalRotate(unit, turn, 0.5);
  // Shrinks in the second half of the jump: 0.25 s of delay plus 0.25 s of scaling end with the
  // 0.5 s flight.
  tweens.Scale(unit, 0.1f, 0.25).SetDelay(0.25);
  tweens.LocalJump(unit, glm::vec3(0.0f, 0.5f, 0.0f), 0.5f, 1, 0.5).OnComplete([this] {
    const engine::Services& s = Services();
    HapticFeedback::RigidImpact(s.Haptics());
    if (auto* sound = Seam<SoundPlayer>(s)) sound->PlaySound(SoundEnum::Collect);
    if (auto* w = ResourceManager::Instance(s); w && resource) w->SpawnResourceUI(*resource);
    Release();
  });
}

void ResourceObject::Release() {
  Holder = nullptr;
  engine::SceneObject& unit = Object();
  // Killed before the scale is reset, since a running tween would go on changing a unit that
  // already lies in the pool.
  Services().Tweens().Kill(unit);
  unit.LocalScale = glm::vec3(1.0f);
  if (auto* pool = ObjectPool::Instance(Services()))
    pool->ReturnPooledObject(unit);
  else
    unit.OwnerScene().Destroy(unit);
}

} // namespace game
