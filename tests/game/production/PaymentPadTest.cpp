// Payment pads in the real base: instalments, the stored remaining price, the step-off rule, the
// price of a never-paid pad following its owner, and what an unlock pad reveals.
#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHaptics.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "game/core/Resource.h"
#include "game/economy/ResourceManager.h"
#include "game/field/FarmManager.h"
#include "game/presentation/SoundManager.h"
#include "game/production/FarmUpgrade.h"
#include "game/production/GardenController.h"
#include "game/production/MachineBehaviour.h"
#include "game/production/MachineUpgrade.h"
#include "game/production/Unlocker.h"
#include "game/progression/PlayerController.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

class PaymentPads : public testing_support::GameFixture {
protected:
  template <typename T = game::PaymentPad>
  T& Pad(const std::string& id) {
    for (game::PaymentPad* pad : host->Engine().Scenes().ActiveScene()->FindObjectsOfType<game::PaymentPad>())
      if (pad->ID == id)
        if (auto* typed = dynamic_cast<T*>(pad)) return *typed;
    ADD_FAILURE() << "no pad " << id;
    throw std::runtime_error("no pad");
  }
  game::ResourceManager& Wallet() { return *game::ResourceManager::Instance(Services()); }
  float Coins() { return Wallet().GetResource("Coin")->Count; }
  void SetCoins(float count) {
    Wallet().SpendResource("Coin", Coins());
    Wallet().AddResource("Coin", count, false);
  }
  // A farmer body standing still on the pad (no walking controller: its speed reads 0).
  engine::SceneObject& StandOn(const game::PaymentPad& pad) {
    engine::SceneObject& body = host->Engine().Scenes().ActiveScene()->CreateObject("TestFarmer");
    body.Tag = "Player";
    body.LocalPosition = pad.Object().Position();
    body.AddComponent<engine::Rigidbody>();
    body.AddComponent<engine::CircleCollider>().SetRadius(0.4f);
    return body;
  }
};

struct InstalmentCase {
  const char* Name;
  const char* Pad; // a pad of its own: the cases share the data folder
  float Price;
  float Wallet;
  int Fills;
  float Remaining; // after the fills
  bool Opened;
  int FillsBeforeOpening; // -1: not checked
};

TEST_F(PaymentPads, InstalmentsAreACeilingFortiethOfThePriceWithinWhatTheWalletHolds) {
  const InstalmentCase cases[] = {
      {"1000 from 5000", "ChickenUnlock", 1000.0f, 5000.0f, 40, 0.0f, true, 39},
      {"1000 from 130", "CowUnlock", 1000.0f, 130.0f, 50, 870.0f, false, -1},
      {"90 from 500", "OilUnlock", 90.0f, 500.0f, 30, 0.0f, true, 29},
  };
  for (const InstalmentCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Launch();
    auto& pad = Pad<game::Unlocker>(c.Pad);
    pad.ReqAmount = c.Price;
    SetCoins(c.Wallet);
    for (int i = 0; i < c.Fills; ++i) {
      if (i == c.FillsBeforeOpening) {
        EXPECT_FALSE(pad.IsUnlocked());
        EXPECT_FLOAT_EQ(pad.RemainingAmount(), std::ceil(c.Price / 40.0f));
      }
      pad.Fill();
    }
    EXPECT_FLOAT_EQ(pad.RemainingAmount(), c.Remaining);
    EXPECT_FLOAT_EQ(Coins(), c.Wallet - (c.Price - c.Remaining));
    EXPECT_EQ(pad.IsUnlocked(), c.Opened);
  }
}

TEST_F(PaymentPads, APartPaymentIsStillAskedAfterARestart) {
  Launch();
  auto& pad = Pad("ChickenUnlock");
  SetCoins(130.0f);
  for (int i = 0; i < 20; ++i) pad.Fill();
  // 400 in instalments of 10: 13 of them from 130 coins.
  EXPECT_FLOAT_EQ(pad.RemainingAmount(), 270.0f);
  ASSERT_TRUE(Run("restart").value("ok", false));
  EXPECT_FLOAT_EQ(Pad("ChickenUnlock").RemainingAmount(), 270.0f);
  EXPECT_FALSE(Pad<game::Unlocker>("ChickenUnlock").IsUnlocked());
}

TEST_F(PaymentPads, AFarmerStandingStillPaysTwentyInstalmentsASecondAndNothingOnceOff) {
  Launch();
  auto& pad = Pad("FlourUnlock");
  SetCoins(1000.0f);
  engine::SceneObject& body = StandOn(pad);
  Value("wait 0.5");
  const float paidInHalfASecond = 1000.0f - Coins();
  // 2 coins an instalment (ceil(60 / 40)), about ten instalments in half a second.
  EXPECT_GE(paidInHalfASecond, 16.0f);
  EXPECT_LE(paidInHalfASecond, 22.0f);
  body.LocalPosition += glm::vec3(0.0f, 0.0f, 5.0f);
  Value("wait 0.2");
  const float before = Coins();
  Value("wait 0.5");
  EXPECT_FLOAT_EQ(Coins(), before);
}

