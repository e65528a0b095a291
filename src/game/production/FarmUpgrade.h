#pragma once
// The pad that pays for a farm's next level in coins at the farm's current upgrade cost. It takes
// payment while the farm may upgrade and the farmer has stepped off since the last upgrade.
#include "game/production/PaymentPad.h"

namespace game {

class FarmManager;

class FarmUpgrade : public PaymentPad {
public:
  using PaymentPad::PaymentPad;

  FarmManager* farmManager = nullptr;
  Resource* Coin = nullptr;
  // Set by the farm when it upgrades; cleared when the farmer leaves the pad.
  bool mustExit = false;

  // Binds the pad to its farm and draws it; from then on the farm's upgrade sets mustExit, and
  // the pad's showing again a second later takes the next price. A stored amount under 1 while the farm still has a
  // next level (the game stopped between an upgrade and the pad's reset) becomes the farm's price.
  void SetArea(FarmManager& farm);

  std::string_view Kind() const override { return "farm"; }
  const std::string& OwnerID() const override;
  Resource* PriceResource() const override { return Coin; }
  float FullPrice() const override;

protected:
  bool TakesPayment() const override;
  void Complete() override;
  void OnPlayerLeft() override { mustExit = false; }
};

} // namespace game
