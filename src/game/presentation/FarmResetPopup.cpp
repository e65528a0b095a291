#include "game/presentation/FarmResetPopup.h"

#include "game/core/Resource.h"
#include "game/economy/ResourceManager.h"
#include "game/field/FarmManager.h"
#include "game/presentation/PanelKit.h"
#include "game/services/RWManager.h"

namespace game {

void FarmResetPopup::RefreshGemButton() {
  auto* button = FarmResetGemBtn.Get();
  if (!button) return;
  auto* wallet = ResourceManager::Instance(Services());
  const Resource* gems = wallet ? wallet->GetResource("Gem") : nullptr;
  button->Interactable = gems && gems->Count >= ResetGemCost;
}

void FarmResetPopup::Show() {
  RefreshGemButton();
  Open();
}

void FarmResetPopup::ResetFarmRW() {
  if (auto* router = RWManager::Instance(Services())) router->ResetFarmRW();
}

void FarmResetPopup::ResetFarmGem() {
  auto* router = RWManager::Instance(Services());
  if (auto* farm = router ? router->CurrentFarmManager.Get() : nullptr) farm->ResetFarmGemComplete();
  Hide();
}

void FarmResetPopup::Hide() {
  if (auto* router = RWManager::Instance(Services())) router->CurrentFarmManager = nullptr;
  HideIfUp();
}

FarmResetPopup& BuildFarmResetPopup(engine::SceneObject& canvas) {
  using namespace widgets;
  auto& content = ModalPanel(canvas, "FarmResetPopup", {420.0f, 400.0f});
  engine::SceneObject& object = *content.Parent();
  auto& popup = object.AddComponent<FarmResetPopup>();
  CardTitle(content, "GROW IT BACK NOW?", 34.0f, {380.0f, 60.0f}, 24.0f);

  auto& gem = Child(content, "GemButton");
  Centered(gem, {300.0f, 84.0f}, {0.0f, 30.0f});
  auto& gemButton = CaptionButton(gem, {0.25f, 0.78f, 0.89f, 1.0f}, "25 GEMS", 34.0f, 42.0f);
  gemButton.onClick.Subscribe([&popup] { popup.ResetFarmGem(); }).Release();
  popup.FarmResetGemBtn = engine::RefOf(&gemButton);

  auto& video = Child(content, "VideoButton");
  Centered(video, {300.0f, 84.0f}, {0.0f, -76.0f});
  CaptionButton(video, Green, "FREE: WATCH VIDEO", 28.0f, 42.0f).onClick.Subscribe([&popup] { popup.ResetFarmRW(); }).Release();

  auto& close = Child(content, "CloseButton");
  Rect(close, {1.0f, 1.0f}, {0.5f, 0.5f}, {64.0f, 64.0f}, {-8.0f, -8.0f});
  CaptionButton(close, Red, "X", 34.0f, 32.0f).onClick.Subscribe([&popup] { popup.Hide(); }).Release();

  object.SetActive(false);
  return popup;
}

} // namespace game
