/*
 * Tests a farm's panel in the base and what it leads to: which harvester may enter, the countdown
 * of a bare field, growing it back by gems or by a video, upgrades, and when the field is written
 * to disk. The fixtures start the real game, and the tests drive it in two ways: through methods
 * of the farm itself, and through text commands given to Value and Run, such as taps, waits and
 * clock changes. Commands that wait also move the clock, so the expected countdowns allow for the
 * time spent walking up to a panel.
 */
#include "game/field/FarmManager.h"

#include "engine/haptics/RecordingHaptics.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "engine/ui/UiSystem.h"
#include "game/core/EX_GameManager.h"
#include "game/economy/ResourceManager.h"
#include "game/field/FarmController.h"
#include "game/field/VehicleChoice.h"
#include "game/presentation/EX_UIManager.h"
#include "game/presentation/SoundManager.h"
#include "game/services/RWManager.h"
#include "support/FarmVisitor.h"
#include "support/GameFixture.h"
#include "support/WatchedAdNetwork.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>
#include <optional>

namespace {

namespace fs = std::filesystem;

class FarmManagerTest : public testing_support::GameFixture {
protected:
  // A derived fixture that overrides this without calling it starts the game with no
  // HaveAHarvester step; the new-game tests rely on that.
  void SetUp() override {
    Launch();
    HaveAHarvester();
  }
  // Looked up on every call rather than kept, so a test that gives the restart command can go on
  // using Gm() and Farm() afterwards.
  game::EX_GameManager& Gm() { return *game::EX_GameManager::Instance(Services()); }
  game::FarmManager& Farm(size_t i = 0) { return *Gm().Farms.at(i); }
  // A null reference counts as not shown. Only the object's own flag is read, so this can be true
  // while the panel around it is down.
  bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->ActiveSelf(); }
  // The field of the farm's current level made bare, waiting `seconds` for its regrowth.
  void MakeBare(game::FarmManager& farm, double seconds) {
    game::FarmController& field = *farm.CurrentFarmController();
    field.SetCurrentGrassCount(0.0f);
    // The moment is stored as text in whole seconds, such as "2026-01-01 10:10:00", so a countdown
    // can read up to a second shorter than the wait asked for.
    field.SetResetTime(engine::FormatStamp(Services().Clock().Now().AddSeconds(seconds)));
    // Comes last, so that the panel is drawn from the count and the moment just set.
    farm.SetUI(1);
  }
  // The farmer at the farm's panel: its pop-up up.
  void StandAt(game::FarmManager& farm) {
    // Made on the first call and reused by later ones, so it belongs to the scene that was active
    // then.
    if (!visitor) visitor.emplace(*host->Engine().Scenes().ActiveScene());
    visitor->EnterAt(farm.Object().Position());
    Value("wait 0.3");
    // A failed ASSERT leaves only this helper; the calling test carries on after it.
    ASSERT_TRUE(farm.FarmUI->ActiveInHierarchy());
  }
  engine::SceneObject* PanelPart(const game::FarmManager& farm, const std::string& name) {
    return host->Engine().Scenes().FindPath("Farms/" + farm.Def.FarmID + "/FarmUI/" + name);
  }
  // The harvester in use, owned, as the garage leaves it.
  void SetCar(int car) {
    // Two states are written: the index in use, and ownership, which is kept under the car's name.
    // Neither write raises CarChanged, so a test that expects the panels to follow must invoke it.
    game::CurrentCarIndexState.Set(Services(), car);
    game::BoughtState().Set(Services(), host->Assets().Content.Vehicles.Cars.at(static_cast<size_t>(car)).CarName,
                            true);
  }
  // Each farm has its own folder, so removing this file's parent folder clears the farm's other
  // layers too.
  fs::path FieldFile(const game::FarmManager& farm) const {
    return data.Path() / "data" / farm.Def.FarmID / "_detail_layer_0.bytes";
  }

