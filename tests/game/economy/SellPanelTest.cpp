// The sell panel in the game scene on the small content: its rows, its prices with the income factor
// rounded up to a whole coin, a sale, a sale of everything, and the spot that opens it.
#include "game/economy/SellPanel.h"

#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/SellElement.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

// Fixture that launches the game on the small content with known prices and income steps. The
// accessors look things up afresh on each call, so a test holds no pointer to a row across a sale
// that rebuilds them. R dereferences the lookup unchecked, so an id passed to it must exist in the
// content.
class Selling : public testing_support::GameFixture {
protected:
  void SetUp() override {
    testing_support::SmallContent content;
    content.Resource("Flour")["baseSellPrice"] = 4;
    // The income level picks an entry by index, so level 0 adds 0 percent and level 3 adds 15; a
    // test that sets no level sells at plain prices.
    content.Incremental("Incremental_Income")["values"] = {0, 5, 10, 15, 20, 25};
    // The changed content has to be handed over before Launch, so that the game starts with it.
    UseContent(content);
    Launch();
    Value("frames 2");
  }
  game::ResourceManager& W() { return *game::ResourceManager::Instance(Services()); }
  game::Resource& R(const char* id) { return *W().GetResource(id); }
  game::SellPanel& Panel() { return *game::SellPanel::Instance(Services()); }
  // Finds a row by its resource's id, passing over empty handles. Null means the panel has no such
  // row, which some tests expect and others assert against before dereferencing.
  game::SellElement* Row(const char* id) {
    for (auto& row : Panel().SpawnedElements)
      if (row && row->_Resource->ID == id) return row.Get();
    return nullptr;
  }
};

TEST_F(Selling, RowsListOnlyWhatIsHeldAndUnlockedAndStartAtNothingSelected) {
  W().AddResource("Wheat", 120, false);
  W().UnlockResource("Milk"); // unlocked, none held
  Panel().ShowSellPanel();
  EXPECT_TRUE(Value("visible Canvas/SellPanel").get<bool>());
  ASSERT_EQ(Panel().SpawnedElements.size(), 1u);
  ASSERT_NE(Row("Wheat"), nullptr);
  EXPECT_EQ(Value("text Canvas/SellPanel/Content/Rows/Wheat/Name"), "Wheat (0/120)");
  EXPECT_EQ(Value("text Canvas/SellPanel/Content/SellButton/Label"), "0");
  EXPECT_FALSE(Value("interactable Canvas/SellPanel/Content/SellButton").get<bool>());
  EXPECT_EQ(Value("text Canvas/SellPanel/Content/SellAllButton/Label"), "120");
  // The coins are rounded up, so pricing 45.4 units as they stand would give 46; a label of 45
  // shows the selection was made whole before it was priced.
  Row("Wheat")->SetSelected(45.4f);
  EXPECT_EQ(Value("text Canvas/SellPanel/Content/Rows/Wheat/Name"), "Wheat (45/120)") << "whole units";
  EXPECT_EQ(Value("text Canvas/SellPanel/Content/SellButton/Label"), "45");
}

// p = selected × price × (1 + skin / 100) × (1 + incremental / 100), rounded up; prices whose
// float is a hair above the decimal do not cost a coin more, and a large sale whose price is a
// hair above a whole coin pays the next coin.
TEST_F(Selling, ASalePaysTheSelectedPriceTimesTheIncomeFactorRoundedUp) {
  const struct {
    float price;
    int held, selected;
    float skin;
    int incrementalLevel; // Incremental_Income's values: level 5 is 25
    // The button shortens large sums, so 20031 reads as 20K and a coin too few would not show
    // there; the exact amount is checked through coins.
    const char* label;
    float coins;
  } cases[] = {
      {2.0f, 10, 10, 10.0f, 5, "28", 28.0f}, // 20 × 1.1 × 1.25 = 27.5
      {0.1f, 5, 3, 0.0f, 0, "1", 1.0f},      // 0.3
      {0.1f, 10, 10, 0.0f, 0, "1", 1.0f},    // 1, though 0.1f × 10 is a hair above
      {2.0f, 10, 10, 10.0f, 0, "22", 22.0f}, // 22, though 1.1f × 20 is a hair above
      {3.0f, 9, 4, 0.0f, 0, "12", 12.0f},
      {1.0f, 2281, 2281, 1.0f, 1, "2.4K", 2420.0f},  // 2281 × 1.01 × 1.05 = 2419.0005
      {7.0f, 2262, 2262, 10.0f, 3, "20K", 20031.0f}, // 15834 × 1.1 × 1.15 = 20030.01
      {2.0f, 5000, 5000, 10.0f, 0, "11K", 11000.0f}, // whole, though 1.1f × 10000 is a hair above
  };
  for (const auto& c : cases) {
    Value("set Wheat_SellPrice float " + std::to_string(c.price));
    Value("set Skin_Incomevalue float " + std::to_string(c.skin));
    Value("set Incremental_Incomelevel int " + std::to_string(c.incrementalLevel));
    // Takes away what the case before left, such as 5 of the 9 wheat after 4 were sold, so that
    // the amount held is exactly this case's.
    W().SpendResource("Wheat", R("Wheat").Count);
    W().AddResource("Wheat", static_cast<float>(c.held), false);
    const float coinsBefore = R("Coin").Count;
    Panel().ShowSellPanel();
    ASSERT_NE(Row("Wheat"), nullptr);
    Row("Wheat")->SetSelected(static_cast<float>(c.selected));
    EXPECT_EQ(Value("text Canvas/SellPanel/Content/SellButton/Label"), c.label) << c.price << " x " << c.selected;
    Value("tap Canvas/SellPanel/Content/SellButton");
    // Coins carry over from case to case, so the gain is compared, not the balance. All the cases
    // together pay 33515, which a float still holds exactly.
    EXPECT_EQ(R("Coin").Count - coinsBefore, c.coins) << c.price << " x " << c.selected;
    EXPECT_EQ(R("Wheat").Count, static_cast<float>(c.held - c.selected));
    Value("wait 0.2");
    EXPECT_FALSE(Value("visible Canvas/SellPanel").get<bool>()) << "hidden after a sale";
  }
}

