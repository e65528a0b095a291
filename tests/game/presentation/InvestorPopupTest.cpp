/*
 * Checks the investor's popup from its offer to its closing. The offer follows the player's level,
 * opening the popup stops the player, and closing it lets him walk again. The video button is
 * tapped twice, first without an ad network and then with one, and only the second tap pays.
 */
#include "game/presentation/InvestorPopup.h"

#include "ScreenFixture.h"
#include "support/WatchedAdNetwork.h"

#include <gtest/gtest.h>

namespace {

class InvestorPopupTest : public presentation_tests::ScreenFixture {};

TEST_F(InvestorPopupTest, TheInvestorOffersHalfAgainTheLevelsHundreds) {
  const struct {
    int level;
    const char* text;
  } cases[] = {{0, "GET 150 CASH!"}, {3, "GET 600 CASH!"}, {9, "GET 1500 CASH!"}};
  // The offer is 150 * (level + 1): level 3 gives 150 * 4 = 600.
  for (const auto& c : cases) EXPECT_EQ(game::InvestorPopup::OfferText(c.level), c.text);

  Value("set PlayerLevel int 3");
  Ui().ShowInvestorPopup();
  EXPECT_TRUE(Visible("Canvas/InvestorPopup"));
  EXPECT_EQ(Value("text Canvas/InvestorPopup/Content/InvestorPopupText"), "GET 600 CASH!");
  EXPECT_FALSE(PlayerCanMove());
  int rewarded = 0;
  Router().InvestorRewarded.Subscribe([&rewarded] { ++rewarded; }).Release();
  // The count is compared with its value before the tap, so earlier requests do not matter.
  const int asked = Router().NotReadyCount();
  Value("tap Canvas/InvestorPopup/Content/VideoButton");
  EXPECT_EQ(Router().NotReadyCount(), asked + 1);
  EXPECT_EQ(rewarded, 0);
  WatchedAdNetwork network;
  Router().Network = &network;
  Value("tap Canvas/InvestorPopup/Content/VideoButton");
  Router().Network = nullptr;
  EXPECT_EQ(rewarded, 1);
  Value("tap Canvas/InvestorPopup/Content/CloseButton");
  Value("wait 0.2");
  EXPECT_FALSE(Visible("Canvas/InvestorPopup"));
  EXPECT_TRUE(PlayerCanMove());
}

} // namespace
