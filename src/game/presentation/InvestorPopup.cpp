/*
 * Fills in the offer from the player's level, opens the popup and halts the player; closing lets
 * the player walk again. The claim button only calls the router's InvestorRW, so the tap itself
 * neither pays nor closes the popup.
 */
#include "game/presentation/InvestorPopup.h"

#include "game/core/EX_GameManager.h"
#include "game/presentation/PanelKit.h"
#include "game/presentation/SoundManager.h"
#include "game/services/RWManager.h"

#include <fmt/format.h>

namespace game {

// Level 1 gives (100 + 100) x 1.5 = 300 and level 3 gives 600.
std::string InvestorPopup::OfferText(int playerLevel) {
  // Float arithmetic, written in the shortest form: 150 at level 0.
  const float cash = (static_cast<float>(playerLevel) * 100.0f + 100.0f) * 1.5f;
  return fmt::format("GET {} CASH!", cash);
}

void InvestorPopup::Show() {
  auto* gm = EX_GameManager::Instance(Services());
  // Without a game manager the offer falls back to level 0, which is 150.
  if (auto* text = InvestorPopupText.Get()) text->text = OfferText(gm ? gm->PlayerLevel() : 0);
  Open();
  LetPlayerWalk(false);
  if (auto* sound = SoundManager::Instance(Services())) sound->PlaySound(SoundEnum::Button);
}

// Walking is given back whether or not the popup was up.
void InvestorPopup::Hide() {
  HideIfUp();
  LetPlayerWalk(true);
}

InvestorPopup& BuildInvestorPopup(engine::SceneObject& canvas) {
  using namespace widgets;
  auto& content = ModalPanel(canvas, "InvestorPopup", {420.0f, 440.0f}, {}, 36.0f);
  engine::SceneObject& object = *content.Parent();
  auto& popup = object.AddComponent<InvestorPopup>();
  // Starts inactive, so nothing is on screen before Show.
  object.SetActive(false);
  CardTitle(content, "AN INVESTOR!", 36.0f, {380.0f, 56.0f}, 26.0f);
  Icon(content, "Icon", "Investor", {120.0f, 120.0f}, {0.0f, 60.0f});
  auto& offer = Child(content, "InvestorPopupText");
  Centered(offer, {380.0f, 60.0f}, {0.0f, -40.0f});
  popup.InvestorPopupText = engine::RefOf(&Label(offer, "", 40.0f, {0.2f, 0.55f, 0.2f, 1.0f}));
  VideoButton(content, {320.0f, 86.0f}, {0.0f, -140.0f}, "CLAIM")
      .onClick
      .Subscribe([&popup] {
        if (auto* router = RWManager::Instance(popup.Services())) router->InvestorRW();
      })
      .Release();
  CornerClose(content).onClick.Subscribe([&popup] { popup.Hide(); }).Release();
  return popup;
}

} // namespace game