  // Optional because the visitor needs an active scene, and there is none until the game has been
  // launched.
  std::optional<testing_support::FarmVisitor> visitor;
};

// The small content's one farm, with three fields and the prices the upgrades walk.
class FarmUpgrades : public FarmManagerTest {
protected:
  void SetUp() override {
    testing_support::SmallContent content;
    auto& farm = content.Farm("Wheat");
    // Three fields allow two upgrades, costing 400 and 2000; the 8000 has no field behind it and
    // is not reached.
    farm["upgradeCosts"] = {400, 2000, 8000};
    // The resolutions differ so that a full field's count tells which field is current: 32 gives
    // 1024, 40 gives 1600 and 48 gives 2304.
    farm["fields"] = nlohmann::json::array({{{"width", 20}, {"detailResolution", 32}},
                                            {{"width", 24}, {"detailResolution", 40}},
                                            {{"width", 28}, {"detailResolution", 48}}});
    UseContent(content);
    Launch();
  }
};

TEST_F(FarmUpgrades, AStoredLevelBeyondTheLastFieldUsesTheLastAndOffersNoUpgrade) {
  // Fields are indexed from 0, so a stored 7 falls back to index 2, and the label, counting from
  // 1, reads "LEVEL 3". The restart makes the start-up code read the stored level.
  Farm().SetFarmLevel(7);
  Value("restart");
  EXPECT_EQ(Farm().CurrentFarmController(), Farm().Farms.back());
  EXPECT_EQ(Farm().FarmLevelText->text, "LEVEL 3");
  EXPECT_FALSE(Farm().canUpgrade);
}

// The cars of content: 0 is level 0, 3 level 1, 6 level 2. Wheat needs 0, Lavender 1, Sunflower 2.
TEST_F(FarmManagerTest, EachPanelShowsTheRequirementAloneWhileTheHarvesterIsBelowItAndRefreshesOnCarChanged) {
  struct Case {
    int car;
    bool enterable[3];
  };
  // The last case goes back to car 0, to show that panels close again as well as open.
  const Case cases[] = {{0, {true, false, false}}, {3, {true, true, false}}, {6, {true, true, true}}, {0, {true, false, false}}};
  for (const Case& c : cases) {
    SetCar(c.car);
    Gm().CarChanged.Invoke(c.car);
    for (size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE("car " + std::to_string(c.car) + ", farm " + Farm(i).Def.FarmID);
      EXPECT_EQ(Shown(Farm(i).ReqCarUI), !c.enterable[i]);
      EXPECT_EQ(PanelPart(Farm(i), "PlayButton")->ActiveSelf(), c.enterable[i]);
      EXPECT_EQ(PanelPart(Farm(i), "Body")->ActiveSelf(), c.enterable[i]);
    }
  }
}

// A new game, before the first harvester is taken: every panel says one is needed and sends the
// player to the garage, and no field can be entered.
class NewGameFarmPanels : public FarmManagerTest {
protected:
  void SetUp() override { Launch(); }
};

TEST_F(NewGameFarmPanels, EachAsksForAHarvesterAndItsButtonOpensTheGarage) {
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(Farm(i).Def.FarmID);
    EXPECT_TRUE(Shown(Farm(i).ReqCarUI));
    // The label counts levels from 1 while content counts from 0: Lavender, which requires 1,
    // reads "LEVEL 2". The farm that requires 0 names no level.
    EXPECT_EQ(Farm(i).ReqCarText->text, i == 0 ? "NEEDS A" : "NEEDS A LEVEL " + std::to_string(i + 1));
    EXPECT_FALSE(PanelPart(Farm(i), "PlayButton")->ActiveSelf());
  }
  // Called directly, since the button is hidden: the method itself has to refuse. The wait gives a
  // wrongly started entry time to show.
  Farm(0).GoToFarm();
  Value("wait 1");
  EXPECT_TRUE(Gm().isInBase);

  StandAt(Farm(0));
  Value("tap Farms/Wheat/FarmUI/ReqCarUI/GarageButton");
  EXPECT_EQ(Value("visible Canvas/GaragePage/CarShop/BuyButton"), true);
  EXPECT_EQ(Value("text Canvas/GaragePage/CarShop/BuyButton/Cost/Text"), "FREE");
}

