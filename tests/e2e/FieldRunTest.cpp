// A field run through the automation protocol alone, as a player plays it: the farmer walks to a
// farm's panel, taps PLAY, drives the harvester with the joystick (or lets autoplay drive), sees
// the run end and returns; and what the run leaves in the base and on disk.
#include "support/GameFixture.h"

#include "engine/terrain/DetailLayerFile.h"
#include "engine/terrain/Terrain.h"
#include "game/core/EX_GameManager.h"
#include "game/field/FarmController.h"
#include "game/field/FarmManager.h"
#include "game/presentation/EX_UIManager.h"
#include "game/progression/PlayerController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

class FieldRun : public testing_support::GameFixture {
protected:
  // Starts the game on a copy of the content changed by `edit` (farms.json, vehicles.json).
  void LaunchWithContent(const std::function<void(nlohmann::json& farms, nlohmann::json& vehicles)>& edit) {
    auto settings = Settings();
    settings.ContentFolder = data.Path() / "content";
    fs::copy(ACREFIELD_CONTENT_DIR, settings.ContentFolder);
    const fs::path farmsFile = settings.ContentFolder / "farms.json";
    const fs::path vehiclesFile = settings.ContentFolder / "vehicles.json";
    nlohmann::json farms = nlohmann::json::parse(std::ifstream(farmsFile));
    nlohmann::json vehicles = nlohmann::json::parse(std::ifstream(vehiclesFile));
    edit(farms, vehicles);
    std::ofstream(farmsFile) << farms.dump();
    std::ofstream(vehiclesFile) << vehicles.dump();
    Launch(settings);
  }
  // The wheat farm's fields 10 units wide, 32 cells a side: autoplay clears one in seconds.
  void LaunchOnASmallField() {
    LaunchWithContent([](nlohmann::json& farms, nlohmann::json&) {
      farms["farms"][0]["fields"] = nlohmann::json::parse(
          R"([{"width": 10, "detailResolution": 32}, {"width": 12, "detailResolution": 32}, {"width": 14, "detailResolution": 32}])");
    });
  }

  nlohmann::json State() { return Run("state")["state"]; }

  // Walks the farmer into the farm's volume, taps PLAY and waits out the loading screens.
  void EnterFarm(const std::string& farm) {
    HaveAHarvester();
    Value("walkto Farms/" + farm);
    Value("frames 2"); // the panel pops up as the farmer stands in its volume
    Value("tap Farms/" + farm + "/FarmUI/PlayButton");
    Value("wait 1.2");
    ASSERT_EQ(State()["area"], "field");
  }
  // Waits for the return button (3 s after the panel opens), taps it and waits for the base.
  void Return() {
    Value("wait 3.1");
    ASSERT_EQ(Value("visible Canvas/LevelEndPanel/LE_ContinueBtn"), true);
    Value("tap Canvas/LevelEndPanel/LE_ContinueBtn");
    Value("wait 1");
    ASSERT_EQ(State()["area"], "base");
  }
  fs::path DetailFile(const std::string& farm, int layer) const {
    return data.Path() / "data" / farm / ("_detail_layer_" + std::to_string(layer) + ".bytes");
  }
  // A digest of the file's bytes, so a failure prints a number and not the field.
  static size_t Digest(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return bytes.empty() ? 0 : std::hash<std::string>{}(bytes);
  }
  // Name, modification time and digest of every detail file there is.
  std::vector<std::tuple<std::string, long long, size_t>> DetailFiles() const {
    std::vector<std::tuple<std::string, long long, size_t>> files;
    for (const char* farm : {"Wheat", "Lavender", "Sunflower"})
      for (int layer : {0, 1})
        if (const fs::path file = DetailFile(farm, layer); fs::exists(file))
          files.emplace_back(file.string(), fs::last_write_time(file).time_since_epoch().count(), Digest(file));
    return files;
  }
  float WheatStanding() { return State()["farms"][0]["field"]["currentGrass"].get<float>(); }
  // The wheat field's crop layer, as the terrain holds it.
  std::span<const int> WheatCrop() {
    const auto* gm = Find<game::EX_GameManager>();
    return gm->Farms.at(0)->CurrentFarmController()->FieldTerrain()->DetailLayer(0);
  }
  // Its cells that still stand.
  long WheatCellsStanding() {
    const std::span<const int> crop = WheatCrop();
    return std::count_if(crop.begin(), crop.end(), [](int density) { return density > 0; });
  }
};

