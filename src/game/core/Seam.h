#pragma once
// How a component reaches a manager that lives in a folder above its own: through a small
// interface declared here in core/ (SoundPlayer, QuestHooks, Screens, ...), which the manager
// implements. Seam<I>(services) answers the implementation: the cached one while it lives, else the
// first component of the loaded scenes (the active scene, then the persistent one) implementing I,
// else null, and the caller skips what it would have told. The cache is per engine
// (Services::Locals), as engine::Singleton's is, so a restart or a second engine starts clean.
// Builders wire nothing for it: a scene that holds the manager is enough.
#include "engine/scene/Component.h"
#include "engine/scene/EngineLocals.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"

namespace game {

template <typename I>
I* Seam(const engine::Services& services) {
  struct Cache {
    engine::Ref<engine::Component> Owner;
    I* Found = nullptr;
  };
  Cache& cache = services.Locals().Get<Cache>();
  if (cache.Owner.Get()) return cache.Found;
  I* found = services.Scenes().FindObjectOfType<I>();
  cache.Owner = engine::RefOf(dynamic_cast<engine::Component*>(found));
  cache.Found = found;
  return found;
}

} // namespace game
