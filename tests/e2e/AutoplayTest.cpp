// The built-in driver harvests a small field through the joystick, and refuses where it cannot.
#include "support/HarvesterFixture.h"

#include "game/field/FarmController.h"
#include "game/field/FarmManager.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

class AutoplayTest : public testing_support::HarvesterFixture {
protected:
  // The game's content with the wheat farm's fields made small: 10 units wide, 32 cells a side.
  void LaunchOnASmallField() {
    // The farms file is rewritten below, so the game is pointed at a copy of the content in the
    // test's data folder.
    auto settings = Settings();
    settings.ContentFolder = data.Path() / "content";
    std::filesystem::copy(ACREFIELD_CONTENT_DIR, settings.ContentFolder);
    const auto farmsFile = settings.ContentFolder / "farms.json";
    nlohmann::json farms = nlohmann::json::parse(std::ifstream(farmsFile));
    // Replaces the field list of the first farm only, the one the run enters; the state names it
    // Wheat.
    farms["farms"][0]["fields"] = nlohmann::json::parse(
        R"([{"width": 10, "detailResolution": 32}, {"width": 12, "detailResolution": 32}, {"width": 14, "detailResolution": 32}])");
    std::ofstream(farmsFile) << farms.dump();
    Launch(settings);
  }
};

TEST_F(AutoplayTest, ItClearsASmallFieldAndAnswersWhenTheRunEnds) {
  LaunchOnASmallField();
  EnterField();
  const auto answer = Run("autoplay 300");
  ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
  EXPECT_TRUE(answer["ended"].get<bool>());
  // The bound is 300 s at 60 frames a second, or 18000 frames; a smaller count shows that the end
  // of the run stopped the drive.
  EXPECT_LT(answer["frames"].get<long>(), 300L * 60) << "it answered at the end, not at the bound";
  const auto state = Run("state")["state"];
  EXPECT_EQ(state["run"]["end"], 0) << state["run"].dump();
  EXPECT_EQ(state["run"]["farm"], "Wheat");
  const game::FarmController& field = *Gm().CurrentFarm->CurrentFarmController();
  // The value is a fraction of one, so less than 2.5 percent of the crop may still stand; a
  // cleared field need not be bare to the last cell.
  EXPECT_LT(field.GetCropPercent(), 0.025f);
  EXPECT_GT(state["run"]["storage"].get<float>(), 0.0f);
  // A finger left down would make the next autoplay refuse to start.
  EXPECT_FALSE(Services().Input().QueuedPointerHeld()) << "the finger lifts";
}

TEST_F(AutoplayTest, AFullStorageThenAFullWagonEndTheRunWithCapacityFull) {
  Launch();
  // Written before the field is entered, so that the run starts with a wagon, the one holding 10
  // units below.
  Value("set CurrentWagonIndex int 0");
  EnterField();
  const auto answer = Run("autoplay 600");
  ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
  EXPECT_TRUE(answer["ended"].get<bool>());
  const auto run = Run("state")["state"]["run"];
  EXPECT_EQ(run["end"], 1) << run.dump();
  // Both stores must be exactly full: a full harvester alone does not end a run that has a wagon.
  EXPECT_EQ(run["storage"], run["capacity"]);
  EXPECT_EQ(run["wagon"], run["wagonCapacity"]);
  EXPECT_EQ(run["wagonCapacity"], 10.0f);
  // The tally has to equal the harvester's load plus the wagon's 10, so no unit is lost or counted
  // twice on its way into the wagon.
  EXPECT_EQ(Value("get Wheat_CollectedInGame float"), run["capacity"].get<float>() + 10.0f) << "every unit is in the tally";
}

TEST_F(AutoplayTest, ItStopsAtItsBoundWithTheRunGoingOn) {
  Launch();
  EnterField();
  const auto answer = Run("autoplay 2");
  ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
  // Two seconds at 60 frames each, exactly: the bound stopped the drive, not the end of the run.
  EXPECT_EQ(answer["frames"], 120);
  EXPECT_FALSE(answer["ended"].get<bool>());
  EXPECT_LT(Gm().CurrentFarm->CurrentFarmController()->GetCropPercent(), 1.0f) << "it drove into the crop";
  // A null end means that the run is still going, so reaching the bound leaves it open.
  EXPECT_TRUE(Run("state")["state"]["run"]["end"].is_null());
}

TEST_F(AutoplayTest, ItIsRefusedInTheBaseAndWithTheFingerDown) {
  Launch();
  auto answer = Run("autoplay 1");
  // The fallback is true, so an answer without the ok field fails the check instead of passing as
  // a refusal.
  EXPECT_FALSE(answer.value("ok", true));
  EXPECT_NE(answer.value("error", "").find("not in a field"), std::string::npos) << answer.dump();
  EXPECT_TRUE(Run("state")["state"]["run"].is_null());

  // Now in a field, so the first cause of refusal is gone and the held pointer is the one left to
  // be named.
  EnterField();
  Value("pointer down 10 10");
  answer = Run("autoplay 1");
  EXPECT_FALSE(answer.value("ok", true));
  EXPECT_NE(answer.value("error", "").find("finger is already down"), std::string::npos) << answer.dump();
}

} // namespace
