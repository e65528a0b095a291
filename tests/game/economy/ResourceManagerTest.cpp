/*
 * Runs the resource manager inside a launched game and checks the rules for amounts, unlocking,
 * events and prices. A resource holds two numbers: Count, the wallet, and CollectedInGame, the
 * tally of a field trip, which moves to the crop's storage pile when the scene loads. Tests change
 * them through the manager and use host commands to step frames, read or set stored values, and
 * restart or crash the game.
 */
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourceObjectHolder.h"

#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// W and R look the manager and the resource up at every call, so they stay usable after a
// relaunch, restart or crash. R dereferences the result at once and needs an id that exists.
class Wallet : public testing_support::GameFixture {
protected:
  void SetUp() override { Launch(); }
  game::ResourceManager& W() { return *game::ResourceManager::Instance(Services()); }
  game::Resource& R(const char* id) { return *W().GetResource(id); }
};

TEST_F(Wallet, AddsRoundUpToTheNextWholeNumber) {
  struct Case {
    float add;
    // Rounding is toward positive infinity, so -1.5 takes away only 1 while 0.2 adds a whole unit.
    float expected;
  } cases[] = {{0.2f, 1.0f}, {2.0f, 2.0f}, {-1.5f, -1.0f}, {0.0f, 0.0f}};
  for (const auto& c : cases) {
    // The rows add to the same coin count, so each one compares the difference, not the total.
    const float before = R("Coin").Count;
    W().AddResource("Coin", c.add, false);
    EXPECT_FLOAT_EQ(R("Coin").Count - before, c.expected) << c.add;
  }
}

TEST_F(Wallet, FieldHarvestGoesToTheTallyAndABaseAddToTheCount) {
  // The last argument picks the number: true adds to the tally, false to the count.
  W().AddResource("Wheat", 1, true);
  EXPECT_EQ(R("Wheat").Count, 0.0f);
  EXPECT_EQ(R("Wheat").CollectedInGame, 1.0f);
  W().AddResource("Wheat", 3, false);
  EXPECT_EQ(R("Wheat").Count, 3.0f);
  W().ClearCollectedResourcesInGameArea();
  EXPECT_EQ(R("Wheat").CollectedInGame, 0.0f);
  EXPECT_EQ(Value("get Wheat float"), 3.0) << "every change stores the amounts";
}

// The field crops are the farms' crops, whatever farms.json names; nothing else counts as one.
TEST_F(Wallet, TheFieldCropsAreTheCropsOfTheFarms) {
  struct Case {
    const char* id;
    bool shipped;   // with the content as it ships
    bool flourFarm; // once the first farm grows Flour
  } cases[] = {{"Wheat", true, false}, {"Lavender", true, true}, {"SunFlower", true, true},
               {"Flour", false, true}, {"Coin", false, false},  {"Apple", false, false}};
  for (const auto& c : cases) EXPECT_EQ(W().IsFieldCrop(R(c.id)), c.shipped) << c.id;

  namespace fs = std::filesystem;
  const fs::path content = data.Path() / "content";
  fs::create_directories(content);
  // The test edits a copy, leaving the content folder that other tests read as it was.
  for (const auto& entry : fs::directory_iterator(ACREFIELD_CONTENT_DIR)) fs::copy_file(entry.path(), content / entry.path().filename());
  nlohmann::json farms = nlohmann::json::parse(std::ifstream(content / "farms.json"));
  // Replaces the crop of the first farm, which was Wheat: Wheat then stops being a field crop and
  // Flour becomes one, while Lavender and SunFlower keep their farms.
  farms["farms"][0]["crop"] = "Flour";
  std::ofstream(content / "farms.json", std::ios::trunc) << farms.dump(2);
  // A game without wheat could never finish the quests that ask for it.
  std::ofstream(content / "quests.json", std::ios::trunc) << R"({"quests": []})";
  app::HostSettings settings = Settings();
  settings.ContentFolder = content;
  Launch(settings);
  for (const auto& c : cases) EXPECT_EQ(W().IsFieldCrop(R(c.id)), c.flourFarm) << c.id;
}

