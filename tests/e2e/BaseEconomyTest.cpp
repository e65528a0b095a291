// The base's economy end to end through the automation protocol alone, as a new player plays it:
// wheat home from a field run, ground to flour, flour and wheat sold with the sell panel's sliders,
// the chicken coop's pad paid, the chickens fed, and the eggs they laid while the game was closed.
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class BaseEconomy : public testing_support::GameFixture {
protected:
  nlohmann::json State() { return Run("state")["state"]; }
  nlohmann::json Entry(const char* list, const std::string& id) {
    const nlohmann::json state = State();
    for (const auto& entry : state[list])
      if (entry["id"] == id) return entry;
    ADD_FAILURE() << "no " << id << " in " << list;
    return {};
  }
  float Held(const std::string& id) { return Entry("wallet", id)["count"].get<float>(); }
  int OnPile(const std::string& id) { return Entry("piles", id)["amount"].get<int>(); }
  float Remaining(const std::string& pad) { return Entry("pads", pad)["remaining"].get<float>(); }
  // Coins a short script cannot earn: written to the store, which the wallet reads as it starts.
  void AddCoinsAndRestart(float coins) {
    Value("set Coin float " + std::to_string(Held("Coin") + coins));
    ASSERT_TRUE(Run("restart").value("ok", false));
  }
  // Presses on the row's slider and, for a fraction other than a half, drags to it.
  void SetSlider(const std::string& row, float fraction) {
    const std::string path = "Canvas/SellPanel/Content/Rows/" + row + "/Slider";
    auto* rect = host->Engine().Scenes().FindPath(path)->GetComponent<engine::RectTransform>();
    const engine::UiRect area = *Services().Ui().ScreenRectOf(*rect);
    const glm::vec2 centre = area.Center();
    Value("pointer down " + std::to_string(centre.x) + " " + std::to_string(centre.y));
    Value("frames 1");
    if (fraction != 0.5f) {
      // Past the end, so the whole width counts.
      const float x = fraction >= 1.0f ? area.Max.x + 20.0f : area.Min.x + fraction * (area.Max.x - area.Min.x);
      Value("pointer move " + std::to_string(x) + " " + std::to_string(centre.y));
      Value("frames 1");
    }
    Value("pointer up");
    Value("frames 1");
  }
  // Stands on the pad until it is paid; false after 5 s.
  bool PayOff(const std::string& pad) {
    Value("walkto BaseArea/Pads/" + pad);
    for (int i = 0; i < 50; ++i) {
      if (Remaining(pad) < 1.0f) return true;
      Value("wait 0.1");
    }
    return false;
  }
};