// The game's own farmer, walked straight across the pad with the joystick: its measured speed is
// far above the threshold all the way, so nothing is paid; stopped on the pad, it pays.
TEST_F(PaymentPads, AFarmerWalkingAcrossAPadPaysNothing) {
  Launch();
  auto& pad = Pad("FlourUnlock");
  SetCoins(1000.0f);
  auto& farmer = Find<game::PlayerController>()->Object();
  auto placeAt = [&](glm::vec3 at) {
    farmer.SetPosition(at);
    farmer.GetComponent<engine::Rigidbody>()->SetVelocity(glm::vec3(0.0f));
    Value("frames 2");
  };
  // Which way the push goes in the world depends on the camera: find out on open ground first.
  const glm::vec3 open{-4.0f, 0.0f, 4.0f};
  placeAt(open);
  Value("joystick 0 1 0.5");
  glm::vec3 way = farmer.Position() - open;
  way.y = 0.0f;
  ASSERT_GT(glm::length(way), 1.0f);
  way = glm::normalize(way);

  const glm::vec3 centre = pad.Object().Position();
  placeAt(centre - 4.0f * way);
  Value("joystick 0 1 1.3");
  EXPECT_GT(glm::dot(farmer.Position() - centre, way), 2.0f) << "walked past the pad";
  EXPECT_FLOAT_EQ(Coins(), 1000.0f);
  EXPECT_FLOAT_EQ(pad.RemainingAmount(), 60.0f);

  placeAt(centre);
  Value("wait 0.5");
  EXPECT_LT(Coins(), 1000.0f);
}

TEST_F(PaymentPads, UnlockingShowsTheMachineAndStoresItOpenAndARestartShowsItSilently) {
  Launch();
  auto& pad = Pad<game::Unlocker>("FlourUnlock");
  game::MachineBehaviour& mill = *pad.Machine;
  EXPECT_FALSE(mill.Object().ActiveSelf());
  SetCoins(60.0f);
  for (int i = 0; i < 30; ++i) pad.Fill();
  EXPECT_TRUE(mill.Object().ActiveSelf());
  EXPECT_TRUE(mill.isMachineUnlocked());
  EXPECT_FALSE(pad.LockedPanel->ActiveSelf());
  ASSERT_TRUE(Run("restart").value("ok", false));
  auto& again = Pad<game::Unlocker>("FlourUnlock");
  EXPECT_TRUE(again.Machine->Object().ActiveSelf());
  EXPECT_FALSE(again.LockedPanel->ActiveSelf());
  // The next unlock pad's machine stays hidden.
  EXPECT_FALSE(Pad<game::Unlocker>("ChickenUnlock").Machine->Object().ActiveSelf());
}

// Each instalment lands with a tap and a drop; the opening sounds Unlock once, and the silent
// reveal of a later start sounds nothing.
TEST_F(PaymentPads, AnOpeningSoundsUnlockOnceAfterTheLastInstalmentLands) {
  Launch();
  auto& pad = Pad<game::Unlocker>("FlourUnlock");
  SetCoins(60.0f);
  auto* sound = game::SoundManager::Instance(Services());
  auto* felt = host->Engine().Haptics().Recording();
  ASSERT_NE(felt, nullptr);
  const size_t tapsBefore = felt->PlayedCount(engine::HapticPreset::RigidImpact);
  const int dropsBefore = sound->PlayedCount(game::SoundEnum::Drop);
  StandOn(pad);
  Value("wait 2.5");
  ASSERT_TRUE(pad.IsUnlocked());
  EXPECT_EQ(sound->PlayedCount(game::SoundEnum::Unlock), 1);
  EXPECT_EQ(sound->PlayedCount(game::SoundEnum::Drop) - dropsBefore, 30) << "one per instalment of 2";
  EXPECT_GE(felt->PlayedCount(engine::HapticPreset::RigidImpact) - tapsBefore, 30u);
  ASSERT_TRUE(Run("restart").value("ok", false));
  EXPECT_TRUE(Pad<game::Unlocker>("FlourUnlock").IsUnlocked());
  EXPECT_EQ(game::SoundManager::Instance(Services())->PlayedCount(game::SoundEnum::Unlock), 0);
}

// The base reloaded (the farmer off to a field) with coins in the air: the flights end with their
// pad, and the paid amount stays paid.
TEST_F(PaymentPads, ASceneReloadWithUnitsInTheAirKeepsWhatWasPaid) {
  Launch();
  auto& pad = Pad("ChickenUnlock");
  SetCoins(1000.0f);
  StandOn(pad);
  Value("frames 12");
  const float remaining = pad.RemainingAmount();
  ASSERT_LT(remaining, 400.0f);
  host->Engine().Scenes().LoadScene(1);
  Value("frames 40");
  EXPECT_FLOAT_EQ(Pad("ChickenUnlock").RemainingAmount(), remaining);
  EXPECT_FLOAT_EQ(Coins(), 1000.0f - (400.0f - remaining));
}

