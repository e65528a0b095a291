/*
 * Plays the garage's harvester shop through taps on a headless game and compares what the player
 * sees with what the game stores. A tap on a card changes only the preview; the buy and use
 * buttons change the harvester in use, the stand in the base and what the recording hooks receive.
 * Tests read the screen by widget path, and go to the components where a card lies outside the
 * view. Paths, prices, levels and ownership come from the fixture, so a change there has to be
 * matched by the literals here.
 */
#include "game/shops/CarShopManager.h"

#include "ShopFixture.h"

#include "engine/haptics/RecordingHaptics.h"
#include "engine/render/Picture.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "game/core/EX_GameManager.h"
#include "game/field/HarvesterMath.h"
#include "game/field/VehicleChoice.h"
#include "game/shops/ShopElement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::QuestBuyEnum;
using game::TutorialStepEnum;
using Buys = std::vector<std::pair<QuestBuyEnum, int>>;

class CarShop : public shops_tests::ShopFixture {
protected:
  // The harvester in use, owned, as the garage leaves it.
  void Use(int car) {
    // Both values are written directly, without the shop's buttons. The ownership key is the name
    // the fixture gives harvester `car`, so the two have to match.
    game::CurrentCarIndexState.Set(Services(), car);
    game::BoughtState().Set(Services(), "Car" + std::to_string(car), true);
  }
  size_t Haptics() { return host->Engine().Haptics().Recording()->PlayedCount(); }
};

// The prices as the buy button and the cards write them: a free harvester says so, a free wagon
// gives its formatted zero.
TEST_F(CarShop, AFreeHarvesterSaysFreeAndAFreeWagonItsZero) {
  struct Case {
    bool wagon;
    int item;
    const char* button;
    bool coin;
  };
  const Case cases[] = {
      {false, 0, "FREE", false}, {false, 1, "300", true}, {true, 0, "0", true}, {true, 1, "600", true}};
  for (const Case& c : cases) {
    const char* shop = c.wagon ? WagonPath : CarPath;
    SCOPED_TRACE(std::string(shop) + std::to_string(c.item));
    if (c.wagon)
      OpenWagons();
    else
      OpenGarage();
    Value("tap " + Card(shop, c.item));
    const std::string buy = std::string(shop) + "BuyButton/Cost/";
    EXPECT_EQ(Value("text " + buy + "Text"), c.button);
    EXPECT_EQ(Visible(buy + "Coin"), c.coin);
    EXPECT_EQ(Value("text " + Card(shop, c.item) + "/Cost/Text"), c.button);
    EXPECT_EQ(Visible(Card(shop, c.item) + "/Cost/Coin"), c.coin);
    // Leaves the garage, so the next case starts from a fresh opening with the harvester tab in
    // front.
    Value("tap Canvas/Footer/Page2Button");
  }
}

TEST_F(CarShop, TheBuyButtonTakesAPressFromThePriceOnAndBuyingPutsTheHarvesterInUse) {
  OpenGarage();
  Value("tap " + Card(CarPath, 1));
  const std::string buy = std::string(CarPath) + "BuyButton";
  // One coin short: 299 against a price of 300. Setting 300 later adds the last coin through the
  // wallet while the shop is open.
  SetCoins(Prices[1] - 1);
  EXPECT_EQ(Value("interactable " + buy), false);
  // Run and not Value, because the tap is meant to be refused and Value fails the test on an error
  // answer. The default of true makes an answer without "ok" fail too.
  EXPECT_FALSE(Run("tap " + buy).value("ok", true));
  EXPECT_FALSE(Cars().IsUnlocked(1));

  SetCoins(Prices[1]);
  EXPECT_EQ(Value("interactable " + buy), true) << "the wallet's change reaches the shown shop";
  ASSERT_FALSE(hooks->Steps.empty());
  EXPECT_EQ(hooks->Steps.back(), TutorialStepEnum::GoToMechanic) << "the shop opened";
  Value("tap " + buy);
  EXPECT_EQ(Coins(), 0.0f);
  EXPECT_TRUE(Cars().IsUnlocked(1));
  EXPECT_EQ(Value("get CurrentCarIndex int"), 1);
  EXPECT_EQ(Visible(buy), false);
  EXPECT_EQ(Visible(std::string(CarPath) + "UseButton"), false);
  EXPECT_EQ(Visible(std::string(CarPath) + "InUse"), true);
  EXPECT_EQ(Visible(Card(CarPath, 1) + "/Using"), true);
  EXPECT_EQ(Visible(Card(CarPath, 1) + "/Cost"), false);
  EXPECT_EQ(Stand().CarIndex, 1);
  // Levels[1] is 0, so the one record is {harvester, 0}: the level is passed on, not the index 1.
  EXPECT_EQ(hooks->Buys, (Buys{{QuestBuyEnum::harvester, Levels[1]}}));
  EXPECT_EQ(hooks->Steps.back(), TutorialStepEnum::BuyHarvester1);
}

