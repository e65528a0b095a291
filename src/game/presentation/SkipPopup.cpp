/*
 * Runs the modal that offers a video in place of a wait. The long Show fills the texts and icon
 * and keeps the requester with its callback, then opens through the short one; SkipRW hands that
 * callback to the ad router, and Hide drops both. Walking is switched off by Show and on again by
 * Hide, so an opening has to end in Hide.
 */
#include "game/presentation/SkipPopup.h"

#include "game/core/Resource.h"
#include "game/presentation/PanelKit.h"
#include "game/presentation/SoundManager.h"
#include "game/services/RWManager.h"

#include <string>

namespace game {

void SkipPopup::Show() {
  LetPlayerWalk(false);
  Open();
  if (auto* sound = SoundManager::Instance(Services())) sound->PlaySound(SoundEnum::Button);
}

void SkipPopup::Show(engine::SceneObject& requester, std::string_view title, std::string_view count,
                     const Resource* icon, std::function<void()> onVideoWatched) {
  if (auto* text = SkipPopupText.Get()) text->text = std::string(title);
  if (auto* text = SkipPopupCountText.Get()) text->text = std::string(count);
  // With a null icon the image keeps the sprite and tint of the previous opening.
  if (auto* image = SkipPopupIcon.Get(); image && icon) {
    image->Sprite = icon->IconSprite;
    image->color = icon->IconColor;
  }
  _requester = requester.SelfRef();
  _watched = std::move(onVideoWatched);
  Show();
}

// Does not close the pop-up itself; a garden's callback asks for that through
// Screens::HideSkipPopup.
void SkipPopup::SkipRW() {
  if (auto* router = RWManager::Instance(Services())) router->ShowRewardedAd(RWManager::Buttons::MachineSkipRW, _watched);
}

// Walking is allowed again whether or not the pop-up was up.
void SkipPopup::Hide() {
  _requester = nullptr;
  _watched = nullptr;
  HideIfUp();
  LetPlayerWalk(true);
}

SkipPopup& BuildSkipPopup(engine::SceneObject& canvas) {
  using namespace widgets;
  auto& frame = ModalPanel(canvas, "SkipPopup", {420.0f, 360.0f}, {}, 36.0f, "Frame");
  engine::SceneObject& object = *frame.Parent();
  auto& popup = object.AddComponent<SkipPopup>();
  object.SetActive(false);
  auto& title = Child(frame, "SkipPopupText");
  Rect(title, {0.5f, 1.0f}, {0.5f, 1.0f}, {380.0f, 56.0f}, {0.0f, -30.0f});
  popup.SkipPopupText = engine::RefOf(&Label(title, "", 32.0f, Ink));
  auto& icon = Child(frame, "SkipPopupIcon");
  Centered(icon, {96.0f, 96.0f}, {-50.0f, 30.0f});
  popup.SkipPopupIcon = engine::RefOf(&Fill(icon, White, 48.0f));
  popup.SkipPopupIcon->RaycastTarget = false;
  auto& count = Child(frame, "SkipPopupCountText");
  Centered(count, {120.0f, 64.0f}, {66.0f, 30.0f});
  popup.SkipPopupCountText = engine::RefOf(&Label(count, "", 40.0f, Ink, engine::TextAlign::Left));
  // Both click handlers hold popup by reference; their buttons sit below the popup's own object.
  VideoButton(frame, {300.0f, 86.0f}, {0.0f, -100.0f}, "SKIP").onClick.Subscribe([&popup] { popup.SkipRW(); }).Release();
  CornerClose(frame).onClick.Subscribe([&popup] { popup.Hide(); }).Release();
  return popup;
}

} // namespace game