TEST_F(PaymentPads, AnUnlockedGardenGrowsFifteenSecondsBeforeItsFirstHarvest) {
  Launch();
  auto& pad = Pad<game::Unlocker>("GrapeUnlock");
  ASSERT_NE(pad.Garden, nullptr);
  EXPECT_FALSE(pad.Garden->Object().ActiveSelf());
  SetCoins(pad.ReqAmount);
  for (int i = 0; i < 40; ++i) pad.Fill();
  EXPECT_TRUE(pad.Garden->Object().ActiveSelf());
  const auto now = Services().Clock().Now();
  EXPECT_EQ(pad.Garden->ResetDate(), engine::FormatStamp(now.AddSeconds(15)));
}

TEST_F(PaymentPads, ANeverPaidUpgradePadAsksItsOwnersCurrentPrice) {
  Launch();
  auto& farmPad = Pad<game::FarmUpgrade>("WheatFarmUpgrade");
  EXPECT_FLOAT_EQ(farmPad.RemainingAmount(), 400.0f);
  farmPad.farmManager->SetFarmLevel(1);
  EXPECT_FLOAT_EQ(farmPad.RemainingAmount(), 2000.0f);
  Value("set Flour_Level int 1");
  EXPECT_FLOAT_EQ(Pad("FlourUpgrade").RemainingAmount(), 1500.0f);
}

TEST_F(PaymentPads, AStoredZeroWhileTheOwnerCanStillUpgradeRecoversToTheNextPrice) {
  Launch();
  // The game stopped in the second between an upgrade and the pad's reset.
  Value("set FarmLevel0 int 1");
  Value("set WheatFarmUpgradeRemaining float 0");
  Value("set FlourUnlockRemaining float 0");
  Value("set Flour_Level int 1");
  Value("set FlourUpgradeRemaining float 0");
  ASSERT_TRUE(Run("restart").value("ok", false));
  EXPECT_FLOAT_EQ(Pad("WheatFarmUpgrade").RemainingAmount(), 2000.0f);
  EXPECT_FLOAT_EQ(Pad("FlourUpgrade").RemainingAmount(), 1500.0f);
  SetCoins(5000.0f);
  Pad("WheatFarmUpgrade").Fill();
  EXPECT_FLOAT_EQ(Pad("WheatFarmUpgrade").RemainingAmount(), 1950.0f);
}

TEST_F(PaymentPads, AFarmPaidInFullUpgradesAndTakesTheNextPriceOnlyAfterTheFarmerStepsOff) {
  Launch();
  auto& pad = Pad<game::FarmUpgrade>("WheatFarmUpgrade");
  game::FarmManager& farm = *pad.farmManager;
  SetCoins(10000.0f);
  engine::SceneObject& body = StandOn(pad);
  Value("wait 3");
  EXPECT_EQ(farm.FarmLevel(), 1);
  EXPECT_FLOAT_EQ(Coins(), 9600.0f);
  EXPECT_TRUE(pad.Object().ActiveSelf());
  // Standing on: the next level's price is asked but nothing flows.
  Value("wait 1");
  EXPECT_FLOAT_EQ(pad.RemainingAmount(), 2000.0f);
  EXPECT_FLOAT_EQ(Coins(), 9600.0f);
  // Off the pad and on again: it flows.
  body.LocalPosition += glm::vec3(0.0f, 0.0f, 5.0f);
  Value("wait 0.2");
  EXPECT_FALSE(pad.mustExit);
  body.LocalPosition = pad.Object().Position();
  Value("wait 0.5");
  EXPECT_LT(pad.RemainingAmount(), 2000.0f);
}

TEST_F(PaymentPads, AMachineAtItsLastLevelHasNoUpgradePad) {
  Launch();
  Value("set FlourUnlockRemaining float 0");
  Value("set Flour_Level int 2");
  ASSERT_TRUE(Run("restart").value("ok", false));
  auto& pad = Pad<game::MachineUpgrade>("FlourUpgrade");
  EXPECT_TRUE(pad.machineBehaviour->Object().ActiveSelf());
  EXPECT_FALSE(pad.Object().ActiveSelf());
}

TEST_F(PaymentPads, AMachineUpgradeRaisesTheLevelAndReopensWithTheNextPrice) {
  Launch();
  Value("set FlourUnlockRemaining float 0");
  ASSERT_TRUE(Run("restart").value("ok", false));
  auto& pad = Pad<game::MachineUpgrade>("FlourUpgrade");
  game::MachineBehaviour& mill = *pad.machineBehaviour;
  SetCoins(300.0f);
  Value("frames 1");
  for (int i = 0; i < 40; ++i) pad.Fill();
  EXPECT_EQ(mill.MachineLvl(), 1);
  EXPECT_FALSE(pad.Object().ActiveSelf());
  EXPECT_TRUE(pad.mustExit);
  Value("wait 1.2");
  EXPECT_TRUE(pad.Object().ActiveSelf());
  EXPECT_FLOAT_EQ(pad.RemainingAmount(), 1500.0f);
}

} // namespace