TEST_F(FarmManagerTest, GoToFarmDoesNothingBelowTheRequiredLevelOrWhileTheFieldWaits) {
  SetCar(0);
  Farm(1).GoToFarm();
  Value("wait 1");
  EXPECT_TRUE(Gm().isInBase);
  EXPECT_EQ(Gm().CurrentFarm, nullptr);

  MakeBare(Farm(0), 600);
  Farm(0).GoToFarm();
  Value("wait 1");
  EXPECT_TRUE(Gm().isInBase);

  // Ends the wait and changes nothing else, so the entry that follows proves that the wait alone
  // had blocked the same call.
  Farm(0).ResetFarm();
  Farm(0).GoToFarm();
  Value("wait 1");
  EXPECT_FALSE(Gm().isInBase);
  EXPECT_EQ(Gm().CurrentFarm, &Farm(0));
}

TEST_F(FarmManagerTest, ThePlayButtonEntersOnlyWithAGoodEnoughHarvester) {
  SetCar(0);
  struct Case {
    size_t farm;
    bool enters;
  };
  // The refused farm comes first, because a successful entry leaves the base and its panels.
  for (const Case c : {Case{1, false}, Case{0, true}}) {
    SCOPED_TRACE(Farm(c.farm).Def.FarmID);
    StandAt(Farm(c.farm));
    // With too low a harvester the button is hidden, so the tap command itself answers that it
    // failed.
    const auto answer = Run("tap Farms/" + Farm(c.farm).Def.FarmID + "/FarmUI/PlayButton");
    EXPECT_EQ(answer.value("ok", false), c.enters) << answer.dump();
    Value("wait 1");
    EXPECT_EQ(Gm().isInBase, !c.enters);
  }
}

TEST_F(FarmManagerTest, AFingerOnThePanelsPlayButtonInTheWorldEntersTheField) {
  auto& farm = Farm(0);
  // The farmer walks to the panel, and the base camera follows.
  const auto walk = Run("walkto Farms/" + farm.Def.FarmID);
  ASSERT_TRUE(walk.value("ok", false)) << walk.dump();
  Value("wait 1");
  ASSERT_TRUE(farm.FarmUI->ActiveInHierarchy());
  auto& ui = Services().Ui();
  // The layout is brought up to date before the button's place on the screen is read from it.
  ui.Refresh();
  const auto at = ui.ScreenCenter(*PanelPart(farm, "PlayButton")->GetComponent<engine::RectTransform>());
  ASSERT_TRUE(at.has_value());
  // The pointer command takes raw screen coordinates, so a centre off the screen would press
  // nothing and the failure below would mislead.
  ASSERT_TRUE(glm::all(glm::greaterThan(*at, glm::vec2(0.0f))) && glm::all(glm::lessThan(*at, ui.ScreenSize())));
  Value("pointer down " + std::to_string(at->x) + " " + std::to_string(at->y));
  // Keeps the press and the release in separate frames, as with a real finger.
  Value("frames 1");
  Value("pointer up");
  Value("wait 1");
  EXPECT_FALSE(Gm().isInBase);
  EXPECT_EQ(Gm().CurrentFarm, &farm);
}

