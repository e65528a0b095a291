#pragma once
// The investor's offer: cash for a video ("Canvas/InvestorPopup", its content "Content" with
// "InvestorPopupText", "VideoButton" and "CloseButton").
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/presentation/PopPanel.h"

#include <string>

namespace game {

class InvestorPopup : public PopPanel {
public:
  engine::Ref<engine::Text> InvestorPopupText;

  // "GET X CASH!" with X = (PlayerLevel x 100 + 100) x 1.5; the walking player stops.
  void Show();
  void Hide();
  static std::string OfferText(int playerLevel);
};

InvestorPopup& BuildInvestorPopup(engine::SceneObject& canvas);

} // namespace game