TEST_F(FieldRun, DrivingUntilHarvesterAndWagonAreFullEndsWithCapacityFullAndTheCropGoesToThePile) {
  // Small stores, so a straight drive into the crop fills both.
  LaunchWithContent([](nlohmann::json&, nlohmann::json& vehicles) {
    vehicles["cars"][0]["capacity"] = 2;
    vehicles["wagons"][0]["capacity"] = 1;
  });
  Value("set CurrentWagonIndex int 0");
  HaveAHarvester();
  int before = -1;
  const nlohmann::json start = State();
  for (const auto& pile : start["piles"])
    if (pile["id"] == "WheatPile") before = pile["amount"];
  EnterFarm("Wheat");
  nlohmann::json run = State()["run"];
  ASSERT_TRUE(run["end"].is_null()) << run.dump();
  EXPECT_EQ(run["harvester"], 0);
  EXPECT_EQ(run["capacity"], 4.0f);
  EXPECT_EQ(run["wagonCapacity"], 2.0f);

  for (int second = 0; second < 15 && run["end"].is_null(); ++second) {
    Value("joystick 0 1 1");
    run = State()["run"];
  }
  ASSERT_EQ(run["end"], 1) << run.dump();
  EXPECT_EQ(run["storage"], run["capacity"]);
  EXPECT_EQ(run["wagon"], run["wagonCapacity"]);
  EXPECT_EQ(Value("text Canvas/LevelEndPanel/Content/LE_Text"), "CAPACITY FULL!");
  Value("wait 2.5");
  EXPECT_EQ(Value("visible Canvas/LevelEndPanel/LE_ContinueBtn"), false) << "the return waits for the count";
  Return();

  const glm::vec3 farmer = Find<game::PlayerController>()->Object().Position();
  EXPECT_NEAR(farmer.x, -12.0f, 0.01f) << "the wheat farm's spawn point";
  EXPECT_NEAR(farmer.z, 6.0f, 0.01f);
  const nlohmann::json state = State();
  EXPECT_TRUE(state["run"].is_null());
  EXPECT_EQ(Value("visible Canvas/LevelEndPanel"), false);
  bool found = false;
  for (const auto& pile : state["piles"])
    if (pile["id"] == "WheatPile") {
      found = true;
      EXPECT_EQ(pile["amount"], before + 6) << "harvester and wagon";
    }
  EXPECT_TRUE(found) << state["piles"].dump();
}

TEST_F(FieldRun, AFieldHarvestedBareEndsClearedAndItsPanelCountsDownToTheRegrowth) {
  LaunchOnASmallField();
  EnterFarm("Wheat");
  const auto answer = Run("autoplay 300");
  ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
  ASSERT_EQ(State()["run"]["end"], 0);
  EXPECT_EQ(Value("text Canvas/LevelEndPanel/Content/LE_Text"), "FARM CLEARED!");
  Return();

  const std::string panel = "Farms/Wheat/FarmUI/";
  Value("walkto Farms/Wheat");
  Value("frames 2");
  EXPECT_EQ(Value("visible " + panel + "Body/FarmResetTimeText"), true);
  EXPECT_EQ(Value("visible " + panel + "ResetRWButton"), true);
  EXPECT_EQ(Value("visible " + panel + "Body/FarmPercentImageParent"), false);
  nlohmann::json wheat = State()["farmPanels"][0];
  EXPECT_EQ(wheat["shown"], true);
  EXPECT_EQ(wheat["resetting"], true);
  const std::string countdown = wheat["countdown"];
  EXPECT_EQ(countdown.substr(0, 5), "00:09") << countdown << ": ten minutes less the return";
  EXPECT_EQ(Value("text " + panel + "Body/FarmResetTimeText"), countdown);
  Value("tap " + panel + "PlayButton");
  Value("wait 1.2");
  EXPECT_EQ(State()["area"], "base") << "a bare field cannot be entered";

  Value("clock +600");
  Value("frames 2");
  wheat = State()["farmPanels"][0];
  EXPECT_EQ(wheat["resetting"], false);
  EXPECT_TRUE(wheat["countdown"].is_null());
  const nlohmann::json field = State()["farms"][0]["field"];
  EXPECT_EQ(field["currentGrass"], field["totalGrass"]) << "grown back full";
  EXPECT_EQ(Value("visible " + panel + "Body/FarmResetTimeText"), false);
  EXPECT_EQ(Value("visible " + panel + "ResetRWButton"), false);
}