TEST_F(FarmManagerTest, TheCountdownRunsWhileThePanelIsUpAndGrowsTheFieldBackWhenItEnds) {
  auto& farm = Farm(0);
  MakeBare(farm, 90);
  EXPECT_TRUE(Shown(farm.ResetRWButton));
  EXPECT_FALSE(Shown(farm.FarmPercentImageParent));

  // Away from the panel the moment passes unseen: the field waits for the next start-up.
  Value("clock +100");
  Value("frames 2");
  EXPECT_TRUE(farm.CurrentFarmController()->IsResetting());

  // The first moment has already passed by now, so the field needs a new one for the countdown to
  // be watched from its start.
  MakeBare(farm, 90);
  StandAt(farm);
  // Within the second or so the farmer took to get there.
  EXPECT_TRUE(farm.FarmResetTimeText->text == "00:01:29" || farm.FarmResetTimeText->text == "00:01:28")
      << farm.FarmResetTimeText->text;
  // From 00:01:29, 89 s more leave less than a second, which is cut down to 00:00:00; one further
  // second carries the clock past the end.
  Value("clock +89");
  Value("frames 1");
  EXPECT_EQ(farm.FarmResetTimeText->text, "00:00:00");
  Value("clock +1");
  Value("frames 1");
  game::FarmController& field = *farm.CurrentFarmController();
  EXPECT_FALSE(field.IsResetting());
  EXPECT_EQ(field.CurrentGrassCount(), field.TotalGrassCount());
  EXPECT_FALSE(Shown(farm.ResetRWButton));
  EXPECT_TRUE(Shown(farm.FarmPercentImageParent));
  EXPECT_FLOAT_EQ(farm.FarmPercentImage->FillAmount, 1.0f);
}

// The clock set back a day, 5 s before a bare field's 10 minutes end: the field's moment is stored as
// 10 minutes from the set-back moment, panel up or not, and the field grows back then, not sooner.
TEST_F(FarmManagerTest, AClockSetBackADayLeavesABareFieldAtMostItsRegrowthAway) {
  auto& farm = Farm(0);
  ASSERT_EQ(farm.Def.CropResetMin, 10.0f);
  game::FarmController& field = *farm.CurrentFarmController();
  Value("clock set \"2026-01-02 10:00:00\"");
  MakeBare(farm, 5);
  // The stored moment, 2026-01-02 10:00:05, is now a day and 5 s away. That is longer than the
  // field's 10 minutes, so the wait is cut to 10 minutes from now, 10:10:00.
  Value("clock set \"2026-01-01 10:00:00\"");
  EXPECT_EQ(farm.CountdownText(), "00:10:00") << "read by the rule before any frame";
  Value("frames 1");
  EXPECT_EQ(field.ResetTime(), "2026-01-01 10:10:00");
  StandAt(farm);
  // StandAt waits 0.3 s, and the part second is dropped, so 10 minutes already read as 00:09:59.
  EXPECT_EQ(farm.FarmResetTimeText->text, "00:09:59");
  Value("clock set \"2026-01-01 10:09:59\"");
  Value("frames 1");
  EXPECT_TRUE(field.IsResetting()) << "not early";
  EXPECT_EQ(farm.FarmResetTimeText->text, "00:00:00");
  Value("clock +1");
  Value("frames 1");
  EXPECT_FALSE(field.IsResetting()) << "within its own length";
  EXPECT_EQ(field.CurrentGrassCount(), field.TotalGrassCount());
}

// A regrowth of 24 h 10 min: the panel and the state count the days.
class LongRegrowth : public FarmManagerTest {
protected:
  void SetUp() override {
    testing_support::SmallContent content;
    // 1450 minutes, or 87000 s. The wait set in the test is 86997 s, just inside that length, so
    // it is not cut short.
    content.Farm("Wheat")["cropResetMin"] = 24 * 60 + 10;
    UseContent(content);
    Launch();
  }
};

TEST_F(LongRegrowth, TheCountdownShowsTheDays) {
  auto& farm = Farm(0);
  Value("clock set \"2026-01-01 10:00:00\"");
  MakeBare(farm, 86400 + 9 * 60 + 57);
  EXPECT_EQ(farm.CountdownText(), "1d 00:09:57");
  StandAt(farm);
  EXPECT_EQ(farm.FarmResetTimeText->text, "1d 00:09:56");
  EXPECT_EQ(Run("state")["state"]["farmPanels"][0]["countdown"], "1d 00:09:56");
  // Takes off exactly one day: the day part disappears from the text and the rest stays as it was.
  Value("clock +86400");
  Value("frames 1");
  EXPECT_EQ(farm.FarmResetTimeText->text, "00:09:56");
}

