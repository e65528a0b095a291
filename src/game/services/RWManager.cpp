/*
 * Pairs each rewarded-video request with the payout that follows a watched video. Requests go
 * through ShowRewardedAd, which currently declines them all, and do not pay anything themselves.
 * The _Complete methods pay whatever CurrentFarmManager or CurrentSkipMachine refers to at that
 * moment, the listeners of InvestorRewarded, or the level-up panel.
 */
#include "game/services/RWManager.h"

#include "engine/log/Log.h"
#include "game/field/FarmManager.h"
#include "game/presentation/EX_UIManager.h"
#include "game/production/GardenController.h"
#include "game/production/MachineBehaviour.h"
#include "game/production/ResourceTree.h"

namespace game {

// The switch has no default, so compilers can warn when a new button lacks a name; a value outside
// the enum falls through to "unknown".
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
  return "unknown";
}

void RWManager::DepositAndContinueRW() { ShowRewardedAd(Buttons::DepositAndContinueRW); }

void RWManager::ResetFarmRW() { ShowRewardedAd(Buttons::ResetFarmRW); }

void RWManager::ResetFarmRW_Complete() {
  // If the farm is gone by now, the reward lapses silently.
  if (auto* farm = CurrentFarmManager.Get()) farm->ResetFarmComplete();
}

void RWManager::MachineSkipRW() { ShowRewardedAd(Buttons::MachineSkipRW); }

void RWManager::MachineSkipRW_Complete() {
  engine::SceneObject* requester = CurrentSkipMachine.Get();
  if (!requester) {
    engine::LogWarning("RW info: a skip video paid, but no machine, tree or garden asked for it");
    return;
  }
  // The first kind found is paid and the rest are not tried, so an object with both a machine and
  // a garden skips only the machine.
  if (auto* machine = requester->GetComponent<MachineBehaviour>()) machine->SkipRWComplete();
  else if (auto* tree = requester->GetComponent<ResourceTree>()) tree->SkipRWComplete();
  else if (auto* garden = requester->GetComponent<GardenController>()) garden->SkipRWComplete();
  else engine::LogWarning("RW info: '{}' has no machine, tree or garden to skip; nothing paid", requester->Name);
}

void RWManager::InvestorRW() { ShowRewardedAd(Buttons::InvestorRW); }

// The payout is up to the event's listeners; with none, nothing happens.
void RWManager::InvestorRW_Complete() { InvestorRewarded.Invoke(); }

void RWManager::LevelUpPanel3xRW() { ShowRewardedAd(Buttons::LevelUpPanel3xRW); }

void RWManager::LevelUpPanel3xRW_Complete() {
  if (auto* ui = EX_UIManager::Instance(Services())) ui->LevelUpPanelRWComplete();
}

// Counts and logs the refusal and returns false. The request methods ignore the result, so the
// player's tap has no other effect.
bool RWManager::ShowRewardedAd(Buttons button) {
  ++_notReady;
  engine::LogInfo("RW info: no video available for {}", ButtonName(button));
  return false;
}

} // namespace game
