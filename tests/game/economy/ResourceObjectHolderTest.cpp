// Storage piles in the game scene on the small content: what a start reads, how units stack and
// show, the farmer picking units up, the fill button, and the field tally taken exactly once
// whatever the game stops.
#include "game/economy/ResourceObjectHolder.h"

#include "engine/files/AtomicFile.h"
#include "engine/files/FileWriter.h"
#include "engine/log/Log.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/ObjectPool.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourceObject.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using game::ResourceObjectHolder;

// The small content's piles, with the layouts and limits these tests count with.
class Piles : public testing_support::GameFixture {
protected:
  void SetUp() override {
    auto& flour = content.Pile("FlourPile");
    flour["slots"] = {{"columns", 3}, {"rows", 2}, {"spacing", 0.45}};
    flour["visualLimit"] = 24;
    flour["limit"] = 12;
    content.Pile("WheatPile")["limit"] = 1000;
    content.Pile("WheatPile")["visualLimit"] = 0;
    UseContent(content);
  }
  testing_support::SmallContent content;
  game::ResourceManager& W() { return *game::ResourceManager::Instance(Services()); }
  game::Resource& R(const char* id) { return *W().GetResource(id); }
  ResourceObjectHolder& Pile(const char* resource) {
    for (auto* pile : host->Engine().Scenes().ActiveScene()->FindObjectsOfType<ResourceObjectHolder>())
      if (pile->Resource->ID == resource) return *pile;
    ADD_FAILURE() << "no pile of " << resource;
    std::abort();
  }
  fs::path FileOf(const char* pileId) { return data.Path() / "data" / "Resource" / (std::string(pileId) + ".json"); }
  // Written by hand; a running game's own writes of the file are done first.
  void WriteFile(const char* pileId, const std::string& text) {
    if (host) Services().Files().Wait();
    fs::create_directories(FileOf(pileId).parent_path());
    std::ofstream(FileOf(pileId), std::ios::binary) << text;
  }
  // What the file holds once the writer has written what the frames so far released.
  std::string FileText(const char* pileId) {
    Services().Files().Wait();
    return engine::ReadWholeFile(FileOf(pileId)).value_or("<none>");
  }
  // The amount a start would take if the game were killed now: the store's record while it stands,
  // else the file as it is on disk, writes in flight or not.
  int OnDisk(const char* pileId) {
    const int owed = Value(std::string("get ") + pileId + "_TallyTransfer int");
    if (owed >= 0) return owed;
    const auto reading = game::PileFile::Parse(engine::ReadWholeFile(FileOf(pileId)).value_or("{}"));
    return reading.Amount;
  }
  // A body of our own standing for the farmer: dynamic, tagged "Player", at the point given.
  engine::SceneObject& PlayerBody(glm::vec3 at) {
    engine::SceneObject& body = host->Engine().Scenes().ActiveScene()->CreateObject("TestFarmer");
    body.Tag = "Player";
    body.LocalPosition = at;
    body.AddComponent<engine::Rigidbody>();
    body.AddComponent<engine::CircleCollider>().SetRadius(0.4f);
    return body;
  }
  int Visible(const ResourceObjectHolder& pile) {
    int n = 0;
    for (const auto& unit : pile.SpawnedResources) n += unit && unit->Object().ActiveSelf();
    return n;
  }
};

TEST_F(Piles, AFirstStartIsEmptyWithTheLimitsOfContentAndTheFillButtonShown) {
  Launch();
  Value("frames 2");
  auto& flour = Pile("Flour");
  EXPECT_EQ(flour.resourceData.amount, 0);
  EXPECT_EQ(flour.ResourceLimit(), 12);
  EXPECT_TRUE(flour.FillRWButton->ActiveSelf());
  EXPECT_EQ(flour.ResourceLimitText->text, "");
  EXPECT_EQ(Pile("Wheat").ResourceLimit(), 1000) << "a field crop's pile";
  EXPECT_EQ(Value("text BaseArea/FlourPile/Sign/FillButton/Units"), "20") << "a counted pile fills 20";
  EXPECT_EQ(Value("text BaseArea/WheatPile/Sign/FillButton/Units"), "1K");
}

