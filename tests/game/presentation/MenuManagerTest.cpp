#include "game/presentation/MenuManager.h"

#include "MenuFixture.h"

#include <gtest/gtest.h>

namespace {

using game::MenuManager;
// What the rest of the game asks of the menu.
using Menu = presentation_tests::MenuFixture;

TEST_F(Menu, ThePlayPageSwapsItsBaseAndFieldOverlays) {
  // Each call swaps the two overlays and takes no target, so two calls lead back to the base. A
  // caller must know which one is showing.
  Manager().ChancePlayPage();
  EXPECT_FALSE(Manager().BasePage->ActiveSelf());
  EXPECT_TRUE(Manager().FieldPage->ActiveSelf());
  Manager().ChancePlayPage();
  EXPECT_TRUE(Manager().BasePage->ActiveSelf());
  EXPECT_FALSE(Manager().FieldPage->ActiveSelf());
}

// The operations the rest of the game calls reach the footer, the alert and the unlock banner.
TEST_F(Menu, ItsOperationsForwardToTheFooterTheAlertAndTheBanner) {
  Manager().SelectPage(0);
  EXPECT_EQ(Value("visible Canvas/AlertText"), true) << "the shop is locked";
  EXPECT_EQ(Manager().GetCurrentPageIndex(), MenuManager::PlayPageIndex);
  EXPECT_TRUE(Manager().IsHoldingInput());
  Value("wait 1.4");
  EXPECT_FALSE(Manager().IsHoldingInput());

  Manager().UnlockPage(0);
  EXPECT_EQ(Value("text Canvas/PageUnlockUI/Text"), "SHOP UNLOCKED!");
  Value("wait 2");
  EXPECT_FALSE(Manager().IsHoldingInput());
  Manager().SelectPage(0);
  EXPECT_EQ(Manager().GetCurrentPageIndex(), 0);
  EXPECT_EQ(Value("visible Canvas/ShopPage"), true);
  Manager().SetFooterButtons(true);
  EXPECT_TRUE(Highlighted(0));
}

} // namespace