TEST_F(FarmManagerTest, TheGemButtonTakesAPressFromTwentyFiveGemsWhichGrowTheFieldBack) {
  auto& farm = Farm(0);
  auto* wallet = game::ResourceManager::Instance(Services());
  game::Resource& gems = *wallet->GetResource("Gem");
  struct Case {
    float gems;
    bool enabled;
  };
  for (const Case c : {Case{24.0f, false}, Case{25.0f, true}}) {
    SCOPED_TRACE(c.gems);
    // Spends down to the wanted count. On the second pass 24 - 25 makes the amount -1, which adds
    // the missing gem.
    wallet->SpendResource("Gem", gems.Count - c.gems);
    MakeBare(farm, 600);
    StandAt(farm);
    Value("tap Farms/Wheat/FarmUI/ResetRWButton");
    Value("wait 0.2");
    EXPECT_TRUE(Value("visible Canvas/FarmResetPopup"));
    EXPECT_EQ(Value("interactable Canvas/FarmResetPopup/Content/GemButton"), c.enabled);
    if (!c.enabled) {
      // The pop-up has to be closed before the next pass walks up to the panel and opens it again.
      Value("tap Canvas/FarmResetPopup/Content/CloseButton");
      continue;
    }
    Value("tap Canvas/FarmResetPopup/Content/GemButton");
    Value("wait 0.2");
    EXPECT_FLOAT_EQ(gems.Count, 0.0f);
    EXPECT_FALSE(farm.CurrentFarmController()->IsResetting());
    EXPECT_EQ(farm.CurrentFarmController()->CurrentGrassCount(), farm.CurrentFarmController()->TotalGrassCount());
    EXPECT_FALSE(Value("visible Canvas/FarmResetPopup"));
  }
}

TEST_F(FarmManagerTest, TheVideoButtonAsksTheRouterAndAWatchedVideoGrowsTheFarmBack) {
  auto& farm = Farm(0);
  MakeBare(farm, 600);
  farm.ResetFarmRW();
  Value("wait 0.2");
  auto* router = game::RWManager::Instance(Services());
  Value("tap Canvas/FarmResetPopup/Content/VideoButton");
  // With no network set, the request is only counted: the field goes on waiting and the pop-up
  // stays up for the second tap.
  EXPECT_EQ(router->NotReadyCount(), 1);
  EXPECT_TRUE(farm.CurrentFarmController()->IsResetting());
  WatchedAdNetwork network;
  // The router is given only an address, so the network must outlive the tap below.
  router->Network = &network;
  Value("tap Canvas/FarmResetPopup/Content/VideoButton");
  Value("wait 0.2");
  EXPECT_EQ(network.Played, std::vector{game::RWManager::Buttons::ResetFarmRW});
  EXPECT_EQ(router->NotReadyCount(), 1);
  EXPECT_FALSE(farm.CurrentFarmController()->IsResetting());
  EXPECT_FALSE(Value("visible Canvas/FarmResetPopup"));
}

