// The quest chain as a new player meets it, through the automation protocol alone and player
// actions only, from a first start: the intro skipped and the farm named, the first quest with its
// pointer to the garage, the free harvester bought there paying the first quest's gems and stars,
// the first field run filling the wheat quest, which completes once the base has loaded again and
// pays; the wheat sold completes the third quest, and the shop page opens with its banner.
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
  app::HostSettings settings = Settings();
  settings.SkipIntro = false;
  Launch(settings);
  EXPECT_EQ(State()["intro"]["phase"], "playing");
  EXPECT_EQ(Quest()["started"], false) << "the chain waits for the intro";
  Value("tap Canvas/CinematicFirstSkipBtn");
  Value("frames 1");
  Value("type \"Sunny Acres\"");
  Value("frames 1");
  Value("tap Canvas/RenamePanel/Content/RenameBtn");
  Value("wait 1.5");
  ASSERT_EQ(State()["intro"]["phase"], "done");

  EXPECT_EQ(Quest()["id"], "Buy_Harvester1");
  EXPECT_EQ(Quest()["started"], true);
  EXPECT_EQ(Value("visible Canvas/BasePage/QuestPanelParent/QuestPanel"), true);
  EXPECT_EQ(State()["tutorial"]["step"], "GoToMechanic");
  EXPECT_FALSE(State()["tutorial"]["pointers"].empty()) << "a pointer shows the way to the garage";
  Value("tap Canvas/Footer/Page3Button");
  EXPECT_EQ(Value("visible Canvas/BasePage/QuestPanelParent/QuestPanel"), false) << "clear of the garage's page";
  EXPECT_EQ(State()["tutorial"]["step"], "BuyHarvester1");
  EXPECT_EQ(Value("text Canvas/GaragePage/CarShop/BuyButton/Cost/Text"), "FREE");
  const int xpBefore = State()["player"]["xp"];
  Value("tap Canvas/GaragePage/CarShop/BuyButton");
  EXPECT_EQ(Quest()["index"], 1) << "the purchase completes the first quest";
  EXPECT_EQ(Held("Gem"), 5.0f);
  Value("tap Canvas/Footer/Page2Button");
  Value("wait 2.5");
  EXPECT_TRUE(State()["player"]["xp"].get<int>() > xpBefore || State()["player"]["level"].get<int>() > 1)
      << "the stars reached the level bar";
  DeclineALevelUp();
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
  EXPECT_EQ(Held("Gem"), 5.0f);

  const nlohmann::json playerBefore = State()["player"];
  Value("wait 3.1");
  Value("tap Canvas/LevelEndPanel/LE_ContinueBtn");
  Value("wait 0.5");
  ASSERT_EQ(State()["area"], "base");
  EXPECT_EQ(Quest()["id"], "Sell_Wheat1");
  EXPECT_EQ(Held("Gem"), 10.0f);
  Value("wait 1.2");
  const auto content = game::LoadContent(ACREFIELD_CONTENT_DIR, nullptr);
  ASSERT_TRUE(content);
  const int stars = static_cast<int>(std::ceil(content->Quests.Quests[1].expReward));
  const nlohmann::json player = State()["player"];
  if (player["level"] == playerBefore["level"]) {
    EXPECT_EQ(player["xp"], playerBefore["xp"].get<int>() + stars) << "the stars brought their points";
  } else {
    EXPECT_EQ(player["level"], playerBefore["level"].get<int>() + 1) << "the stars raised the level";
  }
  DeclineALevelUp();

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
