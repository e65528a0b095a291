// Through the automation protocol: the farmer walks onto the flour mill's unlock pad with too few
// coins, the game restarts and asks the same remaining price, and paying the rest reveals the mill;
// and an upgrade pad, paid in full, takes nothing more until the farmer has stepped off it.
#include "engine/scene/SceneObject.h"
#include "game/economy/ResourceManager.h"
#include "game/progression/PlayerController.h"
#include "support/GameFixture.h"

#include <glm/glm.hpp>

#include <gtest/gtest.h>

#include <string>
#include <tuple>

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
  float Coins() { return game::ResourceManager::Instance(Services())->GetResource("Coin")->Count; }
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

struct UpgradePadCase {
  const char* Name;
  const char* Path; // the pad, for walkto
  const char* Id;
  const char* Level; // the owner's stored level
  glm::vec3 Aside;   // open ground beside the pad, from its centre
  float First;       // the price of the first upgrade
  float Second;      // and of the next
};

// Whether the farmer is sensed on a pad shown again depends on where the frame falls between
// physics steps, so each pad is tried after 0 to 6 frames more before the walk.
class UpgradePads : public Pads, public testing::WithParamInterface<std::tuple<UpgradePadCase, int>> {};

TEST_P(UpgradePads, AfterAnUpgradeThePadTakesNothingUntilTheFarmerHasSteppedOff) {
  const auto& [pad, extraFrames] = GetParam();
  Launch();
  Value("set FlourUnlockRemaining float 0");
  ASSERT_TRUE(Run("restart").value("ok", false));
  AddCoins(5000.0f - Coins()); // more than two levels cost
  ASSERT_GT(5000.0f, pad.First + pad.Second);
  Value("frames " + std::to_string(extraFrames));

  Value(std::string("walkto ") + pad.Path);
  Value("wait 4"); // paid, upgraded, and the pad back for a while under the farmer standing still
  EXPECT_EQ(Value(std::string("get ") + pad.Level + " int"), 1);
  EXPECT_EQ(Coins(), 5000.0f - pad.First) << "one level paid, the next not touched";
  auto state = PadState(pad.Id);
  EXPECT_EQ(state["shown"], true);
  EXPECT_EQ(state["remaining"], pad.Second);

  // Off and on again; set down rather than walked, as the way from beside a pad may be blocked.
  engine::SceneObject& farmer = Find<game::PlayerController>()->Object();
  const glm::vec3 onPad = host->Engine().Scenes().FindPath(pad.Path)->Position();
  farmer.SetPosition(onPad + pad.Aside);
  Value("wait 0.3");
  EXPECT_EQ(PadState(pad.Id)["remaining"], pad.Second) << "nothing while off";
  farmer.SetPosition(onPad);
  Value("wait 0.5");
  EXPECT_LT(PadState(pad.Id)["remaining"].get<float>(), pad.Second) << "on again after stepping off, it takes";
  EXPECT_LT(Coins(), 5000.0f - pad.First);
}

const UpgradePadCase UpgradePadCases[] = {
    {"Mill", "BaseArea/FlourMachine/FlourUpgrade", "FlourUpgrade", "Flour_Level", {0.0f, 0.0f, 3.0f}, 300.0f, 1500.0f},
    {"Farm", "BaseArea/Pads/WheatFarmUpgrade", "WheatFarmUpgrade", "FarmLevel0", {4.0f, 0.0f, 0.0f}, 400.0f, 2000.0f},
};

INSTANTIATE_TEST_SUITE_P(FramePhases, UpgradePads,
                         testing::Combine(testing::ValuesIn(UpgradePadCases), testing::Range(0, 7)),
                         [](const testing::TestParamInfo<UpgradePads::ParamType>& info) {
                           return std::string(std::get<0>(info.param).Name) + "After" +
                                  std::to_string(std::get<1>(info.param)) + "Frames";
                         });

} // namespace
