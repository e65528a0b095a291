// A field's detail files and the record of what they lack, through the automation protocol: no
// frame waits for a disk sync, a kill at any moment of a run neither loses nor doubles a harvest,
// a data folder gone during a run is caught up with once it is back, and a FIFO in place of a
// field file is never opened.
#include "support/GameFixture.h"

#include "engine/files/AtomicFile.h"
#include "engine/log/Log.h"
#include "engine/terrain/DetailLayerFile.h"
#include "engine/terrain/Terrain.h"
#include "game/core/EX_GameManager.h"
#include "game/field/FarmController.h"
#include "game/field/FarmManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A cut cell gives the harvester 0.75 points and a unit takes 100, the points past it dropped:
// a unit for every 134 cells of one run.
constexpr long CellsPerUnit = 134;

class FieldFiles : public testing_support::GameFixture {
protected:
  nlohmann::json State() { return Run("state")["state"]; }

  // As a player enters: the farmer walks into the farm's volume, taps PLAY, the loading ends.
  void EnterFarm() {
    HaveAHarvester();
    Value("walkto Farms/Wheat");
    Value("frames 2");
    Value("tap Farms/Wheat/FarmUI/PlayButton");
    Value("wait 1.2");
    ASSERT_EQ(State()["area"], "field");
  }
  void Leave() {
    Value("tap Canvas/FieldPage/LeaveBtn");
    Value("frames 1");
    ASSERT_EQ(State()["run"]["end"], 2);
  }
  // The return button comes 3 s after the panel opens; then the base loads.
  void Return() {
    Value("wait 3.1");
    Value("tap Canvas/LevelEndPanel/LE_ContinueBtn");
    Value("wait 1");
    ASSERT_EQ(State()["area"], "base");
  }
  game::FarmManager& Wheat() { return *game::EX_GameManager::Instance(Services())->Farms.at(0); }
  const engine::Terrain& WheatTerrain() { return *Wheat().CurrentFarmController()->FieldTerrain(); }
  long WheatCellsStanding() {
    const std::span<const int> crop = WheatTerrain().DetailLayer(0);
    return std::count_if(crop.begin(), crop.end(), [](int density) { return density > 0; });
  }
  int PileAmount() {
    const nlohmann::json state = State();
    for (const auto& pile : state["piles"])
      if (pile["id"] == "WheatPile") return pile["amount"];
    ADD_FAILURE() << "no wheat pile";
    return -1;
  }
  fs::path DetailFile(int layer) const {
    return DataFolder() / "Wheat" / ("_detail_layer_" + std::to_string(layer) + ".bytes");
  }
  // Both files hold the wheat field as the terrain shows it.
  bool FilesHoldTheField() {
    const int n = WheatTerrain().DetailResolution();
    for (int layer : {0, 1}) {
      std::vector<int> cells(static_cast<size_t>(n) * static_cast<size_t>(n));
      std::string error;
      if (!engine::ReadDetailLayerFile(DetailFile(layer), n, cells, &error)) {
        ADD_FAILURE() << error;
        return false;
      }
      if (!std::ranges::equal(cells, WheatTerrain().DetailLayer(layer))) return false;
    }
    return true;
  }
};

// From a first start through a run, the return and a pick-up, every file is written off the
// main thread; even a focus loss, which waits for the writer, leaves the syncs to it.
TEST_F(FieldFiles, TheMainThreadMakesNoDiskSyncFromAFirstStartThroughARunTheReturnAndAPickUp) {
  const uint64_t syncs = engine::SyncsOnThisThread();
  Launch();
  EnterFarm();
  Value("joystick 0 1 2");
  Leave();
  Return();
  const int onPile = PileAmount();
  ASSERT_GT(onPile, 0) << "the run's harvest";
  Value("walkto BaseArea/WheatPile");
  Value("wait 1");
  EXPECT_LT(PileAmount(), onPile) << "picked up";
  EXPECT_EQ(engine::SyncsOnThisThread(), syncs);
  Value("focus lost");
  Value("focus gained");
  EXPECT_GT(engine::SyncsOnThisThread(), syncs) << "losing focus makes the save durable, and is counted";
  EXPECT_TRUE(FilesHoldTheField());
  EXPECT_EQ(Value("get Wheat_PendingCells text"), "");
}

