#include "game/core/PanelMotion.h"

#include "engine/haptics/Haptics.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/HapticFeedback.h"

namespace game {

namespace {

// The panel's lock against presses while it pops out; made on first use, reused after.
engine::CanvasGroup& PanelLock(engine::SceneObject& panel) {
  if (auto* group = panel.GetComponent<engine::CanvasGroup>()) return *group;
  return panel.AddComponent<engine::CanvasGroup>();
}

} // namespace

// The panel's own scene lends the services.
void PanelMotion::Open(engine::SceneObject& panel, std::function<void()> action) {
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

void PanelMotion::Hide(engine::SceneObject& panel, std::function<void()> action) {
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
    engine::SceneObject* hidden = &panel;
    tweens.Scale(*content, 0.8f, PopTime)
        .SetEase(engine::Ease::InBack)
        .SetUpdate(engine::TimeBase::Real)
        .OnComplete([hidden] { hidden->SetActive(false); });
  } else {
    panel.SetActive(false);
  }
  // The action is bound to nothing: it runs even though the panel is hidden by then.
  if (action) tweens.DelayedCall(PopTime, std::move(action), engine::TimeBase::Real);
}

} // namespace game
