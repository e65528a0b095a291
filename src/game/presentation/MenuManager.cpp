#include "game/presentation/MenuManager.h"

#include "engine/haptics/Haptics.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/tween/TweenManager.h"
#include "game/presentation/HapticFeedback.h"

namespace game {

void MenuManager::ChancePlayPage() {
  if (auto* page = BasePage.Get()) page->SetActive(false);
  if (auto* page = FieldPage.Get()) page->SetActive(true);
}

void MenuManager::ShowSettingsPanel() {
  if (auto* panel = SettingsPanel.Get()) OpenPanel(*panel);
}

void MenuManager::HideSettingsPanel() {
  if (auto* panel = SettingsPanel.Get(); panel && panel->ActiveSelf()) HidePanel(*panel);
}

void MenuManager::OpenPanel(engine::SceneObject& _Panel, std::function<void()> _Action) {
  // Static: the panel's own scene lends the services.
  const engine::Services& services = _Panel.OwnerScene().Services();
  HapticFeedback::RigidImpact(services.Haptics());
  auto& tweens = services.Tweens();
  engine::SceneObject* content = _Panel.Child(0);
  if (content) {
    content->SetActive(false);
    tweens.Complete(*content);
    content->LocalScale = glm::vec3(0.8f);
    tweens.Scale(*content, 1.0f, 0.125).SetEase(engine::Ease::OutBack).SetUpdate(engine::TimeBase::Real);
  }
  _Panel.SetActive(true);
  if (content) content->SetActive(true);
  if (_Action) tweens.DelayedCall(0.125, std::move(_Action), engine::TimeBase::Real, _Panel);
}

void MenuManager::HidePanel(engine::SceneObject& _Panel, std::function<void()> _Action) {
  const engine::Services& services = _Panel.OwnerScene().Services();
  HapticFeedback::RigidImpact(services.Haptics());
  auto& tweens = services.Tweens();
  engine::SceneObject* content = _Panel.Child(0);
  engine::Ref<engine::SceneObject> panel = _Panel.SelfRef();
  if (content) {
    tweens.Complete(*content);
    content->LocalScale = glm::vec3(1.0f);
    tweens.Scale(*content, 0.8f, 0.125)
        .SetEase(engine::Ease::InBack)
        .SetUpdate(engine::TimeBase::Real)
        .OnComplete([panel] {
          if (auto* p = panel.Get()) p->SetActive(false);
        });
  } else {
    _Panel.SetActive(false);
  }
  // The action is bound to nothing: it runs even though the panel is hidden by then.
  if (_Action) tweens.DelayedCall(0.125, std::move(_Action), engine::TimeBase::Real);
}

} // namespace game
