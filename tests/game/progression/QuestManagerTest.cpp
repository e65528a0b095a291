// What the base's economy reports to the quest hooks: every unit a machine makes (live, caught up,
// skipped), each upgrade with its zone and new level, each resource sold in whole units, and each
// opening of an unlock pad, but not its silent reveal at the next start.
#include "game/progression/QuestManager.h"

#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourceObjectHolder.h"
#include "game/economy/SellElement.h"
#include "game/economy/SellPanel.h"
#include "game/field/FarmManager.h"
#include "game/production/MachineBehaviour.h"
#include "game/production/Unlocker.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

using game::QuestType;

class QuestHooks : public testing_support::GameFixture {
protected:
  void SetUp() override { Launch(); }
  // Looks the manager up at each call, so a count asked for after a restart comes from the new
  // run's manager.
  const game::QuestManager::Tally& Heard(QuestType type) {
    return game::QuestManager::Instance(Services())->Heard(type);
  }
  game::ResourceManager& W() { return *game::ResourceManager::Instance(Services()); }
  // Finds a component in the active scene by its content name. A machine keeps that name in
  // Def.MachineID and the other types in ID; if constexpr compiles only the branch that fits T,
  // which need not have the other member. An unknown name records a failure and then throws,
  // because a reference has no empty value to return.
  template <typename T>
  T& Named(const std::string& id) {
    for (T* each : host->Engine().Scenes().ActiveScene()->FindObjectsOfType<T>())
      if constexpr (std::is_same_v<T, game::MachineBehaviour>) {
        if (each->Def.MachineID == id) return *each;
      } else if (each->ID == id) {
        return *each;
      }
    ADD_FAILURE() << "no " << id;
    throw std::runtime_error(id);
  }
  // Gives exactly the coins the pad still asks for, then fills it until it opens. The limit of 50
  // calls ends the loop for a pad that stays shut, and the caller's expectations then fail instead
  // of the test hanging.
  void Pay(const std::string& padID) {
    auto& pad = Named<game::Unlocker>(padID);
    W().AddResource("Coin", pad.RemainingAmount(), false);
    for (int i = 0; i < 50 && !pad.IsUnlocked(); ++i) pad.Fill();
  }
};

TEST_F(QuestHooks, AMachineReportsEveryUnitItMakesLiveCaughtUpAndSkipped) {
  OpenEveryUnlockPad();
  Value("frames 1");
  auto& mill = Named<game::MachineBehaviour>("Flour");
  auto& store = Services().Store();
  // Through the stamp text and back, so that the start time below is worked out from a value with
  // the precision the store's text keeps.
  const auto now = engine::ParseStamp(engine::FormatStamp(Services().Clock().Now())).value();
  // Three intervals passed while closed, with five batches waiting.
  store.SetFloat("Flour_CurrentInputAmount", 10.0f);
  // 180 s at 60 s a batch gives the three caught-up units. Ten input for five batches is two a
  // batch, so four are left: one batch for the live step and one for the skip.
  store.SetString("Flour_ConvertStartTime", engine::FormatStamp(now.AddSeconds(-180)));
  mill.CheckOfflineConverts(false);
  EXPECT_EQ(Heard(QuestType::Produce).Calls, 3);
  Value("clock +60");
  Value("frames 1");
  EXPECT_EQ(Heard(QuestType::Produce).Calls, 4) << "a live batch";
  mill.SkipRWComplete();
  const auto& produced = Heard(QuestType::Produce);
  EXPECT_EQ(produced.Calls, 5) << "the last batch, skipped";
  EXPECT_EQ(produced.Total, 5);
  EXPECT_EQ(produced.LastSubject, "Flour");
  EXPECT_EQ(produced.LastAmount, 1);
  // The output holder agrees with the reports: 3 caught up + 1 live + 1 skipped = 5.
  EXPECT_EQ(mill.OutputResourceHolder->resourceData.amount, 5);
}

TEST_F(QuestHooks, UpgradesReportTheZoneAndItsNewLevel) {
  OpenEveryUnlockPad();
  Value("frames 1");
  Named<game::MachineBehaviour>("Chicken").UpgradeMachine();
  EXPECT_EQ(Heard(QuestType::Upgrade).LastSubject, "Chicken");
  EXPECT_EQ(Heard(QuestType::Upgrade).LastAmount, 1);
  Find<game::FarmManager>()->UpgradeFarm();
  EXPECT_EQ(Heard(QuestType::Upgrade).Calls, 2);
  EXPECT_EQ(Heard(QuestType::Upgrade).LastSubject, Find<game::FarmManager>()->Def.FarmID);
  // Levels count per zone: this is the second upgrade reported, yet the farm's first, so the level
  // is 1 and not 2.
  EXPECT_EQ(Heard(QuestType::Upgrade).LastAmount, 1);
}

TEST_F(QuestHooks, ASaleReportsEachResourceSoldInWholeUnits) {
  Value("frames 2");
  W().AddResource("Wheat", 10, false);
  W().AddResource("Flour", 4, false);
  auto& panel = *game::SellPanel::Instance(Services());
  panel.ShowSellPanel();
  for (auto& row : panel.SpawnedElements)
    if (row->_Resource->ID == "Wheat") row->SetSelected(6.0f);
  panel.SellResources();
  EXPECT_EQ(Heard(QuestType::Sell).Calls, 1) << "only the rows with something selected";
  EXPECT_EQ(Heard(QuestType::Sell).LastSubject, "Wheat");
  EXPECT_EQ(Heard(QuestType::Sell).LastAmount, 6);
  panel.ShowSellPanel();
  panel.SellAllResources();
  // The first sale left 4 wheat and 4 flour. Selling all of it adds one report for each resource,
  // so the calls go from 1 to 3 and the total from 6 to 14.
  EXPECT_EQ(Heard(QuestType::Sell).Calls, 3);
  EXPECT_EQ(Heard(QuestType::Sell).Total, 6 + 4 + 4);
}

TEST_F(QuestHooks, AnUnlockPadReportsWhatItOpensOnceAndNotItsRevealAtTheNextStart) {
  const struct {
    const char* pad;
    const char* zone;
  } cases[] = {{"FlourUnlock", "Flour"}, {"GrapeUnlock", "Grape"}};
  // The tally carries over from pad to pad, so the expected count runs on too: 1 after the first,
  // 2 after the second. A pad that reported at each Fill instead of once on opening could
  // overshoot it.
  int calls = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pad);
    Pay(c.pad);
    EXPECT_EQ(Heard(QuestType::Unlock).Calls, ++calls);
    EXPECT_EQ(Heard(QuestType::Unlock).LastSubject, c.zone);
  }
  ASSERT_TRUE(Run("restart").value("ok", false));
  // Checked before the count: the zero below means a silent reveal only if the pad did come back
  // open.
  EXPECT_TRUE(Named<game::Unlocker>("FlourUnlock").IsUnlocked());
  EXPECT_EQ(Heard(QuestType::Unlock).Calls, 0);
}

} // namespace
