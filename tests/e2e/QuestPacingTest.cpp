// A scripted player follows the shipped chain from its second quest to its tenth with player
// actions alone (walking, tapping, the joystick's autoplay in the fields) and prints the game
// time of each completion: the chain can be played as authored, at a pace a new player meets.
// The first quest is done in the garage, which another part of the game runs: the store is put
// as buying the free harvester there leaves it.
#include "engine/ui/UiSystem.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace {

class QuestPacing : public testing_support::GameFixture {
protected:
  nlohmann::json State() { return Run("state")["state"]; }
  nlohmann::json Quest() { return State()["quests"]; }
  // Seconds played since the launch; a field run's return reloads the scene, not the session.
  double Clock() { return State()["playTime"]["session"].get<double>(); }
  float Held(const std::string& id) {
    const nlohmann::json state = State();
    for (const auto& entry : state["wallet"])
      if (entry["id"] == id) return entry["count"].get<float>();
    return 0.0f;
  }
  // Waits in the base, closing the level-up panel with its plain rewards once it offers them.
  void Wait(double seconds) {
    for (double waited = 0.0; waited < seconds; waited += 0.5) {
      Value("wait 0.5");
      if (Value("visible Canvas/LevelUpPanel/Content/LUP_Panel_NoThanksBtn") == true) {
        Value("tap Canvas/LevelUpPanel/Content/LUP_Panel_NoThanksBtn");
        Value("wait 0.3");
      }
    }
  }
  // Until nothing holds the input or the farmer: a banner, the level-up panel, a panel still up.
  void Settle() {
    for (int i = 0; i < 40 && (!Services().Ui().IsEnabled() || Value("visible Canvas/LevelUpPanel") == true); ++i)
      Wait(0.5);
    if (Value("visible Canvas/SellPanel") == true) {
      Value("tap Canvas/SellPanel/Content/CloseButton");
      Value("wait 0.3");
    }
  }
  void WalkTo(const std::string& path) {
    Wait(0.5);
    Settle();
    const nlohmann::json walk = Run("walkto " + path);
    ASSERT_TRUE(walk.value("ok", false)) << path << ": " << walk.dump();
  }
  // A run on the wheat farm until the load is full or the field bare, and back to the base. A bare
  // field is grown again for gems when the quests paid enough, or waited for.
  void HarvestWheat() {
    WalkTo("Farms/Wheat");
    Value("frames 2");
    if (State()["farmPanels"][0]["resetting"] == true) {
      if (Held("Gem") >= 25.0f) {
        Value("tap Farms/Wheat/FarmUI/ResetRWButton");
        Value("wait 0.3");
        Value("tap Canvas/FarmResetPopup/Content/GemButton");
        Value("wait 0.5");
      } else {
        while (State()["farmPanels"][0]["resetting"] == true) Wait(10);
      }
      Value("frames 2");
    }
    Value("tap Farms/Wheat/FarmUI/PlayButton");
    Value("wait 1.2");
    ASSERT_EQ(State()["area"], "field");
    ASSERT_EQ(Run("autoplay 180")["ended"], true);
    Value("wait 3.1");
    Value("tap Canvas/LevelEndPanel/LE_ContinueBtn");
    Value("wait 1");
    ASSERT_EQ(State()["area"], "base");
  }
  void Sell() {
    WalkTo("BaseArea/SellSpot");
    Value("wait 0.3");
    if (Value("interactable Canvas/SellPanel/Content/SellAllButton") == true)
      Value("tap Canvas/SellPanel/Content/SellAllButton");
    Wait(0.5);
  }
  // Wheat off the pile, and what is not kept sold.
  void PickUp(const std::string& pile) {
    WalkTo("BaseArea/" + pile);
    Wait(3);
  }
  void Pay(const std::string& pad) {
    WalkTo(pad);
    Wait(4);
  }
};

TEST_F(QuestPacing, AScriptedPlayerFollowsTheChainToItsTenthQuest) {
  Launch();
  Value("set SproutIsUnlocked int 1");
  Value("set Buy_Harvester1Current int 1");
  Value("set CurrentQuestIndex int 1");
  ASSERT_TRUE(Run("restart").value("ok", false));

  int index = 1;
  for (int steps = 0; steps < 80 && index < 10; ++steps) {
    const nlohmann::json quest = Quest();
    const std::string id = quest["id"];
    if (id == "Collect_Wheat1" || id == "Sell_Wheat1") {
      HarvestWheat();
      PickUp("WheatPile");
      if (id == "Sell_Wheat1") Sell();
    } else if (id == "Collect_Money1" || id == "Collect_Money2") {
      HarvestWheat();
      PickUp("WheatPile");
      Sell();
    } else if (id == "Unlock_Flour" || id == "Upgrade_Flour1" || id == "Unlock_Chicken") {
      const char* pad = id == "Unlock_Flour"     ? "BaseArea/Pads/FlourUnlock"
                        : id == "Upgrade_Flour1" ? "BaseArea/FlourMachine/FlourUpgrade"
                                                 : "BaseArea/Pads/ChickenUnlock";
      Pay(pad);
      if (Quest()["id"] == id) {
        // Short of coins: a run and its sale, then the pad again.
        HarvestWheat();
        PickUp("WheatPile");
        Sell();
      }
    } else if (id == "Produce_Flour1" || id == "Sell_Flour1") {
      if (Held("Wheat") < 8.0f) {
        HarvestWheat();
        PickUp("WheatPile");
      }
      WalkTo("BaseArea/FlourMachine/Input");
      Wait(2);
      // The mill grinds while the player farms.
      HarvestWheat();
      PickUp("FlourPile");
      if (id == "Sell_Flour1") Sell();
    } else {
      FAIL() << "the scripted player does not know " << id;
    }
    const int now = Quest()["index"];
    for (; index < now; ++index)
      std::cout << "quest " << index + 1 << " done by " << static_cast<int>(Clock()) << " s of play" << std::endl;
  }
  ASSERT_GE(index, 10) << "stopped at " << Quest()["id"];
  // A new player reaches the fifth level in about half an hour; this player wastes no step.
  EXPECT_LT(Clock(), 30.0 * 60.0);
  Wait(3);
  EXPECT_GE(State()["player"]["level"], 4) << "the fifth level as shown";
}

} // namespace
