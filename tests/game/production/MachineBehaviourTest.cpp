// Machines in the game scene on the small content: the batch size and interval with the skin stats,
// deposits, the catch-up after time away, the hold on a full pile, the skip, levels, and what a stop
// mid-way keeps.
#include "game/production/MachineBehaviour.h"

#include "engine/files/AtomicFile.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourceObjectHolder.h"
#include "game/economy/StatManager.h"
#include "game/presentation/EX_UIManager.h"
#include "game/services/RWManager.h"
#include "support/GameFixture.h"
#include "support/WatchedAdNetwork.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

namespace {

namespace fs = std::filesystem;
using game::MachineBehaviour;

// The small content's mill and dairy, both fed wheat, with the numbers these tests count with.
class Machines : public testing_support::GameFixture {
protected:
  Machines() {
    auto& mill = content.Machine("Mill");
    mill["reqInputAmount"] = 2;
    mill["levels"][0]["convertSpeed"] = 60;
    mill["levels"][0]["capacity"] = 12;
    mill["levels"][1]["capacity"] = 24;
    EXPECT_EQ(mill["levels"].size(), 3u) << "the upgrade test walks three levels";
    content.Machine("Dairy")["reqInputAmount"] = 5;
  }
  // The machines stand behind unlock pads; these tests start with every one open.
  void Launch() {
    UseContent(content);
    GameFixture::Launch();
    OpenEveryUnlockPad();
    Value("frames 1"); // the machines start
  }
  MachineBehaviour& M(const char* id) {
    for (auto* m : host->Engine().Scenes().ActiveScene()->FindObjectsOfType<MachineBehaviour>())
      if (m->Def.MachineID == id) return *m;
    ADD_FAILURE() << "no machine " << id;
    std::abort();
  }
  game::ResourceManager& W() { return *game::ResourceManager::Instance(Services()); }
  engine::DateTime Now() { return Services().Clock().Now(); }
  void SetStat(game::StatEnum stat, float value) {
    game::StatManager::Instance(Services())->GetStat(stat)->SetStatValue(Services(), value);
  }
  void WritePile(const char* pileId, int amount) {
    const fs::path file = data.Path() / "data" / "Resource" / (std::string(pileId) + ".json");
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << "{\"amount\": " << amount << "}";
  }
  // Stored as the game would have left it when it closed, then started again.
  void ClosedWith(const char* id, float input, engine::DateTime start, int level = 0) {
    auto& store = Services().Store();
    const std::string stem(id);
    store.SetFloat(stem + "_CurrentInputAmount", input);
    store.SetString(stem + "_ConvertStartTime", engine::FormatStamp(start));
    store.SetInt(stem + "_Level", level);
  }
  engine::SceneObject& PlayerBody(glm::vec3 at) {
    engine::SceneObject& body = host->Engine().Scenes().ActiveScene()->CreateObject("TestFarmer");
    body.Tag = "Player";
    body.LocalPosition = at;
    body.AddComponent<engine::Rigidbody>();
    body.AddComponent<engine::CircleCollider>().SetRadius(0.4f);
    return body;
  }