// 37 wheat come home: the pile holds them at load, the tally is 0, and 0.01 s later the units
// appear one after another 0.75 / 37 s apart.
TEST_F(Piles, AFieldTripOf37LandsOnThePileAndItsUnitsAppearOverThreeQuartersOfASecond) {
  Launch();
  W().AddResource("Wheat", 37, true);
  ResourceObjectHolder::SetFillAnimationOwed(Services(), R("Wheat"), true);
  host->Engine().Scenes().LoadScene(1);
  Value("frames 1");
  auto* wheat = &Pile("Wheat");
  EXPECT_EQ(wheat->resourceData.amount, 37);
  EXPECT_EQ(R("Wheat").CollectedInGame, 0.0f);
  EXPECT_EQ(FileText("WheatPile"), "{\n    \"amount\": 37\n}");

  int first = -1, last = -1;
  for (int frame = 0; frame < 120 && last < 0; ++frame) {
    Value("frames 1");
    const size_t units = wheat->SpawnedResources.size();
    if (units > 0 && first < 0) first = frame;
    if (units == 37) last = frame;
    ASSERT_LE(units, 37u);
  }
  ASSERT_GE(first, 0);
  ASSERT_GE(last, 0);
  EXPECT_NEAR((last - first) / 60.0, 36 * 0.75 / 37, 1.0 / 60.0);
  EXPECT_FALSE(ResourceObjectHolder::FillAnimationOwed(Services(), R("Wheat")));
  EXPECT_EQ(Visible(*wheat), 37) << "a pile without a visual limit shows every unit";
  Value("focus lost");
  EXPECT_EQ(Value("get WheatPile_TallyTransfer int"), -1) << "nothing owed once the game settled the file";
  Value("focus gained");

  // A pile that already held units replays all of them, old and new.
  W().AddResource("Wheat", 3, true);
  ResourceObjectHolder::SetFillAnimationOwed(Services(), R("Wheat"), true);
  host->Engine().Scenes().LoadScene(1);
  Value("frames 1");
  wheat = &Pile("Wheat");
  EXPECT_EQ(wheat->resourceData.amount, 40);
  Value("frames 3");
  EXPECT_GT(wheat->SpawnedResources.size(), 0u);
  EXPECT_LT(wheat->SpawnedResources.size(), 40u);
  EXPECT_GT(wheat->PendingAnimatedUnits(), 0);
  Value("wait 1");
  EXPECT_EQ(wheat->SpawnedResources.size(), 40u);
}

// Six slots a layer on the flour pile: the seventh unit starts the second layer on slot 0. The
// pile builds no more units than its visual limit of 24, and its label counts the amount. A pick-up
// while the amount is above the units flies a unit of its own off the top, and the 24 stay; below
// them, the units follow the amount down.
TEST_F(Piles, UnitsStackInLayersUpToTheVisualLimitAndTheLabelCountsTheAmount) {
  WriteFile("FlourPile", "{\"amount\": 26}");
  Launch();
  Value("frames 2");
  auto& flour = Pile("Flour");
  ASSERT_EQ(flour.Def.SortCount, 6);
  ASSERT_EQ(flour.Def.VisiualLimit, 24);
  ASSERT_EQ(flour.ShownUnits(), 24);
  ASSERT_EQ(flour.SpawnedResources.size(), 24u);
  const auto& unit6 = flour.SpawnedResources[6]->Object();
  EXPECT_EQ(unit6.LocalPosition,
            glm::vec3(flour.Def.resourcePositions[0].x, flour.SpawnedResources[6]->posY, flour.Def.resourcePositions[0].y));
  const auto& unit13 = flour.SpawnedResources[13]->Object();
  EXPECT_FLOAT_EQ(unit13.LocalPosition.y, 2 * flour.SpawnedResources[13]->posY);
  EXPECT_EQ(Visible(flour), 24);
  EXPECT_EQ(flour.ResourceLimitText->text, "26") << "units the pile does not show are counted";
  EXPECT_FALSE(flour.FillRWButton->ActiveSelf());

  engine::SceneObject& farmer = PlayerBody(flour.Object().Position());
  for (int i = 0; i < 10 && flour.resourceData.amount == 26; ++i) Value("frames 1");
  ASSERT_EQ(flour.resourceData.amount, 25);
  EXPECT_EQ(R("Flour").Count, 1.0f);
  EXPECT_EQ(flour.SpawnedResources.size(), 24u) << "the pile still shows all it can";
  ASSERT_EQ(farmer.Children().size(), 1u);
  EXPECT_TRUE(farmer.Children()[0]->ActiveSelf()) << "a unit flies onto the farmer";
  EXPECT_EQ(flour.ResourceLimitText->text, "25");

  for (int i = 0; i < 60 && flour.resourceData.amount > 20; ++i) Value("frames 1");
  ASSERT_EQ(flour.resourceData.amount, 20);
  EXPECT_EQ(flour.SpawnedResources.size(), 20u) << "below what was shown, one unit less a pick-up";
  EXPECT_EQ(Visible(flour), 20);
  EXPECT_EQ(R("Flour").Count, 6.0f);
  EXPECT_EQ(flour.ResourceLimitText->text, "20");
}

