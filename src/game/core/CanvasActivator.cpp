/*
 * Grows and shrinks the first child of a trigger volume's object as the farmer comes and goes.
 * Start records the scale that both handlers use, so it has to run before the first trigger event.
 */
#include "game/core/CanvasActivator.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/tween/TweenManager.h"

namespace game {

engine::SceneObject* CanvasActivator::Popup() const { return Object().Child(0); }

void CanvasActivator::Start() {
  engine::SceneObject* popup = Popup();
  if (!popup) return;
  popup->SetActive(false);
  _scale = popup->LocalScale;
}

void CanvasActivator::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject* popup = Popup();
  if (!popup || !other.CompareTag("Player")) return;
  auto& tweens = Services().Tweens();
  // Killed before the scale is set, so a shrink still running cannot write over it or hide the
  // pop-up at its end.
  tweens.Kill(engine::TweenKey::Of(&Object()));
  popup->LocalScale = glm::vec3(HiddenScale);
  tweens.Scale(*popup, _scale, PopDuration).SetEase(engine::Ease::OutBack).SetId(engine::TweenKey::Of(&Object()));
  popup->SetActive(true);
}

void CanvasActivator::OnTriggerExit(engine::Collider& other) {
  engine::SceneObject* popup = Popup();
  if (!popup || !other.CompareTag("Player")) return;
  auto& tweens = Services().Tweens();
  tweens.Kill(engine::TweenKey::Of(&Object()));
  // An exit during the growth jumps to the laid-out scale first, so the shrink starts from full
  // size.
  popup->LocalScale = _scale;
  // The callback keeps a Ref and resolves it when the tween ends, as the pop-up may be gone by
  // then.
  engine::Ref<engine::SceneObject> target = popup->SelfRef();
  tweens.Scale(*popup, glm::vec3(HiddenScale), PopDuration)
      .SetEase(engine::Ease::OutBack)
      .SetId(engine::TweenKey::Of(&Object()))
      .OnComplete([target] {
        if (auto* o = target.Get()) o->SetActive(false);
      });
}

} // namespace game