TEST_F(Wallet, EveryChangeRaisesTheEventAndAnUnknownIdStillRaisesItCarryingNothing) {
  std::vector<game::Resource*> seen;
  auto token = W().ResourceChanged.Subscribe([&](game::Resource* r) { seen.push_back(r); });
  W().AddResource("Gem", 5, false);
  W().SpendResource("Gem", 7); // no balance check: callers compare first
  W().UnlockResource("Apple");
  W().AddResource("Gold", 5, false);
  // One event for each of the four calls, the unlock included. Gem goes from 5 to -2, and "Gold"
  // matches no resource, so its event carries null.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], &R("Gem"));
  EXPECT_EQ(seen[3], nullptr);
  EXPECT_EQ(R("Gem").Count, -2.0f);
  EXPECT_TRUE(R("Apple").Unlocked);
  EXPECT_EQ(Value("get AppleUnlocked int"), 1);
}

TEST_F(Wallet, AddingALockedResourceUnlocksItAndTheFirstThreeAreUnlockedAtEveryStart) {
  EXPECT_FALSE(R("Egg").Unlocked);
  W().AddResource("Egg", 2, false);
  EXPECT_TRUE(R("Egg").Unlocked);
  // Stored values other than 1 for Gem and Coin show that the start unlocks them whatever the
  // store says. Egg is not among the first three, so its unlocking must come from the store.
  Value("set GemUnlocked int 0");
  Value("set CoinUnlocked int 2");
  Value("restart");
  EXPECT_TRUE(R("Coin").Unlocked);
  EXPECT_TRUE(R("Gem").Unlocked);
  EXPECT_TRUE(R("Wheat").Unlocked);
  EXPECT_FALSE(R("Lavender").Unlocked);
  EXPECT_TRUE(R("Egg").Unlocked);
  EXPECT_EQ(R("Egg").Count, 2.0f) << "amounts survive a restart";
}

// The tally outlives the reload that ends a field trip, and a crash during the trip, long enough for
// the crop's pile to take it, and the pile takes it once.
TEST_F(Wallet, TheFieldTallyReachesItsPileOnceThroughAReloadOrACrash) {
  // Searches the active scene at each call, because a scene load or a restart replaces the piles
  // and an earlier reference would dangle.
  const auto wheatPile = [&]() -> game::ResourceObjectHolder& {
    const auto piles = host->Engine().Scenes().ActiveScene()->FindObjectsOfType<game::ResourceObjectHolder>();
    const auto wheat = std::find_if(piles.begin(), piles.end(), [&](auto* p) { return p->Resource == &R("Wheat"); });
    EXPECT_NE(wheat, piles.end());
    return **wheat;
  };
  W().AddResource("Wheat", 4, true);
  EXPECT_EQ(R("Wheat").CollectedInGame, 4.0f);
  host->Engine().Scenes().LoadScene(1);
  Value("frames 2");
  EXPECT_EQ(R("Wheat").CollectedInGame, 0.0f);
  EXPECT_EQ(wheatPile().resourceData.amount, 4);
  Value("restart");
  EXPECT_EQ(R("Wheat").CollectedInGame, 0.0f);
  EXPECT_EQ(wheatPile().resourceData.amount, 4) << "taken once";

  W().AddResource("Wheat", 3, true);
  // The frame gives the store its chance to save the tally before the crash ends the run.
  Value("frames 1");
  Value("crash");
  EXPECT_EQ(R("Wheat").CollectedInGame, 0.0f);
  // The 4 units of the first trip plus these 3.
  EXPECT_EQ(wheatPile().resourceData.amount, 7) << "the harvest of a killed run waits in the store for the pile";
  EXPECT_EQ(R("Wheat").Count, 0.0f) << "the crop lies on its pile, not in the wallet";
}

TEST_F(Wallet, SellPriceFallsBackToTheBasePriceUntilOneIsStored) {
  auto& flour = R("Flour");
  EXPECT_EQ(flour.SellPrice(Services()), flour.BaseSellPrice);
  Value("set Flour_SellPrice float 123");
  // Moves the base price away from the stored one, so 123 can only have come from the store.
  flour.BaseSellPrice = 1.0f;
  EXPECT_EQ(flour.SellPrice(Services()), 123.0f);
}

} // namespace
