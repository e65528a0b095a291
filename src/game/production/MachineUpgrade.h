#pragma once
// The pad that pays for a machine's next level, in the current level's UpgradeResource at its
// UpgradeCost. It takes payment while the machine may upgrade and the farmer has stepped off since
// the last upgrade.
#include "game/production/PaymentPad.h"

#include <vector>

namespace engine {
class Text;
}

namespace game {

class MachineBehaviour;

class MachineUpgrade : public PaymentPad {
public:
  using PaymentPad::PaymentPad;

  MachineBehaviour* machineBehaviour = nullptr;
  // The wallet's records of the levels' upgrade resources, same index as the levels.
  std::vector<Resource*> LevelResources;
  engine::Ref<engine::Text> upgradeText;
  // Set by the machine when it upgrades; cleared when the farmer leaves the pad.
  bool mustExit = false;

  // Binds the pad to its machine and draws it. A stored amount under 1 while the machine still has
  // a next level (the game stopped between an upgrade and the pad's reset) becomes its price.
  void SetArea(MachineBehaviour& machine);

  std::string_view Kind() const override { return "machine"; }
  const std::string& OwnerID() const override;
  Resource* PriceResource() const override;
  float FullPrice() const override;

protected:
  bool TakesPayment() const override;
  void Complete() override;
  void OnPlayerLeft() override { mustExit = false; }
};

} // namespace game