TEST_F(CarShop, TappingTheShownCardDoesNothing) {
  int changes = 0;
  auto token = Find<game::EX_GameManager>()->CarChanged.Subscribe([&](int) { ++changes; });
  OpenGarage();
  ASSERT_EQ(Cars().CurrentShowingCarIndex, 0);
  auto& tweens = host->Engine().Tweens();
  auto* shown = Find<game::CarShopManager>()->shopCarElements[0];
  const size_t felt = Haptics();
  // Opening the garage may itself raise the event, so the count starts again from here.
  changes = 0;
  Value("tap " + Card(CarPath, 0));
  EXPECT_EQ(Haptics(), felt);
  EXPECT_FALSE(tweens.IsTweening(shown->Object()));
  EXPECT_EQ(changes, 0);

  Value("tap " + Card(CarPath, 1));
  EXPECT_EQ(Haptics(), felt + 1);
  EXPECT_TRUE(tweens.IsTweening(Cars().shopCarElements[1]->Object())) << "its pulse";
  EXPECT_EQ(Cars().CurrentShowingCarIndex, 1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Visible(Card(CarPath, 1) + "/Selected"), true);
  EXPECT_EQ(Visible(Card(CarPath, 0) + "/Selected"), false);
}

TEST_F(CarShop, PreviewsNeverChangeTheStandsOutsideTheShop) {
  // Both become owned, and the second call leaves 2 in use, so 5 can be previewed and then used
  // without a purchase.
  Use(5);
  Use(2);
  Value("restart");
  // The restart builds the scene again, so the recorder has to be put in again and `hooks` pointed
  // at the new one.
  InstallHooks();
  ASSERT_EQ(Stand().CarIndex, 2);
  OpenGarage();
  // The card's button, as a tap on it once the row has scrolled there would press it.
  Cars().shopCarElements[5]->SelectCar();
  EXPECT_EQ(Stand().CarIndex, 2);
  EXPECT_EQ(Visible(std::string(CarPath) + "UseButton"), true);
  EXPECT_EQ(Visible(Card(CarPath, 2) + "/Using"), true);
  // The shop has a holder of its own: Stand() looks for one with isShopCar unset, and that one
  // still shows 2.
  EXPECT_EQ(Cars().carHolder->CarIndex, 5) << "the showroom shows the preview";

  Value("tap " + std::string(CarPath) + "UseButton");
  EXPECT_EQ(Stand().CarIndex, 5);
  // Card 5 lies beyond the row's view, so its marker is read off the card, not the screen.
  EXPECT_TRUE(Cars().shopCarElements[5]->UsingText->ActiveInHierarchy());
  EXPECT_FALSE(Cars().shopCarElements[2]->UsingText->ActiveInHierarchy());
  EXPECT_EQ(Value("get CurrentCarIndex int"), 5);
}

