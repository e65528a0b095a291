/*
 * Checks how the five footer pages start out and what a tap on one of them changes. The lock
 * decides a page's icon and the current page decides the highlight, while a switch also swaps the
 * visible page, runs the new page's open events and sets whether the farmer may walk.
 */
#include "game/presentation/MenuFooter.h"

#include "game/core/EX_GameManager.h"
#include "game/progression/PlayerController.h"

#include "MenuFixture.h"

#include <gtest/gtest.h>

namespace {

using game::MenuManager;
// The footer: its icons, locks and highlights, and the switching between pages.
using FooterPages = presentation_tests::MenuFixture;

TEST_F(FooterPages, AFirstStartWithQuestsOpensThePlayGarageAndMapPagesOnly) {
  EXPECT_EQ(Manager().GetCurrentPageIndex(), MenuManager::PlayPageIndex);
  const bool open[] = {false, false, true, true, true};
  const char* icons[] = {"icon:Shop", "icon:Upgrades", "icon:Home", "icon:Garage", "icon:Map"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Footer().Pages[i].isUnlocked(Services()), open[i]) << i;
    EXPECT_EQ(FooterIcon(i), open[i] ? icons[i] : "icon:Lock") << i;
    EXPECT_EQ(Highlighted(i), i == 2) << i;
  }
}

TEST_F(FooterPages, SwitchingRunsTheNewPagesOpenEventsTwiceAndThePlayPageLetsTheFarmerWalk) {
  // Page 1 is locked on a first start, so without this stored flag the tap would not switch to it.
  Value("set PageIndex1 int 1");
  int upgradeEvents = 0;
  Footer().Pages[1].OnPageOpenEvents.push_back([&] { ++upgradeEvents; });
  auto* player = game::EX_GameManager::Instance(Services())->_PlayerController;

  Value("tap Canvas/Footer/Page1Button");
  EXPECT_EQ(upgradeEvents, 2);
  EXPECT_EQ(Manager().GetCurrentPageIndex(), 1);
  EXPECT_FALSE(player->_canMove) << "the upgrades page holds the farmer";
  EXPECT_EQ(Value("visible Canvas/UpgradesPage"), true);
  EXPECT_EQ(Value("visible Canvas/Joystick"), false);
  EXPECT_TRUE(Highlighted(1));
  EXPECT_FALSE(Highlighted(2));

  // The page shown already: nothing but the press feedback.
  Value("tap Canvas/Footer/Page1Button");
  EXPECT_EQ(upgradeEvents, 2);

  Value("tap Canvas/Footer/Page2Button");
  // The count stays at 2 because leaving a page does not run its open events.
  EXPECT_EQ(upgradeEvents, 2);
  EXPECT_TRUE(player->_canMove);
  EXPECT_EQ(Value("visible Canvas/Joystick"), true);
  EXPECT_EQ(Value("visible Canvas/UpgradesPage"), false);
  EXPECT_TRUE(Highlighted(2));
  EXPECT_FALSE(Highlighted(1));
}

} // namespace
