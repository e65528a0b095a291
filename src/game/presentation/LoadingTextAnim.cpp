/*
 * Animates a loading caption from an endless coroutine, started with this component as its owner.
 */
#include "game/presentation/LoadingTextAnim.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/time/CoroutineRunner.h"

namespace game {

void LoadingTextAnim::Start() {
  // A text assigned beforehand wins; otherwise the one on this object is used.
  if (!loadingText) loadingText = engine::RefOf(Object().GetComponent<engine::Text>());
  Services().Coroutines().Start(Animate(), engine::RefOf(this));
}

engine::Task LoadingTextAnim::Animate() {
  for (int n = 0;; n = (n + 1) % 4) {
    // Fetched anew on each round, so a text that has gone is skipped.
    if (auto* text = loadingText.Get()) text->text = baseText + std::string(static_cast<size_t>(n), '.');
    co_await engine::Seconds{animationInterval};
  }
}

} // namespace game
