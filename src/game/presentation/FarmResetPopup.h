#pragma once
// The farm-reset pop-up, offered for a field cut bare: grow it back for 25 gems or a video
// ("Canvas/FarmResetPopup", its content "Content" with "GemButton", "VideoButton" and
// "CloseButton").
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "game/presentation/PopPanel.h"

#include <functional>

namespace game {

class FarmResetPopup : public PopPanel {
public:
  static constexpr float ResetGemCost = 25.0f;

  engine::Ref<engine::Button> FarmResetGemBtn;

  // The gem button takes a press only from 25 gems. onVideoWatched runs once the video has paid,
  // onGemsPaid once the gem button was pressed: both are the farm's, handed over when it opens.
  void Show(std::function<void()> onVideoWatched, std::function<void()> onGemsPaid);
  // The video button: asks the video router, handing over the farm's completion.
  void ResetFarmRW();
  // The gem button: the farm that opened it pays and grows back.
  void ResetFarmGem();
  // Forgets the farm and closes the pop-up.
  void Hide();
  // Greyed out below 25 gems, as every switched-off button is.
  void RefreshGemButton();

private:
  std::function<void()> _watched;
  std::function<void()> _paid;
};

FarmResetPopup& BuildFarmResetPopup(engine::SceneObject& canvas);

} // namespace game