TEST_F(Selling, AfterASaleThePanelIsRebuiltWithTheNewAmounts) {
  W().AddResource("Wheat", 10, false);
  W().AddResource("Flour", 3, false);
  Panel().ShowSellPanel();
  Row("Wheat")->SetSelected(10.0f);
  // Sells by a direct call instead of a tap, then reads the rows the panel holds afterwards.
  Panel().SellResources();
  EXPECT_EQ(Row("Wheat"), nullptr) << "nothing left to sell";
  ASSERT_NE(Row("Flour"), nullptr);
  EXPECT_EQ(Value("text Canvas/SellPanel/Content/Rows/Flour/Name"), "Flour (0/3)");
  EXPECT_EQ(Value("text Canvas/SellPanel/Content/SellAllButton/Label"), "12") << "3 flour at 4";
}

TEST_F(Selling, SellingAllPaysForEveryRowAndEmptiesThem) {
  W().AddResource("Wheat", 10, false);
  W().AddResource("Flour", 3, false);
  Panel().ShowSellPanel();
  // Only 2 of the 10 wheat are selected, so the full payment below shows that selling all ignores
  // the selection.
  Row("Wheat")->SetSelected(2.0f);
  Value("tap Canvas/SellPanel/Content/SellAllButton");
  // Comparing the whole balance works because the game starts without coins and no income
  // percentage is set.
  EXPECT_EQ(R("Coin").Count, 10.0f * R("Wheat").BaseSellPrice + 3.0f * R("Flour").BaseSellPrice);
  EXPECT_EQ(R("Wheat").Count, 0.0f);
  EXPECT_EQ(R("Flour").Count, 0.0f);
  EXPECT_TRUE(Panel().SpawnedElements.empty());
  EXPECT_EQ(Value("text Canvas/SellPanel/Content/SellButton/Label"), "0");
  EXPECT_FALSE(Value("interactable Canvas/SellPanel/Content/SellAllButton").get<bool>());
}

TEST_F(Selling, TheFarmerSteppingOnTheSellSpotOpensThePanelAndSteppingOffHidesIt) {
  W().AddResource("Milk", 4, false);
  engine::SceneObject* spot = host->Engine().Scenes().FindPath("BaseArea/SellSpot");
  // The spot's position is read below, so a missing spot must end the test here.
  ASSERT_NE(spot, nullptr);
  engine::SceneObject& farmer = host->Engine().Scenes().ActiveScene()->CreateObject("TestFarmer");
  farmer.Tag = "Player";
  farmer.LocalPosition = spot->Position();
  farmer.AddComponent<engine::Rigidbody>();
  farmer.AddComponent<engine::CircleCollider>().SetRadius(0.4f);
  Value("frames 3");
  EXPECT_TRUE(Value("visible Canvas/SellPanel").get<bool>());
  EXPECT_EQ(Value("text Canvas/SellPanel/Content/Rows/Milk/Name"), "Milk (0/4)");
  // Deactivating the farmer while it stands on the spot has to count as stepping off, though it
  // never moves away.
  farmer.SetActive(false);
  Value("wait 0.3");
  EXPECT_FALSE(Value("visible Canvas/SellPanel").get<bool>());
}

} // namespace
