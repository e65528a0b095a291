#pragma once
// The rewarded-video router: each button that pays for a video asks here, and the video's
// completion is routed back to the object that asked. No ad network is wired yet, so every
// request answers that no video is available and nothing is paid.
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"

namespace game {

class FarmManager;

class RWManager : public engine::Singleton<RWManager> {
public:
  // The placements that pay for a video; their names are the placement names.
  enum class Buttons { MachineSkipRW = 0, InFieldSpeedRW = 1, InFieldCapacityRW = 2, DepositAndContinueRW = 3,
                       InvestorRW = 4, ResetFarmRW = 5, ShopGemRW = 6, LevelUpPanel3xRW = 7 };

  // The farm whose reset pop-up is open; set by the farm, cleared when the pop-up closes.
  engine::Ref<FarmManager> CurrentFarmManager;
  // The machine, fruit tree or garden whose skip pop-up is open; cleared when the pop-up closes.
  engine::Ref<engine::SceneObject> CurrentSkipMachine;
  // Raised when the investor's video has paid; the investor listens and pays its gift.
  engine::Event<> InvestorRewarded;

  // The deposit video paid in this field run (the scene loads afresh for each run).
  bool InGameDepositRW = false;

  // The level-end panel's deposit button.
  void DepositAndContinueRW();
  // The farm-reset pop-up's video button.
  void ResetFarmRW();
  // After a watched video: the farm concerned grows back and the pop-up closes.
  void ResetFarmRW_Complete();
  // The skip pop-up's video button.
  void MachineSkipRW();
  // After a watched video: SkipRWComplete of CurrentSkipMachine's machine, else its fruit tree,
  // else its garden, which closes the pop-up; a requester with none of them is paid nothing.
  void MachineSkipRW_Complete();
  // The investor pop-up's video button.
  void InvestorRW();
  void InvestorRW_Complete();
  // The level-up panel's triple-reward button.
  void LevelUpPanel3xRW();
  // After a watched video: the level-up panel pays three times its rewards and closes.
  void LevelUpPanel3xRW_Complete();

  // Plays a video for the button and, once it was watched to the end, calls its completion.
  // False when no video could be shown (none is available yet: logged, nothing paid).
  bool ShowRewardedAd(Buttons button);
  // How many requests found no video, for the state report and tests.
  int NotReadyCount() const { return _notReady; }

private:
  int _notReady = 0;
};

const char* ButtonName(RWManager::Buttons button);

} // namespace game
