/*
 * Checks that a tap on a locked page shows that page's alert, leaves the play page current and
 * keeps input off until the alert has gone.
 */
#include "game/presentation/LockAlert.h"

#include "MenuFixture.h"

#include <gtest/gtest.h>

namespace {

using game::MenuManager;
// A press on a locked page.
using LockedPageAlert = presentation_tests::MenuFixture;

TEST_F(LockedPageAlert, ALockedPageAlertsAndAPressDuringTheAlertCannotReachTheFooter) {
  Value("tap Canvas/Footer/Page0Button");
  EXPECT_EQ(Value("visible Canvas/AlertText"), true);
  EXPECT_EQ(Value("text Canvas/AlertText/Text"), Footer().Pages[0].LockAlertText);
  EXPECT_EQ(Manager().GetCurrentPageIndex(), MenuManager::PlayPageIndex);
  EXPECT_EQ(Value("visible Canvas/BasePage"), true);

  Value("wait 1");
  const auto second = Run("tap Canvas/Footer/Page0Button");
  EXPECT_FALSE(second.value("ok", true)) << "input is off during the alert";
  // These waits straddle the alert's end: 1 + 0.3 = 1.3 s falls just short of 1.325, and 0.05 more
  // makes 1.35.
  Value("wait 0.3");
  EXPECT_EQ(Value("visible Canvas/AlertText"), true) << "1.325 s in all";
  Value("wait 0.05");
  EXPECT_EQ(Value("visible Canvas/AlertText"), false);
  EXPECT_TRUE(InputOn());
  EXPECT_EQ(Manager().GetCurrentPageIndex(), MenuManager::PlayPageIndex);
}

} // namespace