// A pile holding far more than it can show starts with its amount, builds only the units it shows
// and gives units up as any pile does, each counted from the amount; a start takes what is left.
TEST_F(Piles, AHugeAmountStartsAndBuildsOnlyTheUnitsThePileShows) {
  // Four slots a layer keep the wheat pile's picture small.
  content.Pile("WheatPile")["slots"] = {{"columns", 2}, {"rows", 2}, {"spacing", 0.42}};
  UseContent(content);
  const struct {
    const char* pile;
    const char* resource;
    size_t shown;
    const char* label;
  } cases[] = {
      {"WheatPile", "Wheat", 4 * ResourceObjectHolder::MaxShownLayers, "FULL"},
      {"FlourPile", "Flour", 24, "1M"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pile);
    WriteFile(c.pile, "{\"amount\": 1000000}");
    Launch();
    Value("frames 2");
    auto* pile = &Pile(c.resource);
    EXPECT_EQ(pile->resourceData.amount, 1000000);
    EXPECT_EQ(pile->SpawnedResources.size(), c.shown);
    EXPECT_EQ(Visible(*pile), static_cast<int>(c.shown));
    EXPECT_EQ(pile->ResourceLimitText->text, c.label);
    pile->AddResource(1, true);
    EXPECT_EQ(pile->SpawnedResources.size(), c.shown) << "a delivery beyond what is shown adds to the amount alone";
    pile->AddResource(-1, false);

    engine::SceneObject& farmer = PlayerBody(pile->Object().Position());
    Value("wait 1");
    const int picked = 1000000 - pile->resourceData.amount;
    EXPECT_GT(picked, 30) << "about one a frame once it has sped up";
    EXPECT_EQ(R(c.resource).Count, static_cast<float>(picked));
    EXPECT_EQ(pile->SpawnedResources.size(), c.shown);
    farmer.SetActive(false);
    Value("frames 1");
    EXPECT_EQ(FileText(c.pile), game::PileFile::Format(1000000 - picked));
    Value("restart");
    Value("frames 2");
    pile = &Pile(c.resource);
    EXPECT_EQ(pile->resourceData.amount, 1000000 - picked);
    EXPECT_EQ(pile->SpawnedResources.size(), c.shown);
    Run("quit");
    fs::remove(FileOf(c.pile));
  }
}

// The farmer on the pile while a field trip's units still appear: the units never outnumber the
// amount, every unit reaches the wallet once, and the pile ends empty.
TEST_F(Piles, PickingUpDuringTheFillAnimationKeepsTheUnitsWithinTheAmount) {
  Launch();
  W().AddResource("Wheat", 40, true);
  ResourceObjectHolder::SetFillAnimationOwed(Services(), R("Wheat"), true);
  host->Engine().Scenes().LoadScene(1);
  Value("frames 1");
  auto& wheat = Pile("Wheat");
  PlayerBody(wheat.Object().Position());
  for (int frame = 0; frame < 180; ++frame) {
    Value("frames 1");
    ASSERT_LE(static_cast<int>(wheat.SpawnedResources.size()), wheat.resourceData.amount) << "frame " << frame;
    ASSERT_EQ(wheat.resourceData.amount + static_cast<int>(R("Wheat").Count), 40) << "frame " << frame;
  }
  EXPECT_EQ(wheat.resourceData.amount, 0);
  EXPECT_TRUE(wheat.SpawnedResources.empty());
  EXPECT_EQ(wheat.PendingAnimatedUnits(), 0);
}

