#include "game/presentation/PopPanel.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/EX_GameManager.h"
#include "game/presentation/HapticFeedback.h"
#include "game/progression/PlayerController.h"

namespace game {

namespace {

// The panel's lock against presses while it pops out; made on first use, reused after.
engine::CanvasGroup& PanelLock(engine::SceneObject& panel) {
  if (auto* group = panel.GetComponent<engine::CanvasGroup>()) return *group;
  return panel.AddComponent<engine::CanvasGroup>();
}

} // namespace

void PopPanel::Open(engine::SceneObject& panel, std::function<void()> action) {
  // Static: the panel's own scene lends the services.
  const engine::Services& services = panel.OwnerScene().Services();
  HapticFeedback::RigidImpact(services.Haptics());
  auto& tweens = services.Tweens();
  engine::SceneObject* content = panel.Child(0);
  if (content) {
    content->SetActive(false);
    // Finishing a pop-out still running hides the panel; it shows again below.
    tweens.Complete(*content);
    content->LocalScale = glm::vec3(0.8f);
    tweens.Scale(*content, 1.0f, PopTime).SetEase(engine::Ease::OutBack).SetUpdate(engine::TimeBase::Real);
  }
  PanelLock(panel).Interactable = true;
  panel.SetActive(true);
  if (content) content->SetActive(true);
  if (action) tweens.DelayedCall(PopTime, std::move(action), engine::TimeBase::Real, panel);
}

void PopPanel::Hide(engine::SceneObject& panel, std::function<void()> action) {
  const engine::Services& services = panel.OwnerScene().Services();
  HapticFeedback::RigidImpact(services.Haptics());
  auto& tweens = services.Tweens();
  engine::SceneObject* content = panel.Child(0);
  // Still drawn while it pops out, but no longer pressed: its dim backdrop keeps the finger off
  // what lies under it.
  PanelLock(panel).Interactable = false;
  if (content) {
    tweens.Complete(*content);
    content->LocalScale = glm::vec3(1.0f);
    // The tween is bound to the content, a child of the panel: the panel outlives every call.
    engine::SceneObject* shown = &panel;
    tweens.Scale(*content, 0.8f, PopTime)
        .SetEase(engine::Ease::InBack)
        .SetUpdate(engine::TimeBase::Real)
        .OnComplete([shown] { shown->SetActive(false); });
  } else {
    panel.SetActive(false);
  }
  // The action is bound to nothing: it runs even though the panel is hidden by then.
  if (action) tweens.DelayedCall(PopTime, std::move(action), engine::TimeBase::Real);
}

void PopPanel::HideIfUp(std::function<void()> action) {
  if (IsUp()) Hide(Object(), std::move(action));
}

void PopPanel::LetPlayerWalk(bool canMove) const {
  auto* gm = EX_GameManager::Instance(Services());
  if (gm && gm->_PlayerController) gm->_PlayerController->_canMove = canMove;
}

} // namespace game
