// What the base's economy reports to the quests, seen in the counts of the small content's chain:
// every unit a machine makes (live, caught up, skipped), each upgrade with its zone and new level,
// each resource sold in whole units, and each opening of an unlock pad, but not its silent reveal
// at the next start.
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourceObjectHolder.h"
#include "game/economy/SellElement.h"
#include "game/economy/SellPanel.h"
#include "game/field/FarmManager.h"
#include "game/production/MachineBehaviour.h"
#include "game/production/Unlocker.h"
#include "game/progression/QuestManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

// The small chain's quests by index.
constexpr int SellWheat = 2, UnlockMill = 4, ProduceFlour = 5, UpgradeMill = 8;

// Each test makes one quest current, works the base's economy through its real objects, and reads
// what reached that quest's count. Changes to the content come first, then LaunchAt, then the
// action. The members are public because the upgrade table's lambdas reach them through a plain
// QuestHooks reference, which protected access would refuse.
class QuestHooks : public testing_support::GameFixture {
public:
  QuestHooks() { content.UseQuestChain(); }

  testing_support::SmallContent content;

  // A reference into the content itself, so writing through it changes the quest. Write before
  // LaunchAt, which hands the content to the game.
  nlohmann::json& Quest(int index) { return content.File("quests.json")["quests"][index]; }
  // The quest at index current, with nothing counted yet.
  void LaunchAt(int index) {
    UseContent(content);
    Launch();
    Quests().SetCurrentQuestIndex(index);
    Value("set " + Quest(index)["id"].get<std::string>() + "Current int 0");
  }
  game::QuestManager& Quests() { return *game::QuestManager::Instance(Services()); }
  int Count(int index) { return Quests().questCurrentCount(Quests().Quests[static_cast<size_t>(index)]); }
  game::FarmManager& Farm() { return *Find<game::FarmManager>(); }
  game::ResourceManager& W() { return *game::ResourceManager::Instance(Services()); }
  // A machine carries its id in Def.MachineID and the other types in ID. The choice is made at
  // compile time, as the branch for the wrong type would not compile.
  template <typename T> T& Named(const std::string& id) {
    for (T* each : host->Engine().Scenes().ActiveScene()->FindObjectsOfType<T>())
      if constexpr (std::is_same_v<T, game::MachineBehaviour>) {
        if (each->Def.MachineID == id) return *each;
      } else if (each->ID == id) {
        return *each;
      }
    ADD_FAILURE() << "no " << id;
    // The return type is a reference, so there is no null to give back; the throw ends the test at
    // the missing object.
    throw std::runtime_error(id);
  }
  void Pay(const std::string& padID) {
    auto& pad = Named<game::Unlocker>(padID);
    // Exactly the missing coins are added. The loop stops after 50 fills, so a pad that will not
    // open fails the test's checks and does not hang it.
    W().AddResource("Coin", pad.RemainingAmount(), false);
    for (int i = 0; i < 50 && !pad.IsUnlocked(); ++i) pad.Fill();
  }
};

TEST_F(QuestHooks, AMachineReportsEveryUnitItMakesLiveCaughtUpAndSkipped) {
  // Five units are made below, and a required count of 10 keeps the quest from completing and
  // handing over to the next one midway.
  Quest(ProduceFlour)["count"] = 10;
  LaunchAt(ProduceFlour);
  OpenEveryUnlockPad();
  Value("frames 1");
  auto& mill = Named<game::MachineBehaviour>("Mill");
  auto& store = Services().Store();
  // The time goes through the stamp format and back, so that taking 180 s off it and storing it
  // again loses nothing.
  const auto now = engine::ParseStamp(engine::FormatStamp(Services().Clock().Now())).value();
  // Three intervals passed while closed, with five batches waiting.
  store.SetFloat("Mill_CurrentInputAmount", 10.0f);
  store.SetString("Mill_ConvertStartTime", engine::FormatStamp(now.AddSeconds(-180)));
  mill.CheckOfflineConverts(false);
  EXPECT_EQ(Count(ProduceFlour), 3);
  Value("clock +60");
  Value("frames 1");
  EXPECT_EQ(Count(ProduceFlour), 4) << "a live batch";
  mill.SkipRWComplete();
  EXPECT_EQ(Count(ProduceFlour), 5) << "the last batch, skipped";
  EXPECT_EQ(mill.OutputResourceHolder->resourceData.amount, 5);
}

