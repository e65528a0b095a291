// Through the automation protocol: the farmer walks onto the flour mill's unlock pad with too few
// coins, the game restarts and asks the same remaining price, and paying the rest reveals the mill.
#include "game/economy/ResourceManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

class Pads : public testing_support::GameFixture {
protected:
  nlohmann::json PadState(const std::string& id) {
    const auto answer = Run("state");
    for (const auto& pad : answer["state"]["pads"])
      if (pad["id"] == id) return pad;
    ADD_FAILURE() << "no pad " << id << " in " << answer.dump();
    return {};
  }
  void AddCoins(float count) { game::ResourceManager::Instance(Services())->AddResource("Coin", count, false); }
};

TEST_F(Pads, APartPaymentSurvivesARestartAndTheRestRevealsTheFlourMill) {
  Launch();
  auto pad = PadState("FlourUnlock");
  EXPECT_EQ(pad["kind"], "unlock");
  EXPECT_EQ(pad["owner"], "Flour");
  EXPECT_EQ(pad["remaining"], 60.0);
  EXPECT_EQ(pad["shown"], true);
  // The mill is hidden: the farmer cannot walk to its input spot.
  EXPECT_FALSE(Run("walkto BaseArea/FlourMachine/Input").value("ok", true));

  AddCoins(25.0f);
  Value("walkto BaseArea/Pads/FlourUnlock");
  Value("wait 2");
  // Instalments of 2 while the coins last; the odd coin is paid too.
  EXPECT_EQ(PadState("FlourUnlock")["remaining"], 35.0);

  ASSERT_TRUE(Run("restart").value("ok", false));
  EXPECT_EQ(PadState("FlourUnlock")["remaining"], 35.0);

  AddCoins(100.0f);
  Value("walkto BaseArea/Pads/FlourUnlock");
  Value("wait 3");
  pad = PadState("FlourUnlock");
  EXPECT_LT(pad["remaining"].get<double>(), 1.0);
  EXPECT_EQ(pad["shown"], false);
  EXPECT_EQ(Value("get Flour_Unlocked int"), 1);
  Value("walkto BaseArea/FlourMachine/Input");

  ASSERT_TRUE(Run("restart").value("ok", false));
  Value("walkto BaseArea/FlourMachine/Input");
}

} // namespace