TEST_F(FieldRun, CutCellsSurviveACrashAndARestartOnceTheRunSavedThem) {
  Launch();
  EnterFarm("Wheat");
  const float full = WheatStanding();
  Value("joystick 0 1 2");
  Value("tap Canvas/FieldPage/LeaveBtn");
  Value("frames 2");
  ASSERT_EQ(State()["run"]["end"], 2);
  const float standing = WheatStanding();
  ASSERT_LT(standing, full) << "the drive cut some";
  const long cells = WheatCellsStanding();
  EXPECT_EQ(static_cast<float>(cells), standing);

  Value("crash");
  EXPECT_EQ(WheatStanding(), standing);
  EXPECT_EQ(Value("get Wheat_CurrentGrassCount float"), standing);
  EXPECT_EQ(WheatCellsStanding(), cells) << "the cut cells came back from the files";
  Value("restart");
  EXPECT_EQ(WheatStanding(), standing);
  EXPECT_EQ(WheatCellsStanding(), cells);
}

// Killed in a run before anything wrote the files: the cells come back from the old files and the
// standing count follows them, so the field's completion is judged on what stands.
TEST_F(FieldRun, ACrashInARunBeforeItsFilesWereWrittenLeavesCountsThatMatchTheCells) {
  Launch();
  EnterFarm("Wheat");
  const float full = WheatStanding();
  Value("joystick 0 1 2");
  ASSERT_LT(WheatStanding(), full) << "the drive cut some";
  Value("crash");
  EXPECT_EQ(static_cast<float>(WheatCellsStanding()), WheatStanding());
  EXPECT_EQ(Value("get Wheat_CurrentGrassCount float"), WheatStanding());
}

// A new player stops the game before ever entering a field (quits, or is killed), then plays a
// run: the field stood full, the run cut some of it, and a restart keeps just what stands.
class FieldRunAfterAStop : public FieldRun, public testing::WithParamInterface<const char*> {};

TEST_P(FieldRunAfterAStop, TheCropThatStandsAfterTheFirstRunIsKept) {
  Launch();
  ASSERT_TRUE(Run(GetParam()).value("ok", false));
  const nlohmann::json field = State()["farms"][0]["field"];
  ASSERT_EQ(field["currentGrass"], field["totalGrass"]);
  EXPECT_EQ(static_cast<float>(WheatCellsStanding()), field["totalGrass"].get<float>()) << "the field stands full";

  EnterFarm("Wheat");
  const float full = WheatStanding();
  Value("joystick 0 1 2");
  Value("tap Canvas/FieldPage/LeaveBtn");
  Return();
  const float standing = WheatStanding();
  ASSERT_LT(standing, full) << "the run cut some";
  ASSERT_GT(standing, 0.0f);
  const std::vector<int> cells(WheatCrop().begin(), WheatCrop().end());
  EXPECT_EQ(static_cast<float>(WheatCellsStanding()), standing);

  ASSERT_TRUE(Run("restart").value("ok", false));
  EXPECT_EQ(WheatStanding(), standing);
  EXPECT_EQ(Value("get Wheat_CurrentGrassCount float"), standing);
  EXPECT_TRUE(std::ranges::equal(WheatCrop(), cells)) << "nothing regrew that was cut, nothing was lost that stood";
  EXPECT_EQ(State()["farmPanels"][0]["resetting"], false);
}