// Putting an owned harvester to use counts as buying it does, with its level: one of level 3
// counts for every harvester quest that asks for level 3 or less.
TEST_F(CarShop, UsingAnOwnedHarvesterCountsForTheHarvesterQuestsWithItsLevel) {
  OpenGarage();
  Value("tap " + Card(CarPath, 3));
  EXPECT_EQ(Visible(std::string(CarPath) + "BuyButton"), false) << "owned from the start";
  Value("tap " + std::string(CarPath) + "UseButton");
  EXPECT_EQ(hooks->Buys, (Buys{{QuestBuyEnum::harvester, 3}}));
  // Opening the garage completes GoToMechanic, so the list need not be empty; what must be absent
  // is BuyHarvester1.
  for (const TutorialStepEnum step : hooks->Steps) EXPECT_EQ(step, TutorialStepEnum::GoToMechanic) << "nothing bought";

  // Wagons count when bought, never when used.
  SetCoins(WagonPrices[1]);
  OpenWagons();
  Value("tap " + Card(WagonPath, 1));
  Value("tap " + std::string(WagonPath) + "BuyButton");
  Value("tap " + Card(WagonPath, 2));
  Value("tap " + std::string(WagonPath) + "UseButton");
  EXPECT_EQ(Value("get CurrentWagonIndex int"), 2);
  // Still one wagon entry, made by the purchase of wagon 1; using wagon 2 added none.
  EXPECT_EQ(hooks->Buys, (Buys{{QuestBuyEnum::harvester, 3}, {QuestBuyEnum::wagon, 1}}));
}

// Opening scrolls the row so the card before the one in use stands at its left edge: the first
// card's target is 0, the last's (cards - 2) / (cards - 4), held at 1.
TEST_F(CarShop, OpeningScrollsTheRowToTheCardInUse) {
  struct Case {
    int inUse;
    float target;
  };
  // With six cards the target is (inUse - 1) / 2, held between 0 and 1: card 2 gives 0.5, card 3
  // gives 1, card 5 gives 2 and is held at 1, card 0 gives -0.5 and is held at 0.
  for (const Case c : {Case{0, 0.0f}, Case{1, 0.0f}, Case{2, 0.5f}, Case{3, 1.0f}, Case{5, 1.0f}}) {
    SCOPED_TRACE(c.inUse);
    Value("set CurrentCarIndex int " + std::to_string(c.inUse));
    OpenGarage();
    Value("frames 2");
    EXPECT_FLOAT_EQ(Cars().CarScrollBar->Value(), c.target);
    EXPECT_EQ(Visible(Card(CarPath, c.inUse)), true);
    // The row scrolls on opening, so the page is left before the next case.
    Value("tap Canvas/Footer/Page2Button");
  }
}

TEST_F(CarShop, TheFingerTurnsTheShowroomStandAndItsPictureIsRetaken) {
  OpenGarage();
  auto& stand = Cars().carHolder->Object();
  EXPECT_NEAR(game::harvester_math::LocalYaw(stand), 180.0f, 1e-3f) << "each opening faces it to the lens";
  auto* picture = Find<game::CarShopManager>()->carHolder->View.Get();
  ASSERT_NE(picture, nullptr);
  const uint64_t version = picture->Version();

  auto& ui = host->Engine().Ui();
  ui.Refresh();
  engine::SceneObject* showroom = ui.FindWidget(std::string(CarPath) + "Showroom");
  const auto at = ui.ScreenCenter(*showroom->GetComponent<engine::RectTransform>());
  ASSERT_TRUE(at.has_value());
  // Turns the 50 units of the drag into pixels, so the expected angle does not depend on the
  // screen's scale.
  const float perUnit = ui.PixelsPerUnit(*showroom);
  Value("pointer down " + std::to_string(at->x) + " " + std::to_string(at->y));
  Value("frames 1");
  Value("pointer move " + std::to_string(at->x + 50.0f * perUnit) + " " + std::to_string(at->y));
  Value("frames 1");
  Value("pointer up");
  Value("frames 1");
  const float turned = 180.0f + Cars().carHolder->RotateSpeed * 50.0f;
  EXPECT_NEAR(game::harvester_math::LocalYaw(stand), turned, 0.5f);
  EXPECT_GT(picture->Version(), version);
  EXPECT_EQ(Cars().CurrentShowingCarIndex, 0) << "a turn selects nothing";
}

} // namespace
