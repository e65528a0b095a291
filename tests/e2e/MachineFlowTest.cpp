// Through the automation protocol: wheat deposited in the flour mill, the game closed for 630 s,
// and at the next start 10 batches made and the 30 s left over still running; and a crash with
// wheat in the air between the farmer and the mill.
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/DateTime.h"
#include "game/economy/ResourceManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

class MachineFlow : public testing_support::GameFixture {
protected:
  nlohmann::json MachineState(const std::string& id) {
    const auto answer = Run("state");
    for (const auto& machine : answer["state"]["machines"])
      if (machine["id"] == id) return machine;
    ADD_FAILURE() << "no machine " << id << " in " << answer.dump();
    return {};
  }
  float Held(const std::string& id) {
    const nlohmann::json state = Run("state")["state"];
    for (const auto& entry : state["wallet"])
      if (entry["id"] == id) return entry["count"].get<float>();
    ADD_FAILURE() << "no resource " << id << " in state";
    return 0.0f;
  }
};

TEST_F(MachineFlow, WheatDepositedThenTenAndAHalfMinutesAwayMakesTenFlourAndCarriesThirtySeconds) {
  Launch();
  OpenEveryUnlockPad();
  game::ResourceManager::Instance(Services())->AddResource("Wheat", 40, false);
  engine::SceneObject& body = host->Engine().Scenes().ActiveScene()->CreateObject("TestFarmer");
  body.Tag = "Player";
  body.LocalPosition = {5.5f, 0.0f, -8.0f}; // the flour mill's input spot
  body.AddComponent<engine::Rigidbody>();
  body.AddComponent<engine::CircleCollider>().SetRadius(0.4f);
  Value("wait 6");
  auto mill = MachineState("Flour");
  EXPECT_EQ(mill["input"], 40.0);
  EXPECT_EQ(mill["batches"], 20);
  const std::string start = mill["start"];
  ASSERT_FALSE(start.empty());
  // The clock put 630 s past the batch's start, and the game started again.
  const auto later = engine::ParseStamp(start).value().AddSeconds(630);
  Value("clock set \"" + engine::FormatStamp(later) + "\"");
  ASSERT_TRUE(Run("restart").value("ok", false));
  mill = MachineState("Flour");
  EXPECT_EQ(mill["output"], 10);
  EXPECT_EQ(mill["input"], 20.0);
  EXPECT_EQ(mill["start"], engine::FormatStamp(engine::ParseStamp(start).value().AddSeconds(600)));
  // Less the frames the start ran since the clock was set.
  const double sinceStart = Run("state")["state"]["frame"].get<double>() / 60.0;
  EXPECT_NEAR(mill["nextBatchSeconds"].get<double>() + sinceStart, 30.0, 0.1);
}

// A unit leaves the wallet and enters the mill in the same frame; the flight is only a show, so a
// crash with units in the air keeps the sum, after the crash and after the next start.
TEST_F(MachineFlow, ACrashDuringADepositChangesNoTotal) {
  Launch();
  Value("set FlourUnlockRemaining float 0");
  Value("set Wheat float 30");
  ASSERT_TRUE(Run("restart").value("ok", false));
  Value("walkto BaseArea/FlourMachine/Input");
  for (int frames : {5, 8, 13}) {
    Value("frames " + std::to_string(frames));
    const float inMill = MachineState("Flour")["input"].get<float>();
    ASSERT_GT(inMill, 0.0f) << "depositing has begun";
    ASSERT_LT(inMill, 30.0f);
    EXPECT_EQ(inMill + Held("Wheat"), 30.0f);
  }
  const float inMill = MachineState("Flour")["input"].get<float>();
  Value("crash");
  EXPECT_EQ(MachineState("Flour")["input"].get<float>(), inMill);
  EXPECT_EQ(Held("Wheat"), 30.0f - inMill);
  Value("frames 2");
  EXPECT_EQ(MachineState("Flour")["input"].get<float>() + Held("Wheat"), 30.0f);
}

} // namespace
