#include "game/presentation/SaveWarningBanner.h"

#include "engine/files/FileWriter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void SaveWarningBanner::Update() {
  engine::SceneObject* banner = Banner.Get();
  if (!banner) return;
  const engine::Services& services = Services();
  const bool failing = !services.Store().Health().Ok || services.Files().FailingFiles() > 0;
  if (banner->ActiveSelf() != failing) banner->SetActive(failing);
  if (!failing) return;
  // Widgets built after it or made at run time join the canvas later; it stays the one drawn last.
  engine::SceneObject* parent = banner->Parent();
  if (parent && parent->Children().back() != banner) banner->SetSiblingIndex(parent->Children().size());
}

SaveWarningBanner& BuildSaveWarningBanner(engine::SceneObject& canvas) {
  engine::Scene& scene = canvas.OwnerScene();
  engine::SceneObject& banner = scene.CreateObject("SaveWarning", &canvas);
  // Near the bottom, below the settings button: the level bar and the resource list the player
  // opens stay in sight above it.
  auto& rect = banner.AddComponent<engine::RectTransform>();
  rect.AnchorMin = rect.AnchorMax = {0.5f, 0.0f};
  rect.Pivot = {0.5f, 0.0f};
  rect.SizeDelta = {500.0f, 84.0f};
  rect.AnchoredPosition = {0.0f, 40.0f};
  auto& panel = banner.AddComponent<engine::Image>();
  panel.color = {0.72f, 0.18f, 0.14f, 0.94f};
  panel.CornerRadius = 24.0f;
  // A notice, not a modal: touches on it reach the joystick and widgets below.
  panel.RaycastTarget = false;

  engine::SceneObject& label = scene.CreateObject("Text", &banner);
  label.AddComponent<engine::RectTransform>().Stretch();
  auto& text = label.AddComponent<engine::Text>();
  text.text = SaveWarningBanner::Message;
  text.FontSize = 24.0f;
  text.RaycastTarget = false;
  banner.SetActive(false);

  auto& watcher = scene.CreateObject("SaveWarningBanner").AddComponent<SaveWarningBanner>();
  watcher.Banner = banner.SelfRef();
  return watcher;
}

} // namespace game
