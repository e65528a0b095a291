#pragma once
// The pad that opens a machine or a garden of the base: the object stays hidden until its price
// (ReqAmount of ReqResource) is paid, then shows with a small pop. A pad paid off in an earlier run
// shows its object silently when the base is built. A fresh opening shows UnlockMessage in the
// banner. An opened machine is stored unlocked; an opened garden grows for 15 s before its first
// harvest.
#include "game/production/PaymentPad.h"

#include <string>

namespace game {

class GardenController;
class MachineBehaviour;

class Unlocker : public PaymentPad {
public:
  static constexpr double FirstGrowSeconds = 15.0;
  static constexpr double PopSeconds = 0.4;

  Unlocker(std::string id, std::string ownerID) : PaymentPad(std::move(id)), _ownerID(std::move(ownerID)) {}

  Resource* ReqResource = nullptr;
  float ReqAmount = 0.0f;
  std::string UnlockMessage;
  engine::Ref<engine::SceneObject> UnlockObject;
  // What UnlockObject is; one of the two.
  MachineBehaviour* Machine = nullptr;
  GardenController* Garden = nullptr;
  // The pad's "locked" sign: its square, price and ring, hidden once open.
  engine::Ref<engine::SceneObject> LockedPanel;

  // At creation, once the object is built: hides it, or shows it at once if already paid.
  void SetUp();
  // Shows UnlockObject if hidden; with showMsg, as a fresh opening (stored, popped, sounded).
  void Unlock(bool showMsg);
  bool IsUnlocked() const;

  std::string_view Kind() const override { return "unlock"; }
  const std::string& OwnerID() const override { return _ownerID; }
  Resource* PriceResource() const override { return ReqResource; }
  float FullPrice() const override { return ReqAmount; }

protected:
  bool TakesPayment() const override { return true; }
  void Complete() override { Unlock(true); }

private:
  std::string _ownerID;
};

} // namespace game