TEST_F(QuestHooks, UpgradesReportTheZoneAndItsNewLevel) {
  const struct {
    const char* zone;
    void (*upgrade)(QuestHooks&);
  } cases[] = {
      {"Mill", [](QuestHooks& t) { t.Named<game::MachineBehaviour>("Mill").UpgradeMachine(); }},
      {"Wheat", [](QuestHooks& t) { t.Farm().UpgradeFarm(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone);
    // The same quest is pointed at another zone in each row, so the farm's upgrade is tested
    // without a quest of its own in the chain.
    Quest(UpgradeMill)["zone"] = c.zone;
    LaunchAt(UpgradeMill);
    OpenEveryUnlockPad();
    Value("frames 1");
    c.upgrade(*this);
    EXPECT_EQ(Count(UpgradeMill), 1);
    EXPECT_EQ(Quests().CurrentQuestIndex(), UpgradeMill + 1) << "done at once in the base";
  }
}

TEST_F(QuestHooks, AnUpgradeCountsOnlyForTheLevelItReaches) {
  // The count must stay at 0 through the first upgrade and move only when the mill reaches level
  // 2.
  Quest(UpgradeMill)["level"] = 2;
  LaunchAt(UpgradeMill);
  OpenEveryUnlockPad();
  Value("frames 1");
  auto& mill = Named<game::MachineBehaviour>("Mill");
  mill.UpgradeMachine();
  EXPECT_EQ(Count(UpgradeMill), 0) << "level 1 is not the level 2 the quest waits for";
  mill.UpgradeMachine();
  EXPECT_EQ(mill.MachineLvl(), 2);
  EXPECT_EQ(Count(UpgradeMill), 1);
}

TEST_F(QuestHooks, ASaleReportsEachResourceSoldInWholeUnits) {
  // All ten wheat are sold in the end, so the required count has to lie above 10 for the quest to
  // stay current.
  Quest(SellWheat)["count"] = 20;
  LaunchAt(SellWheat);
  Value("frames 2");
  W().AddResource("Wheat", 10, false);
  W().AddResource("Flour", 4, false);
  auto& panel = *game::SellPanel::Instance(Services());
  panel.ShowSellPanel();
  for (auto& row : panel.SpawnedElements)
    if (row->_Resource->ID == "Wheat") row->SetSelected(6.0f);
  panel.SellResources();
  EXPECT_EQ(Count(SellWheat), 6) << "only the rows with something selected";
  panel.ShowSellPanel();
  // The second sale takes the remaining 4 wheat and the 4 flour together. The count goes from 6 to
  // 10; 14 would mean that flour was counted as wheat.
  panel.SellAllResources();
  EXPECT_EQ(Count(SellWheat), 10) << "the flour sold beside it is not wheat";
}

TEST_F(QuestHooks, AnUnlockPadReportsWhatItOpensOnceAndNotItsRevealAtTheNextStart) {
  const struct {
    const char* pad;
    const char* zone;
  } cases[] = {{"MillUnlock", "Mill"}, {"VineyardUnlock", "Vineyard"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pad);
    Quest(UnlockMill)["zone"] = c.zone;
    LaunchAt(UnlockMill);
    Pay(c.pad);
    EXPECT_EQ(Count(UnlockMill), 1);
    EXPECT_EQ(Quests().CurrentQuestIndex(), UnlockMill + 1);

    // The same quest current again as the base is built with the pad paid in an earlier run.
    Value("set CurrentQuestIndex int " + std::to_string(UnlockMill));
    Value("set Unlock_FlourCurrent int 0");
    ASSERT_TRUE(Run("restart").value("ok", false));
    // The pad must still be open, or the count of 0 below would prove nothing about its reveal.
    EXPECT_TRUE(Named<game::Unlocker>(c.pad).IsUnlocked());
    EXPECT_EQ(Count(UnlockMill), 0);
  }
}

} // namespace
