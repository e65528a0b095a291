#include "game/services/RWManager.h"

#include "engine/log/Log.h"
#include "game/field/FarmManager.h"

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
  return "unknown";
}

void RWManager::DepositAndContinueRW() { ShowRewardedAd(Buttons::DepositAndContinueRW); }

void RWManager::ResetFarmRW() { ShowRewardedAd(Buttons::ResetFarmRW); }

void RWManager::ResetFarmRW_Complete() {
  if (auto* farm = CurrentFarmManager.Get()) farm->ResetFarmComplete();
}

bool RWManager::ShowRewardedAd(Buttons button) {
  ++_notReady;
  engine::LogInfo("RW info: no video available for {}", ButtonName(button));
  return false;
}

} // namespace game
