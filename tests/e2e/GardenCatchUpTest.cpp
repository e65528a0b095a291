// A garden's regrowth runs on the wall clock: it goes on while the game is closed.
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class GardenCatchUp : public testing_support::GameFixture {
protected:
  nlohmann::json GardenState(const std::string& id) {
    const nlohmann::json state = Run("state")["state"];
    for (const auto& garden : state["gardens"])
      if (garden["id"] == id) return garden;
    ADD_FAILURE() << "no garden " << id << " in state";
    return {};
  }
};

// A bare bed (every crop stored as cut), a production-speed stat of 20 on a 600 s garden: the
// bed regrows for 480 s, counted across restarts.
TEST_F(GardenCatchUp, ABareGardenIsRipeAgainAfterRSecondsOfClosedGame) {
  Launch();
  OpenEveryUnlockPad();
  ASSERT_EQ(GardenState("Grape")["ripe"], true);
  Value("set Skin_ProductionSpeedvalue float 20");
  for (int i = 0; i < 6; ++i) Value("set GrapeCrop" + std::to_string(i) + "IsCollected int 1");
  Value("restart");
  const std::string now = Value("clock +0");
  auto garden = GardenState("Grape");
  EXPECT_EQ(garden["ripe"], false);
  EXPECT_EQ(garden["cropsCut"], 0);
  const auto stamp = engine::ParseStamp(garden["resetDate"].get<std::string>());
  ASSERT_TRUE(stamp);
  EXPECT_NEAR((*stamp - *engine::ParseStamp(now)).TotalSeconds(), 480.0, 1.0);

  Value("clock +478");
  Value("restart");
  EXPECT_EQ(GardenState("Grape")["ripe"], false) << "not yet";
  Value("clock +2");
  Value("restart");
  garden = GardenState("Grape");
  EXPECT_EQ(garden["ripe"], true);
  EXPECT_EQ(garden["resetDate"], "");
  EXPECT_EQ(Value("text BaseArea/Gardens/GrapeGarden/Canvas/TimerText"), "COLLECT");
}

} // namespace
