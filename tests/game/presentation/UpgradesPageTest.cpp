/*
 * Checks that the upgrades page has rows, each with a name and a visible buy button, and that
 * buying from the first row raises its level from 1 to 2.
 */
#include "game/presentation/UpgradesPage.h"

#include "MenuFixture.h"

#include <gtest/gtest.h>

namespace {

using game::MenuManager;
// The upgrades page and the rows the economy fills in.
using UpgradesPageRows = presentation_tests::MenuFixture;

TEST_F(UpgradesPageRows, TheUpgradesPageShowsARowPerUpgradeWithItsBuyButton) {
  // Both values are stored before the restart so that the game starts with them; the coins are
  // there for the purchase at the end.
  Value("set PageIndex1 int 1");
  Value("set Coin float 100000");
  Value("restart");
  Value("tap Canvas/Footer/Page1Button");
  const auto rows = host->Engine().Scenes().FindPath("Canvas/UpgradesPage/Rows")->Children();
  ASSERT_FALSE(rows.empty());
  for (engine::SceneObject* row : rows) {
    const std::string path = "Canvas/UpgradesPage/Rows/" + row->Name;
    EXPECT_EQ(Value("visible " + path + "/UpgradeButton"), true) << path;
    EXPECT_NE(Value("text " + path + "/Name"), "") << path;
  }
  const std::string first = "Canvas/UpgradesPage/Rows/" + rows.front()->Name;
  EXPECT_EQ(Value("text " + first + "/Level"), "Level: 1");
  Value("tap " + first + "/UpgradeButton");
  EXPECT_EQ(Value("text " + first + "/Level"), "Level: 2");
}

} // namespace
