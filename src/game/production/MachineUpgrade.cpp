/*
 * Implements the payment pad that raises a machine's level: it supplies the price and resource to
 * PaymentPad and upgrades the machine once paid.
 */
#include "game/production/MachineUpgrade.h"

#include "engine/ui/Text.h"
#include "game/production/MachineBehaviour.h"

namespace game {

namespace {

// Levels count from 0, so with three levels 1 has a next level and 2 has none.
bool HasNextLevel(const MachineBehaviour& machine) {
  return machine.MachineLvl() < static_cast<int>(machine.Def.MachineLevels.size()) - 1;
}

} // namespace

void MachineUpgrade::SetArea(MachineBehaviour& machine) {
  machineBehaviour = &machine;
  if (RemainingAmount() < 1.0f && HasNextLevel(machine)) SetRemainingAmount(FullPrice());
  DrawCost();
  if (auto* label = upgradeText.Get()) label->text = machine.CurrentMachineLevel().UpgradeText;
}

const std::string& MachineUpgrade::OwnerID() const { return machineBehaviour->Def.MachineID; }

Resource* MachineUpgrade::PriceResource() const {
  // A null here makes the base class take no payment.
  if (!machineBehaviour) return nullptr;
  const auto level = static_cast<size_t>(machineBehaviour->MachineLvl());
  return level < LevelResources.size() ? LevelResources[level] : nullptr;
}

float MachineUpgrade::FullPrice() const {
  return machineBehaviour ? machineBehaviour->CurrentMachineLevel().UpgradeCost : 0.0f;
}

bool MachineUpgrade::TakesPayment() const { return machineBehaviour && !mustExit && machineBehaviour->canUpgrade; }

void MachineUpgrade::Complete() {
  // Cleared before the upgrade, so that a new price stored during it is not overwritten with zero.
  SetRemainingAmount(0.0f);
  if (machineBehaviour->canUpgrade) machineBehaviour->UpgradeMachine();
}

} // namespace game
