// Through the automation protocol: the device's clock set back a day with a mill batch, a garden,
// a tree and a bare field each waiting, across a restart; and the clock moved centuries ahead.
// Every timer waits at most its own length from the moment it is read, never pays early or more
// than its rules, and no figure shown or reported drops below zero.
#include "engine/time/DateTime.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ClockChanges : public testing_support::GameFixture {
protected:
  // The flour mill fed `wheat` units by the farmer (a batch is 2 wheat, 60 s), the grape bed
  // regrowing for its 600 s, the first apple tree 5 s short of its 300 s, and the wheat field bare
  // 5 s short of its 10 minutes.
  void StartEveryTimer(int wheat) {
    Launch();
    HaveAHarvester(); // the farm's panel counts down only for a player who can drive
    Value("set FlourUnlockRemaining float 0");
    Value("set GrapeUnlockRemaining float 0");
    Value("set Wheat float " + std::to_string(wheat));
    for (int i = 0; i < 6; ++i) Value("set GrapeCrop" + std::to_string(i) + "IsCollected int 1");
    Value("set AppleTree0ResetDate text \"" + In(295) + "\"");
    Value("set Wheat_ResetTime text \"" + In(595) + "\"");
    Value("set Wheat_CurrentGrassCount float 0");
    ASSERT_TRUE(Run("restart").value("ok", false));
    Value("walkto BaseArea/FlourMachine/Input");
    for (int i = 0; i < 60 && Machine()["input"] != wheat; ++i) Value("wait 0.5");
    ASSERT_EQ(Machine()["input"], wheat);
    ASSERT_FALSE(Machine()["start"].get<std::string>().empty());
  }
  engine::DateTime Now() { return engine::ParseStamp(Value("clock +0").get<std::string>()).value(); }
  std::string In(double seconds) { return engine::FormatStamp(Now().AddSeconds(seconds)); }
  nlohmann::json Entry(const char* list, const std::string& id) {
    const nlohmann::json state = Run("state")["state"];
    for (const auto& entry : state[list])
      if (entry["id"] == id) return entry;
    ADD_FAILURE() << "no " << id << " in " << list;
    return {};
  }
  nlohmann::json Machine() { return Entry("machines", "Flour"); }
  nlohmann::json Garden() { return Entry("gardens", "Grape"); }
  nlohmann::json Tree() { return Entry("trees", "AppleTree0"); }
  nlohmann::json FarmPanel() { return Entry("farmPanels", "Wheat"); }
  std::string FieldResetTime() { return Entry("farms", "Wheat")["field"]["resetTime"]; }
  // Closed, the clock set to `moment`, and started again.
  void StartAt(engine::DateTime moment) {
    Value("clock set \"" + engine::FormatStamp(moment) + "\"");
    ASSERT_TRUE(Run("restart").value("ok", false));
  }
  // What the state reports of every timer and what the boards show: nothing below zero.
  void ExpectNoNegativeFigure() {
    const nlohmann::json state = Run("state")["state"];
    for (const auto& machine : state["machines"]) {
      if (!machine["nextBatchSeconds"].is_null()) {
        EXPECT_GE(machine["nextBatchSeconds"].get<double>(), 0.0) << machine["id"];
      }
    }
    for (const char* list : {"gardens", "trees"})
      for (const auto& timer : state[list]) EXPECT_GE(timer["secondsLeft"].get<double>(), 0.0) << timer["id"];
    for (const auto& panel : state["farmPanels"]) {
      if (panel["countdown"].is_string()) {
        EXPECT_EQ(panel["countdown"].get<std::string>().find('-'), std::string::npos) << panel["id"];
      }
    }
    for (const char* path :
         {"BaseArea/FlourMachine/Sign/Board/Bar/Timer", "BaseArea/FlourMachine/Sign/Board/SkipButton/Label",
          "BaseArea/Gardens/GrapeGarden/Canvas/TimerText", "BaseArea/Trees/AppleTree0/Canvas/TimerText"}) {
      const std::string shown = Value(std::string("text ") + path);
      EXPECT_EQ(shown.find('-'), std::string::npos) << path << ": " << shown;
    }
  }
};

TEST_F(ClockChanges, SetBackADayWhileClosedEachTimerFinishesWithinItsOwnLengthAndNoneEarly) {
  StartEveryTimer(4);
  const engine::DateTime back = Now().AddDays(-1);
  StartAt(back);
  const auto at = [&](double seconds) { return engine::FormatStamp(back.AddSeconds(seconds)); };
  // Read, settled and stored at the start: each one full length from the set-back moment.
  EXPECT_EQ(Machine()["start"], at(0));
  // The start-up's frames have run (the base's input hold among them): under a second into each wait.
  EXPECT_GT(Machine()["nextBatchSeconds"].get<double>(), 59.0);
  EXPECT_LE(Machine()["nextBatchSeconds"].get<double>(), 60.0);
  EXPECT_EQ(Garden()["resetDate"], at(600));
  EXPECT_EQ(Tree()["resetDate"], at(300));
  EXPECT_EQ(FieldResetTime(), at(600));
  EXPECT_EQ(FarmPanel()["countdown"], "00:09:59");
  ExpectNoNegativeFigure();

  StartAt(back.AddSeconds(59));
  EXPECT_EQ(Machine()["output"], 0) << "the batch is not paid early";
  StartAt(back.AddSeconds(60));
  EXPECT_EQ(Machine()["output"], 1);
  EXPECT_EQ(Machine()["input"], 2.0);

  StartAt(back.AddSeconds(299));
  EXPECT_EQ(Tree()["ripe"], false) << "the tree is not ripe early";
  StartAt(back.AddSeconds(300));
  EXPECT_EQ(Tree()["ripe"], true);

  StartAt(back.AddSeconds(599));
  EXPECT_EQ(Garden()["ripe"], false) << "the garden is not ripe early";
  EXPECT_EQ(FarmPanel()["resetting"], true) << "the field does not grow back early";
  StartAt(back.AddSeconds(600));
  EXPECT_EQ(Garden()["ripe"], true);
  EXPECT_EQ(FarmPanel()["resetting"], false);
  EXPECT_EQ(Machine()["output"], 2) << "two batches of input, two units";
}

TEST_F(ClockChanges, MovedCenturiesAheadNoFigureGoesNegativeAndNothingPaysBeyondItsRules) {
  StartEveryTimer(40);
  EXPECT_EQ(Machine()["output"], 0);
  // With the game running: the figures before the first frame, then frame by frame.
  Value("clock set \"9000-01-01 09:00:00\"");
  ExpectNoNegativeFigure();
  for (int frame = 0; frame < 5; ++frame) {
    Value("frames 1");
    ExpectNoNegativeFigure();
  }
  EXPECT_EQ(Machine()["output"], 1) << "one batch a frame, then the next runs its full interval";
  EXPECT_EQ(Garden()["ripe"], true);
  EXPECT_EQ(Tree()["ripe"], true);

  // Closed for centuries more: the catch-up makes what the room on the pile allows, no more.
  StartAt(*engine::DateTime::FromParts(9900, 1, 1, 9));
  ExpectNoNegativeFigure();
  EXPECT_EQ(Machine()["output"], Machine()["limit"]);
  EXPECT_EQ(Machine()["input"], 40.0 - 2.0 * Machine()["limit"].get<double>());
  EXPECT_EQ(FarmPanel()["resetting"], false);
  Value("frames 3");
  ExpectNoNegativeFigure();
  EXPECT_EQ(Machine()["output"], Machine()["limit"]);
}

} // namespace