INSTANTIATE_TEST_SUITE_P(StopBeforeTheFirstEntry, FieldRunAfterAStop, testing::Values("restart", "crash"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// A save from before that was mended: the layers written empty, both counts 0, and no regrowth
// moment, so nothing would ever grow it back. The next start makes it a full field again.
TEST_F(FieldRun, AFieldSavedBareWithNoRegrowthMomentStartsFull) {
  Launch();
  const auto* wheat = Find<game::EX_GameManager>()->Farms.at(0);
  const int n = wheat->CurrentFarmController()->FieldTerrain()->DetailResolution();
  const std::vector<int> empty(static_cast<size_t>(n) * static_cast<size_t>(n), 0);
  // The first start's full fields are written off the frame: past them, these files stand.
  Value("frames 1");
  Services().Files().Wait();
  for (int layer : {0, 1}) ASSERT_TRUE(engine::WriteDetailLayerFile(DetailFile("Wheat", layer), n, empty, nullptr));
  Value("set FirstFarmEnter int 1");
  Value("set Wheat_CurrentGrassCount float 0");
  Value("set Wheat_TotalGrassCount float 0");
  ASSERT_EQ(Value("get Wheat_ResetTime text"), "");

  ASSERT_TRUE(Run("restart").value("ok", false));
  const nlohmann::json field = State()["farms"][0]["field"];
  const float cells = static_cast<float>(n) * static_cast<float>(n);
  EXPECT_EQ(field["currentGrass"], cells);
  EXPECT_EQ(field["totalGrass"], cells);
  EXPECT_EQ(static_cast<float>(WheatCellsStanding()), cells);
  EXPECT_EQ(State()["farmPanels"][0]["resetting"], false);
  ASSERT_TRUE(Run("restart").value("ok", false));
  EXPECT_EQ(static_cast<float>(WheatCellsStanding()), cells) << "the full field was written to its files";

  EnterFarm("Wheat");
  Value("joystick 0 1 2");
  EXPECT_LT(WheatStanding(), cells) << "and it can be harvested";
}

TEST_F(FieldRun, LosingFocusInARunWritesTheFieldsFilesAndInTheBaseWritesNothing) {
  Launch();
  EnterFarm("Wheat");
  Value("joystick 0 1 1");
  Value("frames 2");
  const size_t before[] = {Digest(DetailFile("Wheat", 0)), Digest(DetailFile("Wheat", 1))};
  ASSERT_NE(before[0], 0u) << "entering wrote the field's files";
  Value("focus lost");
  Value("focus gained");
  for (int layer : {0, 1})
    EXPECT_NE(Digest(DetailFile("Wheat", layer)), before[layer]) << "the cut cells are on disk, layer " << layer;

  Value("tap Canvas/FieldPage/LeaveBtn");
  Return();
  Services().Files().Wait(); // the run's end wrote them, off the frame
  const auto files = DetailFiles();
  ASSERT_FALSE(files.empty());
  Value("focus lost");
  Value("frames 2");
  Value("focus gained");
  EXPECT_EQ(DetailFiles(), files);
}

TEST_F(FieldRun, AHarvesterBelowTheFarmsLevelCannotEnter) {
  Launch();
  HaveAHarvester();
  Value("walkto Farms/Lavender");
  Value("frames 2");
  const std::string panel = "Farms/Lavender/FarmUI/";
  EXPECT_EQ(Value("visible " + panel + "ReqCarUI"), true);
  EXPECT_EQ(Value("text " + panel + "ReqCarUI/Requirement"), "NEEDS A LEVEL 2");
  EXPECT_EQ(Value("visible " + panel + "PlayButton"), false);
  EXPECT_FALSE(Run("tap " + panel + "PlayButton").value("ok", true));
  Value("wait 1.2");
  const nlohmann::json state = State();
  EXPECT_EQ(state["area"], "base");
  EXPECT_TRUE(state["run"].is_null());
  EXPECT_EQ(state["farmPanels"][1]["shown"], true);
  EXPECT_EQ(state["farmPanels"][1]["enterable"], false);
}

// The screens of a run, as the player sees them, from the base back to the base.
class FieldRunScreens : public FieldRun {
protected:
  bool Visible(const std::string& path) { return Value("visible " + path).get<bool>(); }
  std::string Text(const std::string& path) { return Value("text " + path).get<std::string>(); }
  // Base to field through the farm panel's PLAY button, checking the loading screen on the way.
  void PlayWheat() {
    HaveAHarvester();
    EXPECT_FALSE(Visible("Canvas/FieldPage"));
    EXPECT_FALSE(Visible("Canvas/LoadingScreen"));
    Value("walkto Farms/Wheat");
    Value("frames 2");
    ASSERT_TRUE(Visible("Farms/Wheat/FarmUI/PlayButton"));
    Value("tap Farms/Wheat/FarmUI/PlayButton");
    Value("frames 6");
    EXPECT_TRUE(Visible("Canvas/LoadingScreen")) << "it covers the switch to the field";
    Value("wait 1.2");
    ASSERT_EQ(State()["area"], "field");
    EXPECT_FALSE(Visible("Canvas/LoadingScreen"));
    EXPECT_TRUE(Visible("Canvas/FieldPage/CropCounter/FarmCountText"));
    EXPECT_TRUE(Visible("Canvas/FieldPage/CapacityBarGroup"));
    EXPECT_TRUE(Visible("Canvas/FieldPage/LeaveBtn"));
  }
  // From the end of the run: the title, the count to "x" + carried, the return button's reveal at
  // 3 s, the deposit offer, then back in the base at the farm's spawn point. The panel opened at
  // most `late` seconds before the call.
  void EndAndReturn(const char* title, bool deposit, double late) {
    const nlohmann::json run = State()["run"];
    const int carried = static_cast<int>(run["storage"].get<float>() + run["wagon"].get<float>());
    EXPECT_GT(carried, 0);
    EXPECT_EQ(Text("Canvas/LevelEndPanel/Content/LE_Text"), title);
    EXPECT_TRUE(Visible("Canvas/LevelEndPanel"));
    EXPECT_FALSE(Visible("Canvas/FieldPage/LeaveBtn"));
    EXPECT_FALSE(Visible("Canvas/FieldPage/CapacityBarGroup"));
    EXPECT_FALSE(Visible("Canvas/SettingsButton"));
    const std::string counter = "Canvas/LevelEndPanel/Content/CollectedRow/LE_CollectedText";
    Value("wait " + std::to_string(2.0 - late)); // 1 s into the 2 s count, give or take `late`
    EXPECT_TRUE(Visible("Canvas/LevelEndPanel/Content/CollectedRow"));
    const std::string midway = Text(counter);
    EXPECT_NE(midway, "x" + std::to_string(carried)) << "still counting";
    Value("wait 0.8"); // 2.8 s at the most
    EXPECT_FALSE(Visible("Canvas/LevelEndPanel/LE_ContinueBtn"));
    EXPECT_FALSE(Visible("Canvas/LevelEndPanel/LE_DepositRWButton"));
    Value("wait " + std::to_string(0.25 + late)); // 3.05 s at the least
    EXPECT_EQ(Text(counter), "x" + std::to_string(carried));
    EXPECT_TRUE(Visible("Canvas/LevelEndPanel/LE_ContinueBtn"));
    EXPECT_EQ(Visible("Canvas/LevelEndPanel/LE_DepositRWButton"), deposit);

    Value("tap Canvas/LevelEndPanel/LE_ContinueBtn");
    Value("wait 0.5");
    const nlohmann::json state = State();
    ASSERT_EQ(state["area"], "base");
    EXPECT_FALSE(Visible("Canvas/LevelEndPanel"));
    EXPECT_FALSE(Visible("Canvas/FieldPage"));
    EXPECT_TRUE(Visible("Canvas/SettingsButton"));
    const nlohmann::json at = state["player"]["position"], spawn = state["farms"][0]["spawn"];
    ASSERT_TRUE(at.is_array() && spawn.is_array()) << state["player"].dump() << state["farms"][0].dump();
    EXPECT_NEAR(at[0].get<float>(), spawn[0].get<float>(), 0.01f)
        << "the farmer stands at the wheat farm's spawn point";
    EXPECT_NEAR(at[2].get<float>(), spawn[2].get<float>(), 0.01f);
  }
};

TEST_F(FieldRunScreens, CapacityFullCountsTheLoadLiveOffersTheDepositAndReturnsToTheSpawnPoint) {
  LaunchWithContent([](nlohmann::json&, nlohmann::json& vehicles) {
    vehicles["cars"][0]["capacity"] = 2;
    vehicles["wagons"][0]["capacity"] = 1;
  });
  Value("set CurrentWagonIndex int 0");
  PlayWheat();
  const std::string counter = "Canvas/FieldPage/CropCounter/FarmCountText";
  EXPECT_EQ(Text(counter), "0/6") << "harvester and wagon";
  const auto* ui = Find<game::EX_UIManager>();
  std::vector<std::string> counts{Text(counter)};
  float loadShown = 0.0f;
  nlohmann::json run = State()["run"];
  // Short pushes, so the end is caught within a tenth of a second.
  for (int step = 0; step < 150 && run["end"].is_null(); ++step) {
    Value("joystick 0 1 0.1");
    if (counts.back() != Text(counter)) counts.push_back(Text(counter));
    loadShown = std::max(loadShown, ui->CapacityBar->FillAmount);
    run = State()["run"];
  }
  ASSERT_EQ(run["end"], 1) << run.dump();
  EXPECT_GE(counts.size(), 3u) << "the counter followed the cut: " << nlohmann::json(counts).dump();
  EXPECT_EQ(counts.back(), "6/6");
  EXPECT_GT(loadShown, 0.0f) << "the load bar filled while driving";
  EndAndReturn("CAPACITY FULL!", true, 0.1);
}

TEST_F(FieldRunScreens, ASmallFieldClearedByAutoplayEndsFarmClearedWithoutTheDeposit) {
  LaunchOnASmallField();
  PlayWheat();
  const std::string before = Text("Canvas/FieldPage/CropCounter/FarmCountText");
  const auto answer = Run("autoplay 300");
  ASSERT_TRUE(answer.value("ended", false)) << answer.dump();
  ASSERT_EQ(State()["run"]["end"], 0);
  EXPECT_NE(Text("Canvas/FieldPage/CropCounter/FarmCountText"), before);
  EndAndReturn("FARM CLEARED!", false, 1.0 / 60.0);
}

} // namespace