TEST_F(BaseEconomy, WheatToFlourToCoinsToTheChickenCoopAndEggsLaidWhileClosed) {
  Launch();
  ASSERT_EQ(Held("Coin"), 0.0f) << "a new game";

  // The free harvester from the garage, then a field run: the harvester alone, filled by
  // autoplay, and back to the base.
  HaveAHarvester();
  Value("walkto Farms/Wheat");
  Value("frames 2");
  Value("tap Farms/Wheat/FarmUI/PlayButton");
  Value("wait 1.2");
  ASSERT_EQ(State()["area"], "field");
  const nlohmann::json drive = Run("autoplay 120");
  ASSERT_EQ(drive["ended"], true) << drive.dump();
  Value("wait 3.1");
  Value("tap Canvas/LevelEndPanel/LE_ContinueBtn");
  Value("wait 1");
  ASSERT_EQ(State()["area"], "base");
  const int harvest = OnPile("WheatPile");
  ASSERT_GE(harvest, 12) << "enough to grind, sell and feed";

  Value("wait 2.5"); // the wheat quest the run finished completes in the base, its stars land
  DeclineALevelUp();
  Value("walkto BaseArea/WheatPile");
  Value("wait 2");
  EXPECT_EQ(OnPile("WheatPile"), 0);
  EXPECT_EQ(Held("Wheat"), static_cast<float>(harvest));

  // A run's wheat sells for a third of the mill's price; the coins of the runs a player would
  // make first are given here.
  // Coins the quests and level-ups paid so far stay beside what this counts.
  const float earned = Held("Coin");
  AddCoinsAndRestart(60.0f);
  ASSERT_TRUE(PayOff("FlourUnlock"));
  EXPECT_EQ(Held("Coin"), earned);
  EXPECT_EQ(Value("get Flour_Unlocked int"), 1);

  // The pad lies on the mill's input spot: half a second more there feeds a few units in.
  // Then to the mill's pile, to wait for the flour there.
  Value("wait 0.5");
  Value("walkto BaseArea/FlourPile");
  const float deposited = Entry("machines", "Flour")["input"].get<float>();
  ASSERT_GE(deposited, 4.0f);
  ASSERT_EQ(deposited + Held("Wheat"), static_cast<float>(harvest));
  const int batches = static_cast<int>(deposited) / 2;
  // The batches' time passes with the farmer away; focus regained catches them up.
  Value("clock +" + std::to_string(60 * batches));
  Value("focus lost");
  Value("focus gained");
  Value("frames 2");
  EXPECT_EQ(Entry("machines", "Flour")["input"].get<float>(), deposited - 2.0f * static_cast<float>(batches));
  // The farmer on the pile takes the flour as it lands.
  Value("wait 1");
  EXPECT_EQ(OnPile("FlourPile"), 0);
  EXPECT_EQ(Held("Flour"), static_cast<float>(batches));

  // Every flour and about half the wheat, with the sliders: 4 coins a flour, 1 a wheat.
  const float wheat = Held("Wheat");
  Value("walkto BaseArea/SellSpot");
  Value("wait 0.3");
  ASSERT_EQ(Value("visible Canvas/SellPanel"), true);
  SetSlider("Flour", 1.0f);
  SetSlider("Wheat", 0.5f);
  EXPECT_EQ(Value("text Canvas/SellPanel/Content/Rows/Flour/Name"),
            "Flour (" + std::to_string(batches) + "/" + std::to_string(batches) + ")");
  const std::string wheatRow = Value("text Canvas/SellPanel/Content/Rows/Wheat/Name");
  const int wheatSold = std::stoi(wheatRow.substr(std::string("Wheat (").size()));
  ASSERT_GT(wheatSold, 0) << wheatRow;
  ASSERT_LE(static_cast<float>(wheatSold) + 3.0f, wheat) << "a batch left for the chickens";
  const int price = 4 * batches + wheatSold;
  EXPECT_EQ(Value("text Canvas/SellPanel/Content/SellButton/Label"), std::to_string(price));
  const float beforeSale = Held("Coin");
  Value("tap Canvas/SellPanel/Content/SellButton");
  EXPECT_EQ(Held("Coin"), beforeSale + static_cast<float>(price));
  EXPECT_EQ(Held("Flour"), 0.0f);
  EXPECT_EQ(Held("Wheat"), wheat - static_cast<float>(wheatSold));

  // The coop asks 400: the sale pays part, and the rest is given as for the mill. Its pad lies on
  // the coop's input spot, so the chickens are fed as soon as it opens.
  AddCoinsAndRestart(400.0f - static_cast<float>(price));
  const float feed = Held("Wheat");
  ASSERT_TRUE(PayOff("ChickenUnlock"));
  EXPECT_EQ(Value("get Chicken_Unlocked int"), 1);
  Value("wait " + std::to_string(0.125 * feed + 1.0));
  EXPECT_EQ(Held("Wheat"), 0.0f);
  EXPECT_EQ(Entry("machines", "Chicken")["input"].get<float>(), feed);
  const int eggs = static_cast<int>(feed) / 3;

  // Closed for as long as every batch takes, and started again.
  Value("clock +" + std::to_string(45 * eggs));
  ASSERT_TRUE(Run("restart").value("ok", false));
  EXPECT_EQ(OnPile("EggPile"), eggs);
  EXPECT_EQ(Entry("machines", "Chicken")["input"].get<float>(), feed - 3.0f * static_cast<float>(eggs));
}

} // namespace
