/*
 * Checks the percentages that skins and bought upgrades add, the levels and costs of those
 * upgrades, and the texts and badge drawn from them. Skin stats come from the StatManager and
 * upgrades from the elements of the IncrementalPage, while coins live in the ResourceManager.
 * Tests overwrite an element's value and cost lists in place, set a level, and then read the
 * numbers or call SetElement to redraw before reading the widgets. A successful Upgrade takes the
 * coins, raises the level, sends an event and redraws by itself.
 */
#include "game/economy/IncrementalElement.h"
#include "game/economy/IncrementalPage.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/StatManager.h"
#include "game/services/EventManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

using game::StatEnum;

class Stats : public testing_support::GameFixture {
protected:
  void SetUp() override { Launch(); }
  // Returns the page's own element, so changes a test makes to its Def act on what the page shows
  // and sells.
  game::IncrementalElement& Income() { return *game::IncrementalPage::Instance(Services())->GetElement(StatEnum::Incremental_Income); }
  void SetCoins(float coins) {
    auto* coin = game::ResourceManager::Instance(Services())->GetResource("Coin");
    // Adds the difference to the present count: going from 99 to 120 adds 21, and a lower target
    // adds a negative amount.
    game::ResourceManager::Instance(Services())->AddResource("Coin", coins - coin->Count, false);
  }
};

TEST_F(Stats, AFreshStoreReadsZeroValuesUnitMultipliersAndLevelZero) {
  for (StatEnum stat : {StatEnum::Skin_Income, StatEnum::Skin_Speed, StatEnum::Skin_Capacity, StatEnum::Skin_ProductionSpeed,
                        StatEnum::Skin_ProductionCost}) {
    auto* s = game::StatManager::Instance(Services())->GetStat(stat);
    ASSERT_NE(s, nullptr) << Name(stat);
    EXPECT_EQ(s->StatValue(Services()), 0.0f);
    EXPECT_EQ(s->PercentValue(Services()), 0.0f);
    // A percentage of 0 gives 1 + 0 / 100 = 1, so an unset skin leaves a product unchanged.
    EXPECT_EQ(s->MultiplierValue(Services()), 1.0f);
  }
  for (StatEnum stat : {StatEnum::Incremental_Income, StatEnum::Incremental_WalkSpeed, StatEnum::Incremental_Capacity})
    EXPECT_EQ(game::IncrementalPage::Instance(Services())->GetElement(stat)->StatLevel(), 0) << Name(stat);
  // A stat without an element on the page gives null, here a skin stat.
  EXPECT_EQ(game::IncrementalPage::Instance(Services())->GetElement(StatEnum::Skin_Income), nullptr);
}

TEST_F(Stats, SkinAndIncrementalIncomeMultiply) {
  Value("set Skin_Incomevalue float 10");
  auto& income = Income();
  income.Def.StatValues = {0, 25, 50};
  // Level 1 picks the second entry, 25. The factors are then 1.1 and 1.25, whose product is 1.375;
  // adding the percentages would give 1.35.
  income.SetStatLevel(1);
  const float factor = game::StatManager::Instance(Services())->GetStat(StatEnum::Skin_Income)->MultiplierValue(Services()) * income.MultiplierValue();
  EXPECT_FLOAT_EQ(factor, 1.1f * 1.25f);
}