// A FIFO where a pile file belongs would block a read until something wrote into it: it is refused
// unopened with a warning naming it, the game starts, the pile starts empty, and the pile's own
// file takes the FIFO's place at the start's write. Should the start open it after all, the test
// opens its other end so that it fails instead of hanging.
TEST_F(Piles, AFifoInPlaceOfAPileFileIsRefusedUnopenedAndTheGameStarts) {
  const fs::path fifo = FileOf("MilkPile");
  fs::create_directories(fifo.parent_path());
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  engine::LogCapture log;
  {
    std::jthread watchdog([&](std::stop_token stop) {
      for (int i = 0; i < 3000 && !stop.stop_requested(); ++i) std::this_thread::sleep_for(10ms);
      if (stop.stop_requested()) return;
      ADD_FAILURE() << "the start blocked on the FIFO";
      ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
    });
    Launch();
  }
  Value("frames 2");
  EXPECT_EQ(Pile("Milk").resourceData.amount, 0);
  EXPECT_TRUE(log.Contains("pile MilkPile: " + fifo.string() + ": is a FIFO, not a regular file; refused unopened"));
  // Nor is it written over: the pile's writes fail, said in the log, until someone clears the path.
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
  for (int frame = 0; frame < 600 && !log.Contains("something other than a regular file is there"); ++frame)
    Value("frames 1");
  EXPECT_TRUE(log.Contains("something other than a regular file is there"));
}

// Every frame while the farmer stands on the pile, what left the pile is in the wallet and in what
// a start would read: nothing waits for the flight or for the file. The file follows off the frame.
// The first unit leaves after 0.05 s; later ones one a frame.
TEST_F(Piles, PickingUpCreditsTheWalletInTheFrameAUnitLeavesAndSpeedsUpToOneAFrame) {
  WriteFile("FlourPile", "{\"amount\": 40}");
  Launch();
  Value("frames 2");
  auto& flour = Pile("Flour");
  PlayerBody(flour.Object().Position());
  int firstFrame = -1;
  int lastDrop = 0;
  for (int frame = 1; frame <= 90; ++frame) {
    const int before = flour.resourceData.amount;
    Value("frames 1");
    const int dropped = before - flour.resourceData.amount;
    ASSERT_LE(dropped, 1) << "never faster than one a frame";
    if (dropped == 1 && firstFrame < 0) firstFrame = frame;
    if (dropped == 1) lastDrop = frame;
    ASSERT_EQ(flour.resourceData.amount + static_cast<int>(R("Flour").Count), 40) << "frame " << frame;
    ASSERT_EQ(OnDisk("FlourPile"), flour.resourceData.amount) << "frame " << frame;
    if (frame % 10 == 0) {
      ASSERT_EQ(FileText("FlourPile"), game::PileFile::Format(flour.resourceData.amount)) << frame;
    }
  }
  EXPECT_GE(firstFrame, 3) << "0.05 s at 60 frames a second, after the step that saw the farmer come";
  EXPECT_LE(firstFrame, 5);
  EXPECT_EQ(flour.resourceData.amount, 0);
  EXPECT_LT(lastDrop, 90);
  EXPECT_TRUE(flour.FillRWButton->ActiveSelf()) << "empty again";
}

// Units go back to the object pool when their flight ends and are handed out again by the next
// deposit: no new object once the pool is warm.
TEST_F(Piles, UnitsComeFromThePoolAndGoBackToIt) {
  WriteFile("FlourPile", "{\"amount\": 12}");
  Launch();
  Value("frames 2");
  auto& flour = Pile("Flour");
  const engine::Template* unit = flour.UnitTemplate;
  auto* pool = game::ObjectPool::Instance(Services());
  const size_t idleBefore = pool->GetObjectPool(*unit)->size();
  engine::SceneObject& farmer = PlayerBody(flour.Object().Position());
  Value("wait 1.5");
  ASSERT_EQ(flour.resourceData.amount, 0);
  EXPECT_EQ(pool->GetObjectPool(*unit)->size(), idleBefore + 12);
  farmer.SetActive(false);
  Value("frames 2");
  const size_t objects = host->Engine().Scenes().ActiveScene()->Objects().size();
  for (int i = 0; i < 12; ++i) flour.AddResource(1, true);
  EXPECT_EQ(flour.resourceData.amount, 12);
  EXPECT_EQ(pool->GetObjectPool(*unit)->size(), idleBefore);
  Value("frames 2");
  EXPECT_EQ(host->Engine().Scenes().ActiveScene()->Objects().size(), objects);
}

