/*
 * Ties a payment pad to a farm: the amount to pay comes from the farm's current upgrade cost, and
 * paying it off upgrades the farm. SetArea must run before OwnerID or Complete, which use
 * farmManager unchecked.
 */
#include "game/production/FarmUpgrade.h"

#include "game/field/FarmManager.h"

namespace game {

void FarmUpgrade::SetArea(FarmManager& farm) {
  // The UpgradeReopened handler calls SetArea again with the same farm; this test keeps that from
  // adding a second pair of listeners.
  if (farmManager != &farm) {
    Listen(farm.Upgraded, [this] { mustExit = true; });
    Listen(farm.UpgradeReopened, [this] {
      SetRemainingAmount(farmManager->GetCurrentUpgradeCost());
      SetArea(*farmManager);
    });
  }
  farmManager = &farm;
  // With four costs, levels 0 to 2 are refilled and level 3 is not. The cast to int makes an empty
  // list give -1 instead of wrapping round.
  if (RemainingAmount() < 1.0f && farm.FarmLevel() < static_cast<int>(farm.Def.UpgradeCosts.size()) - 1)
    SetRemainingAmount(farm.GetCurrentUpgradeCost());
  DrawCost();
}

const std::string& FarmUpgrade::OwnerID() const { return farmManager->Def.FarmID; }

float FarmUpgrade::FullPrice() const { return farmManager ? farmManager->GetCurrentUpgradeCost() : 0.0f; }

bool FarmUpgrade::TakesPayment() const { return farmManager && !mustExit && farmManager->canUpgrade; }

void FarmUpgrade::Complete() {
  SetRemainingAmount(0.0f);
  if (farmManager->canUpgrade) farmManager->UpgradeFarm();
}

} // namespace game