  testing_support::SmallContent content;
};

TEST(MachineValues, IntervalAndBatchFollowTheSkinStats) {
  struct Case {
    float convertSpeed, speedPercent;
    int interval;
  };
  const Case intervals[] = {{30, 0.10f, 27}, {10, 0.15f, 8}, {60, 0, 60}, {1, 0.5f, 1}, {10, 1.0f, 1}};
  for (const Case& c : intervals)
    EXPECT_EQ(MachineBehaviour::IntervalOf(c.convertSpeed, c.speedPercent), c.interval) << c.convertSpeed << " " << c.speedPercent;
  EXPECT_EQ(MachineBehaviour::BatchSizeOf(5, 1), 4.0f);
  EXPECT_EQ(MachineBehaviour::BatchSizeOf(5, 0.5f), 4.5f);
  EXPECT_EQ(MachineBehaviour::BatchSizeOf(2, 5), 1.0f) << "a batch is at least one unit";
}

// The dairy takes 5 wheat a batch; a cost stat of 1 makes it 4: the label says so and the
// fourth unit deposited starts the timer.
TEST_F(Machines, ACostStatOfOneMakesBatchesOfFourAndTheFourthDepositStartsTheTimer) {
  Launch();
  SetStat(game::StatEnum::Skin_ProductionCost, 1);
  auto& dairy = M("Dairy");
  dairy.SetReqText();
  EXPECT_EQ(dairy.ReqConvertText->text, "x4");
  EXPECT_EQ(dairy.MachineLevelText->text, "LEVEL 1");
  W().AddResource("Wheat", 10, false);
  for (int i = 0; i < 3; ++i) dairy.DepositResource();
  EXPECT_EQ(dairy.CurrentInputAmount(), 3.0f);
  EXPECT_EQ(dairy.ConvertStartTime(), "");
  dairy.DepositResource();
  EXPECT_EQ(dairy.ConvertStartTime(), engine::FormatStamp(Now()));
  EXPECT_EQ(W().GetResource("Wheat")->Count, 6.0f) << "each unit leaves the wallet as it enters the machine";
  Value("frames 2");
  EXPECT_TRUE(dairy.SkipButton->Object().ActiveSelf());
  EXPECT_EQ(dairy.SkipButton->Object().GetComponentInChildren<engine::Text>()->text, "SKIP x1");
}

// Ten minutes away, T = 60, 7 batches waiting and room for 5: five convert, the start moves by 300 s
// and the full pile holds the machine.
TEST_F(Machines, TenMinutesAwayWithRoomForFiveConvertsFiveAndHolds) {
  Launch();
  auto& mill = M("Mill");
  ASSERT_EQ(mill.Interval(), 60);
  mill.OutputResourceHolder->resourceData.amount = 7;
  const engine::DateTime start = engine::ParseStamp(engine::FormatStamp(Now())).value().AddSeconds(-600);
  ClosedWith("Mill", 14, start);
  mill.CheckOfflineConverts(false);
  EXPECT_EQ(mill.OutputResourceHolder->resourceData.amount, 12);
  EXPECT_EQ(mill.CurrentInputAmount(), 4.0f);
  EXPECT_EQ(mill.ConvertStartTime(), engine::FormatStamp(start.AddSeconds(300)));
  mill.CheckOfflineConverts(false);
  EXPECT_EQ(mill.CurrentInputAmount(), 4.0f) << "the pile is full: nothing more converts";
  Value("frames 1");
  EXPECT_EQ(mill.ConvertStartTime(), engine::FormatStamp(Now())) << "held at now while the pile is full";
  Value("wait 61");
  EXPECT_EQ(mill.CurrentInputAmount(), 4.0f);
}

// Ten minutes and thirty seconds away, T = 60, 20 batches and room: ten convert at start, the start
// moves by 600 s, and the next batch is 30 s away; a second catch-up finds nothing.
TEST_F(Machines, TenAndAHalfMinutesAwayConvertsTenAndCarriesThirtySecondsOver) {
  Launch();
  const engine::DateTime start = engine::ParseStamp(engine::FormatStamp(Now())).value();
  ClosedWith("Mill", 40, start);
  Run("clock +630");
  ASSERT_TRUE(Run("restart").value("ok", false));
  auto& mill = M("Mill");
  EXPECT_EQ(mill.OutputResourceHolder->resourceData.amount, 10);
  EXPECT_EQ(mill.CurrentInputAmount(), 20.0f);
  EXPECT_EQ(mill.ConvertStartTime(), engine::FormatStamp(start.AddSeconds(600)));
  ASSERT_TRUE(mill.SecondsToNextBatch());
  EXPECT_NEAR(*mill.SecondsToNextBatch(), 30.0, 0.1);
  Run("focus gained");
  EXPECT_EQ(mill.OutputResourceHolder->resourceData.amount, 10);
  Value("wait 29.5");
  EXPECT_EQ(mill.OutputResourceHolder->resourceData.amount, 10);
  Value("wait 1");
  EXPECT_EQ(mill.OutputResourceHolder->resourceData.amount, 11);
  EXPECT_EQ(mill.CurrentInputAmount(), 18.0f);
}

// The clock set back a day, 10 s into a 60 s batch: the batch starts again from the set-back moment
// (stored so), finishes 60 s after it and not a frame sooner.
TEST_F(Machines, AClockSetBackADayRunsTheBatchOneIntervalFromThenAndNoLonger) {
  Launch();
  ClosedWith("Mill", 4, Now());
  ASSERT_TRUE(Run("restart").value("ok", false));
  auto& mill = M("Mill");
  Value("wait 10");
  const engine::DateTime back = engine::ParseStamp(engine::FormatStamp(Now())).value().AddDays(-1);
  Value("clock set \"" + engine::FormatStamp(back) + "\"");
  ASSERT_TRUE(mill.SecondsToNextBatch());
  EXPECT_EQ(*mill.SecondsToNextBatch(), 60.0) << "read by the rule before any frame";
  Value("frames 1");
  EXPECT_EQ(mill.ConvertStartTime(), engine::FormatStamp(back)) << "the settled start is stored";
  ASSERT_TRUE(Run("crash").value("ok", false));
  EXPECT_EQ(M("Mill").ConvertStartTime(), engine::FormatStamp(back)) << "and survives a kill";
  Value("clock set \"" + engine::FormatStamp(back.AddSeconds(59)) + "\"");
  Value("wait 0.5");
  EXPECT_EQ(M("Mill").OutputResourceHolder->resourceData.amount, 0) << "not early";
  Value("wait 0.5");
  EXPECT_EQ(M("Mill").OutputResourceHolder->resourceData.amount, 1) << "within its own length";
  EXPECT_EQ(M("Mill").CurrentInputAmount(), 2.0f);
}

// Far ahead with the game running, one batch a frame at most and the next from now; while closed, the
// catch-up pays what the input and the room allow, however long the time; no time left reads below 0.
TEST_F(Machines, AJumpOfCenturiesPaysAtMostTheInputAndTheRoomAndNoTimeReadsNegative) {
  Launch();
  ClosedWith("Mill", 40, Now());
  ASSERT_TRUE(Run("restart").value("ok", false));
  Value("clock set \"9999-06-01 09:00:00\"");
  auto& mill = M("Mill");
  EXPECT_EQ(mill.SecondsToNextBatch().value_or(-1.0), 0.0) << "due, not overdue";
  for (int frame = 0; frame < 3; ++frame) {
    Value("frames 1");
    EXPECT_GE(mill.SecondsToNextBatch().value_or(-1.0), 0.0);
    const std::string& shown = mill.RemainingConvertTimerText->text;
    EXPECT_EQ(shown.find('-'), std::string::npos) << shown;
    EXPECT_GE(mill.RemainingConvertBar->FillAmount, 0.0f);
    EXPECT_LE(mill.RemainingConvertBar->FillAmount, 1.0f);
  }
  EXPECT_EQ(mill.OutputResourceHolder->resourceData.amount, 1) << "one batch, then the next starts now";
  Run("focus gained");
  EXPECT_EQ(mill.OutputResourceHolder->resourceData.amount, 1);

  // Closed since 1970: 20 batches of input, room for 11 more.
  ClosedWith("Mill", 40, *engine::DateTime::FromParts(1970, 1, 1));
  ASSERT_TRUE(Run("restart").value("ok", false));
  EXPECT_EQ(M("Mill").OutputResourceHolder->resourceData.amount, 12);
  EXPECT_EQ(M("Mill").CurrentInputAmount(), 18.0f);
  Value("frames 2");
  EXPECT_EQ(M("Mill").OutputResourceHolder->resourceData.amount, 12);

  // An input beyond any count of batches converts as the room allows, no more.
  ClosedWith("Mill", 3e38f, *engine::DateTime::FromParts(1970, 1, 1));
  EXPECT_EQ(M("Mill").Batches(), std::numeric_limits<int>::max());
  EXPECT_EQ(M("Mill").SkipCount(), 0) << "the pile is full";
}

// 3 batches waiting and room for 2: the skip makes 2, one batch stays and its timer starts now.
TEST_F(Machines, ASkipIsLimitedByTheRoomOnThePile) {
  Launch();
  auto& mill = M("Mill");
  mill.OutputResourceHolder->resourceData.amount = 10;
  ClosedWith("Mill", 6, Now().AddSeconds(-20));
  Value("clock +1");
  EXPECT_EQ(mill.SkipCount(), 2);
  mill.SkipRWComplete();
  EXPECT_EQ(mill.OutputResourceHolder->resourceData.amount, 12);
  EXPECT_EQ(mill.CurrentInputAmount(), 2.0f);
  EXPECT_EQ(mill.ConvertStartTime(), engine::FormatStamp(Now()));
  EXPECT_FALSE(mill.SkipButton->Object().ActiveSelf());
  mill.SkipRWComplete();
  EXPECT_EQ(mill.CurrentInputAmount(), 2.0f) << "no room: nothing converts";
}

// The skip button opens the shared pop-up; the video's completion, handed over by the machine, pays it.
TEST_F(Machines, TheSkipPopupSpeaksForTheMachineAndAWatchedVideoFinishesItsBatches) {
  Launch();
  auto& mill = M("Mill");
  mill.OutputResourceHolder->resourceData.amount = 10;
  ClosedWith("Mill", 6, Now().AddSeconds(-20));
  Value("clock +1");
  mill.SkipRWBtn();
  EXPECT_EQ(Value("visible Canvas/SkipPopup"), true);
  EXPECT_EQ(Value("text Canvas/SkipPopup/Frame/SkipPopupText"), "SKIP PRODUCTION TIME");
  EXPECT_EQ(Value("text Canvas/SkipPopup/Frame/SkipPopupCountText"), "x2");
  auto& router = *game::RWManager::Instance(Services());
  auto& ui = *game::EX_UIManager::Instance(Services());
  EXPECT_EQ(ui.SkipRequester(), &mill.Object());
  WatchedAdNetwork network;
  router.Network = &network;
  ui.SkipPopupRW();
  EXPECT_EQ(mill.OutputResourceHolder->resourceData.amount, 12);
  Value("wait 0.2");
  EXPECT_EQ(Value("visible Canvas/SkipPopup"), false);
  EXPECT_EQ(ui.SkipRequester(), nullptr);
  // Once the pop-up is closed its completion is forgotten: a late request pays nothing.
  ui.SkipPopupRW();
  router.Network = nullptr;
  EXPECT_EQ(mill.OutputResourceHolder->resourceData.amount, 12);
  EXPECT_EQ(network.Played.size(), 2u);
}

TEST_F(Machines, UpgradesRaiseTheLevelAndCapacityUpToTheLast) {
  Launch();
  auto& mill = M("Mill");
  EXPECT_TRUE(mill.canUpgrade);
  EXPECT_EQ(mill.OutputResourceHolder->ResourceLimit(), 12);
  mill.UpgradeMachine();
  EXPECT_FALSE(mill.canUpgrade) << "the pad waits a second";
  EXPECT_EQ(mill.MachineLvl(), 1);
  EXPECT_EQ(mill.MachineLevelText->text, "LEVEL 2");
  EXPECT_EQ(mill.OutputResourceHolder->ResourceLimit(), 24);
  EXPECT_FALSE(mill.MachineMeshes[0]->ActiveSelf());
  EXPECT_TRUE(mill.MachineMeshes[1]->ActiveSelf());
  Value("wait 1.1");
  EXPECT_TRUE(mill.canUpgrade);
  mill.UpgradeMachine();
  Value("wait 1.1");
  EXPECT_EQ(mill.MachineLvl(), 2);
  EXPECT_FALSE(mill.canUpgrade) << "the last level has no upgrade";
  ASSERT_TRUE(Run("restart").value("ok", false));
  EXPECT_EQ(M("Mill").MachineLevelText->text, "LEVEL 3");
  EXPECT_TRUE(M("Mill").MachineMeshes[2]->ActiveSelf());
}

// The farmer standing on the input spot feeds the mill every 0.125 s; a crash with units in flight
// changes no total.
TEST_F(Machines, ACrashDuringADepositLosesAndDoublesNothing) {
  Launch();
  W().AddResource("Wheat", 6, false);
  auto& mill = M("Mill");
  PlayerBody(mill.Def.InputSpot);
  for (int i = 0; i < 60 && mill.CurrentInputAmount() < 3.0f; ++i) Value("frames 1");
  const float input = mill.CurrentInputAmount();
  const float wallet = W().GetResource("Wheat")->Count;
  EXPECT_EQ(input + wallet, 6.0f);
  ASSERT_TRUE(Run("crash").value("ok", false));
  EXPECT_EQ(M("Mill").CurrentInputAmount(), input);
  EXPECT_EQ(W().GetResource("Wheat")->Count, wallet);
}

// A stop after a batch's record reached the store but before the pile's file changed: the record
// puts the unit on the pile at the next start.
TEST_F(Machines, APileOwedAUnitByABatchGetsItAtTheNextStart) {
  WritePile("FlourPile", 4);
  Launch();
  Services().Store().SetInt("Mill_PileOwed", 5);
  ASSERT_TRUE(Services().Store().Flush());
  ASSERT_TRUE(Run("crash").value("ok", false));
  EXPECT_EQ(M("Mill").OutputResourceHolder->resourceData.amount, 5);
  EXPECT_EQ(Value("get Mill_PileOwed int"), -1);
}

} // namespace