TEST_F(Stats, LevelsClampToTheListsAndTheTopLevelShowsItsOwnRow) {
  auto& income = Income();
  income.Def.StatValues = {0, 5, 10, 15, 20};
  income.Def.StatCosts = {100, 200};
  income.Def.IncrementalMaxDescription = "Income +{0}%";
  struct Case {
    int level;
    // The lists differ in length on purpose. Level 3 is past the two costs and takes the last one,
    // 200, and level 4 has no next value and repeats 20. The top follows from the value list:
    // level 1 already uses the last cost but is not the maximum.
    float value, next, cost;
    bool max;
  } cases[] = {{0, 0, 5, 100, false}, {1, 5, 10, 200, false}, {3, 15, 20, 200, false}, {4, 20, 20, 200, true}};
  for (const auto& c : cases) {
    income.SetStatLevel(c.level);
    EXPECT_EQ(income.StatValue(), c.value) << c.level;
    EXPECT_EQ(income.StatValueNext(), c.next) << c.level;
    EXPECT_EQ(income.StatCost(), c.cost) << c.level;
    EXPECT_EQ(income.IsMaxLevel(), c.max) << c.level;
  }
  // The element still stands at level 4 from the last case. Levels are shown counting from one,
  // hence "Level: 5" below.
  income.SetElement();
  EXPECT_TRUE(income.maxText->ActiveSelf());
  EXPECT_FALSE(income.upgradeButton->ActiveSelf());
  EXPECT_EQ(income.descriptionText->text, "Income +20%");
  EXPECT_EQ(income.levelText->text, "Level: 5");
}

TEST_F(Stats, BuyingSpendsTheCostOfTheLevelLeftAndTooFewCoinsChangeNothing) {
  auto& income = Income();
  income.Def.StatCosts = {100, 250};
  income.Def.IncrementalEventName = "income";
  // One coin short of the 100 that leaving level 0 costs.
  SetCoins(99);
  income.Upgrade();
  // The shake is caught while it runs; 0.3 seconds later the rotation must be back at exactly the
  // identity, with no drift left over.
  Value("frames 3");
  EXPECT_NE(income.upgradeButton->LocalRotation, glm::quat(1, 0, 0, 0)) << "the button shakes";
  Value("wait 0.3");
  EXPECT_EQ(income.upgradeButton->LocalRotation, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(income.StatLevel(), 0);
  EXPECT_EQ(game::ResourceManager::Instance(Services())->GetResource("Coin")->Count, 99.0f);
  income.SetElement();
  EXPECT_FALSE(income.ButtonInteractable());
  EXPECT_EQ(income.costText->color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(income.levelText->text, "Level: 1");

  // Leaving level 0 costs the first entry: 120 - 100 leaves 20, while the second entry, 250, could
  // not be paid at all.
  SetCoins(120);
  income.Upgrade();
  EXPECT_EQ(income.StatLevel(), 1);
  EXPECT_EQ(game::ResourceManager::Instance(Services())->GetResource("Coin")->Count, 20.0f);
  // The event carries the level as shown to the player, 2, while the stored level is 1.
  EXPECT_EQ(game::EventManager::SentEvents(Services()).back(), "incremental_upgrade:income:2:money:buy");
  EXPECT_EQ(income.levelText->text, "Level: 2") << "the page redraws after a buy";
}

TEST_F(Stats, TheBadgeShowsWhenSomethingBelowItsTopCanBePaidFor) {
  auto* page = game::IncrementalPage::Instance(Services());
  SetCoins(0);
  EXPECT_FALSE(page->BadgeShown());
  SetCoins(1e9f); // the wallet's change event redraws the badge
  EXPECT_TRUE(page->BadgeShown());
  EXPECT_TRUE(page->CanBuyIndicator->ActiveSelf());
  // The coins stay plentiful, so only the top levels can be what turns the badge off. The wallet
  // does not change here, which is why the redraw is called by hand.
  for (auto* element : page->elements) element->SetStatLevel(element->StatLevelMax());
  page->SetCanBuyIndicator(nullptr);
  EXPECT_FALSE(page->BadgeShown());
}

TEST(StatText, WritesValuesInTheirShortestForm) {
  EXPECT_EQ(game::FormatStatText("Income +{0}% > +{1}%", 2.5f, 10.0f), "Income +2.5% > +10%");
  // Placeholders are filled by their number, not by their order in the text: {1} gives 0.1 and {0}
  // gives 1, which join to "0.11". A number without an argument stays as written.
  EXPECT_EQ(game::FormatStatText("{1}{0}{2}", 1.0f, 0.1f), "0.11{2}");
}

} // namespace