TEST_F(Piles, ACropPileShowsFullInRedAtItsLimit) {
  Launch();
  Value("frames 2");
  auto& wheat = Pile("Wheat");
  wheat.SetResourceLimit(1000);
  wheat.AddResource(999, false);
  wheat.SetCountText();
  EXPECT_EQ(wheat.ResourceLimitText->text, "");
  wheat.AddResource(1, false);
  wheat.SetCountText();
  EXPECT_TRUE(wheat.isFull());
  EXPECT_EQ(wheat.ResourceLimitText->text, "FULL");
  EXPECT_EQ(wheat.ResourceLimitText->color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(Value("get WheatPile int"), 1000) << "the limit is stored under the pile id alone";
}

TEST_F(Piles, TheFillButtonFillsAnEmptyPileForItsPriceInGems) {
  Launch();
  Value("frames 2");
  auto& flour = Pile("Flour");
  const float cost = R("Flour").SellPrice(Services());
  EXPECT_EQ(flour.FillCost, cost);
  EXPECT_FALSE(Value("interactable BaseArea/FlourPile/Sign/FillButton").get<bool>()) << "no gems";
  EXPECT_EQ(Run("tap BaseArea/FlourPile/Sign/FillButton")["ok"], false);
  flour.FillStorageComplete();
  EXPECT_EQ(flour.resourceData.amount, 0) << "too few gems: nothing happens";
  W().AddResource("Gem", cost, false);
  EXPECT_TRUE(Value("interactable BaseArea/FlourPile/Sign/FillButton").get<bool>());
  Value("tap BaseArea/FlourPile/Sign/FillButton");
  Value("frames 1");
  EXPECT_EQ(flour.resourceData.amount, 20);
  EXPECT_EQ(flour.SpawnedResources.size(), 20u);
  EXPECT_EQ(R("Gem").Count, 0.0f);
  EXPECT_EQ(FileText("FlourPile"), "{\n    \"amount\": 20\n}");
  EXPECT_FALSE(flour.FillRWButton->ActiveSelf());
}

TEST_F(Piles, ADamagedFileIsKeptAsideWithAWarningNamingItAndThePileStartsAtZero) {
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {"{\"amount\": ", "not valid JSON"},
      {"{\"amount\": -4}", "amount -4"},
      {"{\"amount\": 99999999999}", "amount 99999999999"},
      {"{\"amount\": 2147483647}", "amount 2147483647 is not a whole number from 0 to 10000000"},
      {"{\"amount\": 2.5}", "amount 2.5"},
      {"\"twelve\"", "expected a JSON object"},
  };
  for (const auto& c : cases) {
    WriteFile("MilkPile", c.text);
    engine::LogCapture log;
    Launch();
    Value("frames 2");
    EXPECT_EQ(Pile("Milk").resourceData.amount, 0) << c.text;
    EXPECT_TRUE(log.Contains(FileOf("MilkPile").string())) << c.text;
    EXPECT_TRUE(log.Contains(c.problem)) << c.text;
    EXPECT_EQ(FileText("MilkPile"), game::PileFile::Format(0)) << "the start writes the pile anew";
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(FileOf("MilkPile").parent_path()))
      aside += entry.path().filename().string().starts_with("MilkPile.json.unreadable-");
    EXPECT_GE(aside, 1) << c.text;
    Run("quit");
  }
}

