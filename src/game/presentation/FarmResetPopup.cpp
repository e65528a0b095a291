/*
 * Offers a farm's regrowth for gems or a video and reports the choice through two callbacks. Show
 * stores the callbacks, sets the gem button by the wallet and opens the panel; the buttons then
 * run one callback or hand it to the video router. Hide drops both callbacks, so each opening must
 * supply its own.
 */
#include "game/presentation/FarmResetPopup.h"

#include "game/core/Resource.h"
#include "game/economy/ResourceManager.h"
#include "game/presentation/PanelKit.h"
#include "game/services/RWManager.h"

namespace game {

void FarmResetPopup::RefreshGemButton() {
  auto* button = FarmResetGemBtn.Get();
  if (!button) return;
  auto* wallet = ResourceManager::Instance(Services());
  const Resource* gems = wallet ? wallet->GetResource("Gem") : nullptr;
  // Exactly 25 gems is enough, 24 is not. Without a wallet or a gem resource the button stays off.
  button->Interactable = gems && gems->Count >= ResetGemCost;
}

void FarmResetPopup::Show(std::function<void()> onVideoWatched, std::function<void()> onGemsPaid) {
  _watched = std::move(onVideoWatched);
  _paid = std::move(onGemsPaid);
  // Done at each opening, since the gem count may have changed while the pop-up was closed.
  RefreshGemButton();
  Open();
}

void FarmResetPopup::ResetFarmRW() {
  if (auto* router = RWManager::Instance(Services())) router->ShowRewardedAd(RWManager::Buttons::ResetFarmRW, _watched);
}

void FarmResetPopup::ResetFarmGem() {
  // A copy: paying may close the pop-up, which forgets the original.
  if (std::function<void()> paid = _paid) paid();
  Hide();
}

void FarmResetPopup::Hide() {
  // Dropped so that the pop-up does not keep hold of whatever the farm's callbacks captured.
  _watched = nullptr;
  _paid = nullptr;
  HideIfUp();
}

FarmResetPopup& BuildFarmResetPopup(engine::SceneObject& canvas) {
  using namespace widgets;
  auto& content = ModalPanel(canvas, "FarmResetPopup", {420.0f, 400.0f});
  // ModalPanel returns the inner content; the component belongs on its parent, the object that is
  // switched on and off as a whole.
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

  // Built hidden; Show brings it up.
  object.SetActive(false);
  return popup;
}

} // namespace game
