// The quest chain as a new player meets it, through the automation protocol alone: the first
// field run fills the wheat quest, which completes once the base has loaded again and pays; the
// wheat sold completes the third quest, and the shop page opens with its banner.
#include "game/content/ContentLoader.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class QuestFlow : public testing_support::GameFixture {
protected:
  nlohmann::json State() { return Run("state")["state"]; }
  nlohmann::json Quest() { return State()["quests"]; }
  float Held(const std::string& id) {
    const nlohmann::json state = State();
    for (const auto& entry : state["wallet"])
      if (entry["id"] == id) return entry["count"].get<float>();
    ADD_FAILURE() << "no " << id << " in the wallet";
    return 0.0f;
  }
};

TEST_F(QuestFlow, AFieldRunFillsTheWheatQuestAndTheSaleAfterItOpensTheShop) {
  Launch();
  EXPECT_EQ(Quest()["id"], "Buy_Harvester1");
  EXPECT_EQ(Quest()["started"], true);
  EXPECT_EQ(Value("visible Canvas/BasePage/QuestPanelParent/QuestPanel"), true);
  Value("tap Canvas/Footer/Page3Button");
  EXPECT_EQ(Value("visible Canvas/BasePage/QuestPanelParent/QuestPanel"), false) << "clear of the garage's page";
  Value("tap Canvas/Footer/Page2Button");
  EXPECT_EQ(Value("visible Canvas/BasePage/QuestPanelParent/QuestPanel"), true);
  // The first quest is done in the garage, which another part of the game runs: the store is
  // put as buying the free harvester there leaves it.
  Value("set SproutIsUnlocked int 1");
  Value("set Buy_Harvester1Current int 1");
  Value("set CurrentQuestIndex int 1");
  ASSERT_TRUE(Run("restart").value("ok", false));
  ASSERT_EQ(Quest()["id"], "Collect_Wheat1");
  EXPECT_EQ(Quest()["line"], "Farms/Wheat") << "the guide line leads to the wheat farm";
  EXPECT_EQ(Value("text Canvas/BasePage/QuestPanelParent/QuestPanel/QuestDesc"), "Collect 0/20 Wheat");

  Value("walkto Farms/Wheat");
  Value("frames 2");
  Value("tap Farms/Wheat/FarmUI/PlayButton");
  Value("wait 1.2");
  ASSERT_EQ(State()["area"], "field");
  EXPECT_EQ(Quest()["line"], nullptr) << "no line in a field";
  const nlohmann::json drive = Run("autoplay 120");
  ASSERT_EQ(drive["ended"], true) << drive.dump();
  EXPECT_EQ(Quest()["count"], 20) << "counted as it was cut";
  EXPECT_EQ(Quest()["index"], 1) << "completed only back in the base";
  EXPECT_EQ(Held("Gem"), 0.0f);

  Value("wait 3.1");
  Value("tap Canvas/LevelEndPanel/LE_ContinueBtn");
  Value("wait 0.5");
  ASSERT_EQ(State()["area"], "base");
  EXPECT_EQ(Quest()["id"], "Sell_Wheat1");
  EXPECT_EQ(Held("Gem"), 5.0f);
  Value("wait 1.2");
  const auto content = game::LoadContent(ACREFIELD_CONTENT_DIR, nullptr);
  ASSERT_TRUE(content);
  const int stars = static_cast<int>(std::ceil(content->Quests.Quests[1].expReward));
  EXPECT_EQ(State()["player"]["xp"], stars) << "the stars brought their points";

  // The harvest off the pile and to the sell stand.
  Value("walkto BaseArea/WheatPile");
  Value("wait 3");
  ASSERT_GE(Held("Wheat"), 15.0f);
  Value("walkto BaseArea/SellSpot");
  Value("wait 0.3");
  ASSERT_EQ(Value("visible Canvas/SellPanel"), true);
  EXPECT_EQ(Value("get PageIndex0 int"), 0);
  Value("tap Canvas/SellPanel/Content/SellAllButton");
  EXPECT_EQ(Quest()["index"], 3) << "the third quest is done";
  Value("wait 1");
  EXPECT_EQ(Value("visible Canvas/PageUnlockUI"), true);
  EXPECT_EQ(Value("text Canvas/PageUnlockUI/Text"), "SHOP UNLOCKED!");
  EXPECT_EQ(Value("get PageIndex0 int"), 1);
  EXPECT_EQ(Quest()["id"], "Collect_Money1");
  EXPECT_EQ(Value("visible Canvas/SellPanel"), false) << "selling everything closes the panel";
  Value("wait 3"); // the banner's icon flies into its footer button
  // The third quest's stars may have raised the level: its panel is closed first.
  if (Value("visible Canvas/LevelUpPanel") == true) {
    Value("tap Canvas/LevelUpPanel/Content/LUP_Panel_NoThanksBtn");
    Value("wait 0.3");
  }
  Value("tap Canvas/Footer/Page0Button");
  EXPECT_EQ(Value("visible Canvas/ShopPage"), true);
}

} // namespace