TEST_F(FarmUpgrades, UpgradesWalkTheCostsAndEachGivesAFullFieldWithNoTimer) {
  auto& farm = Farm(0);
  const auto* haptics = Services().Haptics().Recording();
  // Impacts may have been played before this point, so the test compares the difference and not
  // the total.
  const size_t hapticsBefore = haptics->PlayedCount(engine::HapticPreset::RigidImpact);
  const float costs[] = {400, 2000};
  for (int level = 0; level < 2; ++level) {
    SCOPED_TRACE(level);
    EXPECT_FLOAT_EQ(farm.GetCurrentUpgradeCost(), costs[static_cast<size_t>(level)]);
    // The field being left is made bare and given a timer, so a full field without one can only
    // come from the upgrade.
    MakeBare(farm, 600);
    farm.UpgradeFarm();
    EXPECT_EQ(farm.FarmLevel(), level + 1);
    EXPECT_FALSE(farm.canUpgrade);
    game::FarmController& field = *farm.CurrentFarmController();
    EXPECT_EQ(&field, farm.Farms[static_cast<size_t>(level + 1)]);
    EXPECT_FALSE(field.IsResetting());
    const float n = static_cast<float>(field.Def.detailResolution);
    EXPECT_EQ(field.CurrentGrassCount(), n * n);
    EXPECT_EQ(farm.FarmLevelText->text, "LEVEL " + std::to_string(level + 2));
    // canUpgrade drops at the upgrade and is back within 1.1 s; the next pass needs it back.
    Value("wait 1.1");
    EXPECT_TRUE(farm.canUpgrade);
  }
  // canUpgrade was just seen to be true even at this level, so what holds the level at 2 is the
  // lack of a further field, not the flag.
  farm.UpgradeFarm(); // the last level: no further field, nothing asked
  EXPECT_EQ(farm.FarmLevel(), 2);
  EXPECT_EQ(game::SoundManager::Instance(Services())->PlayedCount(game::SoundEnum::Upgrade), 2);
  EXPECT_EQ(haptics->PlayedCount(engine::HapticPreset::RigidImpact) - hapticsBefore, 2u);
}

TEST_F(FarmManagerTest, LosingFocusWritesTheFieldOnlyDuringARun) {
  auto& farm = Farm(0);
  // Past the first start's writes, which go off the frame.
  Value("frames 1");
  // Writes still under way must finish before the folder is removed, or one could put the file
  // back and spoil the check.
  Services().Files().Wait();
  fs::remove_all(FieldFile(farm).parent_path());
  Value("focus lost");
  Value("focus gained");
  EXPECT_FALSE(fs::exists(FieldFile(farm))) << "in the base nothing is written";

  farm.GoToFarm();
  Value("wait 1");
  ASSERT_FALSE(Gm().isInBase);
  Value("focus lost");
  EXPECT_TRUE(fs::exists(FieldFile(farm)));
  // 8 bytes ahead of the cells, then 4 bytes for each of 128 x 128 cells: 65544 in all.
  EXPECT_EQ(fs::file_size(FieldFile(farm)), 8u + 4u * 128u * 128u);
}

TEST_F(FarmManagerTest, QuittingWritesTheFieldOnceItWasEnteredInThisLoad) {
  const fs::path stubble = FieldFile(Farm(0)).parent_path() / "_detail_layer_1.bytes";
  Farm(0).GoToFarm();
  Value("wait 1");
  ASSERT_TRUE(Farm(0).SaveOnQuit);
  const glm::vec3 corner(Farm(0).CurrentFarmController()->CellPoint(0));
  // A square 4 units on a side, set 1 unit in from the first cell's point so that it lies within
  // the field.
  const std::vector<glm::vec3> square{corner + glm::vec3(1, 0, 1), corner + glm::vec3(5, 0, 1), corner + glm::vec3(5, 0, 5),
                                      corner + glm::vec3(1, 0, 5)};
  ASSERT_FALSE(Farm(0).CurrentFarmController()->RemoveGrass(square).Cut.empty());
  // Removed after the cut, so whatever is found later was written by the restart.
  fs::remove_all(stubble.parent_path());
  Value("restart");
  // Only the quit can have written the cut cells: a fresh fill has no stubble.
  std::ifstream in(stubble, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  // The first 8 bytes are skipped because they are not cells; a nonzero byte after them is
  // stubble. If the file is missing, the text is empty and substr throws, which also fails the
  // test.
  EXPECT_NE(bytes.substr(8).find_first_not_of('\0'), std::string::npos);
  EXPECT_FALSE(Farm(0).CropResource->StartFromFieldEnter) << "the next start-up stands the farmer where the scene puts it";
}

} // namespace
