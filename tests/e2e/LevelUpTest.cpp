// Through the automation protocol: a level reached with its points stored, the level-up panel's
// sequence with input off until the coin line, the decline button, and the rewards in `state`.
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LevelUp : public testing_support::GameFixture {
protected:
  double Wallet(const nlohmann::json& state, const std::string& id) {
    for (const auto& r : state["wallet"])
      if (r["id"] == id) return r["count"].get<double>();
    ADD_FAILURE() << "no " << id << " in the wallet";
    return 0.0;
  }
};

TEST_F(LevelUp, ThePanelOpensOnALevelUpAndItsDeclineButtonPaysTenGemsAndTheLevelsCoins) {
  Launch();
  const nlohmann::json before = Run("state")["state"];
  EXPECT_EQ(before["levelUp"]["shown"], false);
  EXPECT_EQ(before["levelUp"]["step"], -1);

  // The points of level 1 stored; the level-up key spends them.
  Value("set CurrentXP int 5");
  Value("key P down");
  Value("frames 1");
  Value("key P up");
  EXPECT_EQ(Value("visible Canvas/LevelUpPanel"), true);
  EXPECT_EQ(Value("text Canvas/LevelUpPanel/Content/LUP_Panel_LevelText"), "Level 1");
  // Input is off while the lines come in: no tap reaches the panel.
  const auto early = Run("tap Canvas/LevelUpPanel/Content/LUP_Panel_NoThanksBtn");
  EXPECT_EQ(early["ok"], false) << early.dump();

  Value("wait 1.5");
  EXPECT_EQ(Value("text Canvas/LevelUpPanel/Content/LUP_Panel_LevelText"), "Level 2");
  EXPECT_EQ(Value("visible Canvas/LevelUpPanel/Content/LUP_Panel_RWBtn"), true);
  EXPECT_EQ(Value("visible Canvas/LevelUpPanel/Content/LUP_Panel_NoThanksBtn"), false);
  Value("wait 1");
  EXPECT_EQ(Value("visible Canvas/LevelUpPanel/Content/LUP_Panel_NoThanksBtn"), true);
  const nlohmann::json shown = Run("state")["state"];
  EXPECT_EQ(shown["levelUp"]["shown"], true);
  EXPECT_EQ(shown["levelUp"]["step"], 8);
  EXPECT_EQ(shown["levelUp"]["gems"], 10.0);
  EXPECT_EQ(shown["levelUp"]["coins"], 100.0);

  Value("tap Canvas/LevelUpPanel/Content/LUP_Panel_NoThanksBtn");
  EXPECT_EQ(Run("tap Canvas/LevelUpPanel/Content/LUP_Panel_NoThanksBtn")["ok"], false) << "the panel is closing";
  Value("wait 0.5");
  EXPECT_EQ(Value("visible Canvas/LevelUpPanel"), false);
  const nlohmann::json after = Run("state")["state"];
  EXPECT_EQ(after["player"]["level"], 1);
  EXPECT_EQ(after["player"]["xp"], 0);
  EXPECT_EQ(Wallet(after, "Gem") - Wallet(before, "Gem"), 10.0);
  EXPECT_EQ(Wallet(after, "Coin") - Wallet(before, "Coin"), 100.0);
  EXPECT_EQ(after["levelUp"]["shown"], false);
}

} // namespace