// The tally's clearing and the record of what the file must hold are made durable together
// before the file is written. Each row is what a crash can leave: the record, and the file
// before or after its write.
TEST_F(Piles, AFieldTallyReachesThePileOnceWhereverTheGameStops) {
  const struct {
    int record;
    const char* file; // null: no file
    int expected;
  } cases[] = {
      {42, nullptr, 42},                    // stopped after the commit, before the first file
      {42, "{\n    \"amount\": 5\n}", 42},  // stopped after the commit, before the file's rewrite
      {42, "{\n    \"amount\": 42\n}", 42}, // stopped after the file, before the record was cleared
      {-1, "{\n    \"amount\": 5\n}", 5},   // nothing owed
  };
  for (const auto& c : cases) {
    Launch();
    Value("set WheatPile_TallyTransfer int " + std::to_string(c.record));
    Value("frames 1");
    Services().Files().Wait();
    fs::remove(FileOf("WheatPile"));
    if (c.file) WriteFile("WheatPile", c.file);
    Value("crash");
    Value("frames 2");
    EXPECT_EQ(Pile("Wheat").resourceData.amount, c.expected) << c.record << " " << (c.file ? c.file : "none");
    EXPECT_EQ(FileText("WheatPile"), c.record >= 0 ? game::PileFile::Format(c.expected) : std::string(c.file));
    Value("focus lost");
    EXPECT_EQ(Value("get WheatPile_TallyTransfer int"), -1);
    Value("focus gained");
    Value("crash");
    Value("frames 2");
    EXPECT_EQ(Pile("Wheat").resourceData.amount, c.expected) << "a second start takes nothing again";
    Run("quit");
  }

  // The whole way: 37 on top of 5, then stopped at once.
  Launch();
  WriteFile("WheatPile", "{\"amount\": 5}");
  Value("restart");
  W().AddResource("Wheat", 37, true);
  host->Engine().Scenes().LoadScene(1);
  Value("frames 1");
  EXPECT_EQ(Pile("Wheat").resourceData.amount, 42);
  Value("crash");
  Value("frames 2");
  EXPECT_EQ(Pile("Wheat").resourceData.amount, 42);
  EXPECT_EQ(R("Wheat").CollectedInGame, 0.0f);
}

// A pile file that cannot be written is logged naming it and never taken for written: the store
// keeps the amount, and the next change writes the file.
TEST_F(Piles, AFileThatCannotBeWrittenIsLoggedAndTheNextChangeWritesIt) {
  WriteFile("FlourPile", "{\"amount\": 5}");
  Launch();
  Value("frames 2");
  Services().Files().Wait();
  // A folder where the file should be: the rename over it fails.
  fs::remove(FileOf("FlourPile"));
  fs::create_directory(FileOf("FlourPile"));
  engine::LogCapture log;
  auto& flour = Pile("Flour");
  flour.AddResource(1, false);
  Value("frames 1");
  Services().Files().Wait();
  Value("frames 1");
  EXPECT_TRUE(log.Contains("pile FlourPile: " + FileOf("FlourPile").string() + " not written")) << "logged once seen";
  Value("focus lost");
  EXPECT_EQ(Value("get FlourPile_TallyTransfer int"), 6) << "a failed write keeps the record";
  Value("focus gained");

  fs::remove(FileOf("FlourPile"));
  flour.AddResource(1, false);
  Value("frames 1");
  EXPECT_EQ(FileText("FlourPile"), game::PileFile::Format(7));
  Value("crash");
  Value("frames 2");
  EXPECT_EQ(Pile("Flour").resourceData.amount, 7);
}

// While the store cannot save, the file waits: writing it before the tally's clearing is committed
// could count the field trip twice. Once the store recovers the file follows.
TEST_F(Piles, WhileTheStoreCannotSaveThePileFileWaitsForIt) {
  Launch();
  Value("frames 2");
  W().AddResource("Wheat", 37, true);
  BlockTheDataFolder();
  engine::FileWriter& files = host->Engine().Files();
  const engine::FileWriter::FileId file = files.Open(FileOf("WheatPile"));
  const engine::FileWriter::Progress before = files.ProgressOf(file);
  host->Engine().Scenes().LoadScene(1);
  Value("frames 1");
  EXPECT_EQ(Pile("Wheat").resourceData.amount, 37);
  EXPECT_EQ(files.ProgressOf(file).Writes + files.ProgressOf(file).Failed, before.Writes + before.Failed)
      << "held back while the commit fails";
  UnblockTheDataFolder();
  EXPECT_FALSE(fs::exists(FileOf("WheatPile")));
  Pile("Wheat").AddResource(1, false);
  Value("frames 1");
  EXPECT_EQ(FileText("WheatPile"), game::PileFile::Format(38));
  Value("focus lost");
  EXPECT_EQ(Value("get WheatPile_TallyTransfer int"), -1);
  Value("crash");
  Value("frames 2");
  EXPECT_EQ(Pile("Wheat").resourceData.amount, 38);
}

} // namespace
