/*
 * Passes each request for a rewarded video to the ad network and logs and counts those it cannot
 * serve.
 */
#include "game/services/RWManager.h"

#include "engine/log/Log.h"
#include "game/core/WhileAlive.h"
#include "game/services/AdNetwork.h"

namespace game {

const char* ButtonName(RWManager::Buttons button) {
  switch (button) {
  case RWManager::Buttons::MachineSkipRW: return "MachineSkipRW";
  case RWManager::Buttons::InFieldSpeedRW: return "InFieldSpeedRW";
  case RWManager::Buttons::InFieldCapacityRW: return "InFieldCapacityRW";
  case RWManager::Buttons::DepositAndContinueRW: return "DepositAndContinueRW";
  case RWManager::Buttons::InvestorRW: return "InvestorRW";
  case RWManager::Buttons::ResetFarmRW: return "ResetFarmRW";
  case RWManager::Buttons::ShopGemRW: return "ShopGemRW";
  case RWManager::Buttons::LevelUpPanel3xRW: return "LevelUpPanel3xRW";
  }
  // Reached only by a value outside the enum, so the log line still has a name to print.
  return "unknown";
}

void RWManager::InvestorRW() {
  ShowRewardedAd(Buttons::InvestorRW, WhileAlive(*this, [](RWManager& router) { router.InvestorRewarded.Invoke(); }));
}

bool RWManager::ShowRewardedAd(Buttons button, std::function<void()> onWatched) {
  // A null network takes the same path as a refusal. The completion moves into the callback before
  // the answer is known, and it is tested there because calling an empty std::function throws.
  if (Network && Network->Show(button, [paid = std::move(onWatched)] {
        if (paid) paid();
      }))
    return true;
  ++_notReady;
  engine::LogInfo("RW info: no video available for {}", ButtonName(button));
  return false;
}

} // namespace game