// Killed at moments all through several runs, before, around and after the field's writes while
// cutting, as the run ends, on its panel and just home: each time the next start finds on the pile
// the units the run's harvest made, and the cells it cut still cut, however far the files had got.
// The last drive retraces an earlier one: it finds nothing standing to harvest again.
TEST_F(FieldFiles, AKillAtAnyMomentOfARunNeitherLosesNorDoublesItsHarvest) {
  enum class Stop { Driving, RunEnded, OnThePanel, Home };
  const struct {
    float X, Y, Seconds; // the drive
    Stop At;
  } kills[] = {
      {0.0f, 1.0f, 0.5f, Stop::Driving},   {0.2f, 1.0f, 1.4f, Stop::Driving},    {-0.2f, 1.0f, 1.7f, Stop::Driving},
      {0.4f, 1.0f, 2.9f, Stop::Driving},   {-0.4f, 1.0f, 3.1f, Stop::Driving},   {0.7f, 1.0f, 4.5f, Stop::Driving},
      {-0.7f, 1.0f, 3.6f, Stop::RunEnded}, {1.0f, 0.6f, 4.0f, Stop::OnThePanel}, {-1.0f, 0.6f, 4.0f, Stop::Home},
      {0.4f, 1.0f, 2.5f, Stop::Driving},
  };
  Launch();
  HaveAHarvester(); // before the pile is counted: the purchase sets the first quests going
  long harvested = 0;
  for (size_t k = 0; k < std::size(kills); ++k) {
    const auto& kill = kills[k];
    SCOPED_TRACE(k);
    const long standing = WheatCellsStanding();
    const int onPile = PileAmount();
    EnterFarm();
    Value("joystick " + std::to_string(kill.X) + " " + std::to_string(kill.Y) + " " + std::to_string(kill.Seconds));
    if (kill.At != Stop::Driving) Leave();
    if (kill.At == Stop::OnThePanel) Value("wait 1");
    if (kill.At == Stop::Home) Return();
    ASSERT_TRUE(Run("crash").value("ok", false));

    const long cut = standing - WheatCellsStanding();
    EXPECT_GE(cut, 0) << "nothing cut grew back";
    EXPECT_EQ(PileAmount() - onPile, cut / CellsPerUnit) << cut << " cells cut";
    EXPECT_EQ(Value("get Wheat_CurrentGrassCount float"), static_cast<float>(WheatCellsStanding()));
    harvested += cut;
    if (k + 1 == std::size(kills)) {
      EXPECT_EQ(cut, 0) << "the same drive again harvests nothing twice";
    }
  }
  EXPECT_GT(harvested, 10 * CellsPerUnit) << "the runs harvested enough to tell";
}

// With the data folder gone mid-run nothing can be saved; once it is back, the cells cut meanwhile
// reach the field's files with no further cutting, and a kill then finds them cut.
TEST_F(FieldFiles, AFieldCutWhileTheDataFolderIsGoneIsWrittenOnceItIsBack) {
  Launch();
  HaveAHarvester(); // before the pile is counted: the purchase sets the first quests going
  const long standing = WheatCellsStanding();
  const int onPile = PileAmount();
  EnterFarm();
  Value("joystick 0 1 1");
  BlockTheDataFolder();
  Value("joystick 0.4 1 2");
  UnblockTheDataFolder();
  // Past the field's next write, due within a write's interval of the last cut.
  Value("wait 3");
  Services().Files().Wait();
  Value("frames 1");
  EXPECT_TRUE(FilesHoldTheField());
  EXPECT_EQ(Value("get Wheat_PendingCells text"), "") << "the record let go once the files held it";

  const long left = WheatCellsStanding();
  ASSERT_LT(left, standing);
  ASSERT_TRUE(Run("crash").value("ok", false));
  EXPECT_EQ(WheatCellsStanding(), left);
  EXPECT_EQ(PileAmount() - onPile, (standing - left) / CellsPerUnit);
}

// A FIFO where the stubble file should be is named in a warning and taken for a missing file: the
// field grows back fresh, and nothing ever opens the FIFO. A watcher opens its other end the moment
// a reader has it, so a read of it would end at once, and be seen.
TEST_F(FieldFiles, AFifoInPlaceOfAFieldFileIsRefusedUnopened) {
  Launch();
  EnterFarm();
  Value("joystick 0 1 1");
  Leave();
  Return();
  ASSERT_TRUE(Run("restart").value("ok", false));
  const long full = static_cast<long>(WheatTerrain().DetailLayer(0).size());
  ASSERT_LT(WheatCellsStanding(), full) << "the run's cut cells came back from the files";

  Services().Files().Wait();
  ASSERT_TRUE(fs::remove(DetailFile(1)));
  ASSERT_EQ(::mkfifo(DetailFile(1).c_str(), 0644), 0);
  // The game may write over the path; the watcher keeps to the FIFO through a second name.
  const fs::path fifo = data.Path() / "fifo";
  ASSERT_EQ(::link(DetailFile(1).c_str(), fifo.c_str()), 0);
  std::atomic<bool> stop{false}, opened{false};
  std::thread watcher([&] {
    while (!stop) {
      const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        opened = true;
        ::close(fd);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  engine::LogCapture log;
  const nlohmann::json answer = Run("restart");
  stop = true;
  watcher.join();
  ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
  EXPECT_FALSE(opened) << "the FIFO was opened";
  EXPECT_TRUE(log.Contains(DetailFile(1).string() + ": is a FIFO, not a regular file")) << "named in a warning";
  EXPECT_TRUE(log.Contains("the field of Wheat is filled fresh"));
  EXPECT_EQ(WheatCellsStanding(), full);
  EXPECT_EQ(Value("get Wheat_CurrentGrassCount float"), static_cast<float>(full));
}

} // namespace
