/*
 * Runs the launched game and checks how the game manager moves the player between levels of
 * experience, between base and field, and through the first start. Tests call the manager
 * directly, let frames or seconds pass with console commands, then read the effects on the
 * managers around it: camera, UI, sound, quests and sent events. Going to a field takes two steps
 * in order, setting CurrentFarm and then calling GoToFarm, and much of the result appears after a
 * wait because the entry runs over time.
 */
#include "game/core/EX_GameManager.h"

#include "engine/log/Log.h"
#include "engine/time/FrameTime.h"
#include "game/core/CameraManager.h"
#include "game/core/EX_LevelManager.h"
#include "game/core/StageManager.h"
#include "game/economy/ResourceManager.h"
#include "game/field/CarController.h"
#include "game/field/FarmController.h"
#include "game/field/FarmManager.h"
#include "game/presentation/EX_UIManager.h"
#include "game/presentation/MusicController.h"
#include "game/presentation/SoundManager.h"
#include "game/progression/PlayerController.h"
#include "game/progression/QuestManager.h"
#include "game/services/EventManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

namespace {

// Gm() asks the services for the manager at each call, so it also finds the right one after a
// restart. Farm(i) uses at(), which throws on a farm that does not exist.
class GameManagerTest : public testing_support::GameFixture {
protected:
  void SetUp() override { Launch(); }
  game::EX_GameManager& Gm() { return *game::EX_GameManager::Instance(Services()); }
  game::FarmManager& Farm(size_t i) { return *Gm().Farms.at(i); }
};

TEST_F(GameManagerTest, ExperienceLevelsUpAtTheRequirementAndCarriesTheSurplus) {
  auto& gm = Gm();
  // A short table of known numbers: 5 to leave level 0, 8 to leave level 1, 11 for level 2.
  gm.Experience.LevelXPReqlist = {5, 8, 11};
  game::Resource* raised = nullptr;
  auto token = gm.OnLevelUp.Subscribe([&](game::Resource* r) { raised = r; });

  gm.AddPlayerXP(4);
  EXPECT_EQ(gm.PlayerLevel(), 0);
  gm.AddPlayerXP(1);
  EXPECT_EQ(gm.PlayerLevel(), 1);
  EXPECT_EQ(gm.CurrentXP(), 0);
  ASSERT_NE(raised, nullptr);
  EXPECT_EQ(raised->ID, "Coin");
  EXPECT_EQ(game::SoundManager::Instance(Services())->PlayedCount(game::SoundEnum::LevelUp), 1);
  // Levels count from 0 inside and from 1 outside, so reaching PlayerLevel 1 is sent as level_up:2
  // and shown as "Level 2".
  EXPECT_EQ(game::EventManager::SentEvents(Services()).back(), "level_up:2:null:null:null");
  EXPECT_EQ(game::EX_UIManager::Instance(Services())->LevelText, "Level 2");
  EXPECT_EQ(game::EX_UIManager::Instance(Services())->XPText, "0/8");

  // 30 points at level 1 pay the 8 required and leave 22. That is more than the next 11, yet it
  // stays as surplus until another call.
  gm.AddPlayerXP(30); // at most one level per call
  EXPECT_EQ(gm.PlayerLevel(), 2);
  EXPECT_EQ(gm.CurrentXP(), 22);
}

TEST_F(GameManagerTest, TheTopLevelOfTheTableIsTheLastAndNothingReadsBeyondIt) {
  auto& gm = Gm();
  gm.Experience.LevelXPReqlist = {5, 8, 11};
  gm.SetPlayerLevel(2);
  // Level 2 is the last index of a three-entry table, so the points pile up without being spent,
  // and a direct LevelUpPlayer changes nothing either.
  gm.AddPlayerXP(100);
  EXPECT_EQ(gm.PlayerLevel(), 2);
  EXPECT_EQ(gm.CurrentXP(), 100);
  gm.LevelUpPlayer();
  EXPECT_EQ(gm.PlayerLevel(), 2);
  gm.SetPlayerLevel(9); // a stored level from a longer table
  // Level 9 lies past the table, so the requirement comes from its last entry, 11.
  EXPECT_EQ(gm.CurrentReqXP(), 11);
}

TEST_F(GameManagerTest, AKeyPressOfPLevelsUpOnceEvenWithoutTheExperience) {
  Value("key P down");
  Value("frames 3");
  EXPECT_EQ(Gm().PlayerLevel(), 1);
  // The level is granted on credit: starting from 0 points, the first requirement is still
  // subtracted and the balance goes negative.
  EXPECT_EQ(Gm().CurrentXP(), -Gm().Experience.LevelXPReqlist[0]);
}

// Follows the entry in three stages. Input, the base flag, the attempt counter and the event
// change within the call; after half a second the areas, camera and car have been swapped behind
// the loading screen; after another half second the screen is gone and input is back.
TEST_F(GameManagerTest, EnteringAFieldRunsEveryStepAndHandsInputBackAtTheEnd) {
  auto& gm = Gm();
  auto* events = game::EventManager::Instance(Services());
  // GoToFarm takes no argument; this field tells it which farm to enter.
  gm.CurrentFarm = &Farm(0);
  gm.GoToFarm();
  EXPECT_FALSE(events->IsEventSystemEnabled());
  EXPECT_FALSE(gm.isInBase);
  EXPECT_EQ(game::StageManager::FarmAttempt(Services()), 1);
  EXPECT_EQ(game::EventManager::SentEvents(Services()).back(), "farm_enter:Wheat:1:null:null");
  EXPECT_FALSE(game::QuestManager::Instance(Services())->QuestPanel->Parent()->ActiveSelf());

  Value("wait 0.5");
  EXPECT_FALSE(gm.BaseArea->ActiveSelf());
  EXPECT_TRUE(gm.FarmArea->ActiveSelf());
  auto* cameras = game::CameraManager::Instance(Services());
  EXPECT_EQ(cameras->_Camera.Get(), &cameras->FarmCamera->Object());
  EXPECT_TRUE(cameras->FarmCamera->Object().ActiveSelf());
  EXPECT_FALSE(cameras->BaseCamera->Object().ActiveSelf());
  EXPECT_EQ(cameras->target.Get(), &gm._CarController->Object());
  EXPECT_TRUE(Farm(0).CropResource->StartFromFieldEnter);
  EXPECT_TRUE(Farm(0).SaveOnQuit);
  EXPECT_TRUE(gm.FirstFarmEnter());
  EXPECT_EQ(Value("get FieldTutorial int"), 1);
  EXPECT_TRUE(gm.FieldTutorialMove->ActiveSelf());
  const int capacity = static_cast<int>(gm._CarController->GetMaxCapacity());
  // A zero capacity would let the "0/N" text below match without showing anything useful.
  EXPECT_GT(capacity, 0);
  EXPECT_EQ(game::EX_UIManager::Instance(Services())->FarmCountText->text, "0/" + std::to_string(capacity));
  EXPECT_TRUE(Farm(0).CurrentFarmController()->Object().ActiveSelf());
  // A farm has one field per level, and the field of the next level stays hidden while the current
  // one is shown.
  EXPECT_FALSE(Farm(0).Farms[1]->Object().ActiveSelf());
  EXPECT_FALSE(events->IsEventSystemEnabled()) << "input stays off until the loading screen is gone";

  Value("wait 0.5");
  EXPECT_TRUE(events->IsEventSystemEnabled());
  EXPECT_FALSE(game::EX_UIManager::Instance(Services())->LoadingScreen->ActiveSelf());
}

TEST_F(GameManagerTest, TheFieldEntryWaitsInRealTimeWhateverTheTimeScale) {
  auto& gm = Gm();
  auto* events = game::EventManager::Instance(Services());
  gm.CurrentFarm = &Farm(0);
  gm.GoToFarm();
  Services().Time().TimeScale = 0.25; // a slowed game would stretch a game-time wait to 2 s
  // At 60 frames a second this is 1.1 s of real time but under 0.3 s of game time, so a wait
  // counted in game time would still be holding input here.
  Value("frames 66");
  EXPECT_TRUE(events->IsEventSystemEnabled()) << "the loading screens and the wait take 1 s of real time";
  EXPECT_FALSE(game::EX_UIManager::Instance(Services())->LoadingScreen->ActiveSelf());
}

TEST_F(GameManagerTest, LevelArithmeticHoldsAtTheEndsOfTheStoredExperience) {
  auto& gm = Gm();
  gm.Experience.LevelXPReqlist = {5, 8, 11};
  gm.SetCurrentXP(INT32_MAX);
  // Adding 10 to INT32_MAX would overflow. The sum is held at INT32_MAX before the requirement of
  // 5 is taken off.
  gm.AddPlayerXP(10);
  EXPECT_EQ(gm.PlayerLevel(), 1);
  EXPECT_EQ(gm.CurrentXP(), INT32_MAX - 5) << "held at the top, then one requirement taken";
  gm.AddPlayerXP(INT32_MAX);
  EXPECT_EQ(gm.PlayerLevel(), 2);

  gm.SetPlayerLevel(0);
  gm.SetCurrentXP(INT32_MIN);
  // The floor is the sum of the table negated: -(5 + 8 + 11) = -24.
  EXPECT_EQ(gm.CurrentXP(), -24) << "no deeper in debt than the whole table";
  gm.AddPlayerXP(INT32_MIN);
  EXPECT_EQ(gm.CurrentXP(), -24);
  // Taking 5 from -24 would give -29; the balance stays on the floor while the level still rises.
  gm.LevelUpPlayer();
  EXPECT_EQ(gm.PlayerLevel(), 1);
  EXPECT_EQ(gm.CurrentXP(), -24);
  EXPECT_EQ(game::EX_UIManager::Instance(Services())->LevelText, "Level 2");
}

TEST_F(GameManagerTest, YieldFactorIsTheSquareOfTheWidthRatioToTheFarmsFirstField) {
  auto& farm = Farm(0);
  // Field 0 is the reference and level 2 selects field 2, so the factor is (30 / 10) squared, 9.
  // The widths are set before the entry so that it works with them.
  farm.Farms[0]->Def.Width = 10.0f;
  farm.Farms[2]->Def.Width = 30.0f;
  farm.SetFarmLevel(2);
  Gm().CurrentFarm = &farm;
  Gm().GoToFarm();
  Value("wait 1");
  EXPECT_FLOAT_EQ(Gm().FarmCollectMultiplier, 9.0f);
}

TEST_F(GameManagerTest, ReturningFromAFieldPlacesThePlayerAtThatFarmsSpawnPoint) {
  Gm().CurrentFarm = &Farm(1);
  Gm().GoToFarm();
  Value("wait 1");
  // Leaving freezes the car and shows the level-end panel; the return to base waits for its
  // continue button.
  Gm().LeaveGame();
  EXPECT_FALSE(Gm()._CarController->_canMove);
  EXPECT_EQ(game::EX_UIManager::Instance(Services())->LevelEndKind, 2);
  game::EX_UIManager::Instance(Services())->LE_ContinueBtn();
  Value("frames 2");

  auto* player = Find<game::PlayerController>();
  EXPECT_EQ(player->Object().Position(), Gm().Farms[1]->SpawnPos->Position());
  EXPECT_FALSE(Gm().Farms[1]->CropResource->StartFromFieldEnter) << "read once and cleared";
  EXPECT_TRUE(Gm().isInBase);

  // A cold start leaves the player where the scene puts it.
  Value("restart");
  // The player and the manager are looked up again because the restart builds the scene anew. The
  // position differing from the spawn point shows that no trace of the field visit is carried
  // over.
  EXPECT_NE(Find<game::PlayerController>()->Object().Position(), Gm().Farms[1]->SpawnPos->Position());
}

TEST_F(GameManagerTest, StageCountersAndTheLevelList) {
  // Stepping back from stage 0 stays at 0; two steps forward and one back then leave 1, which the
  // load at the end of this test relies on.
  game::StageManager::PreviousStage(Services());
  EXPECT_EQ(game::StageManager::StageIndex(Services()), 0);
  game::StageManager::NextStage(Services());
  game::StageManager::NextStage(Services());
  game::StageManager::PreviousStage(Services());
  EXPECT_EQ(game::StageManager::StageIndex(Services()), 1);

  auto* levels = game::EX_LevelManager::Instance(Services());
  game::EX_Level first, second;
  levels->levels = {&first, &second};
  engine::LogCapture log;
  EXPECT_EQ(levels->LoadLevel(-1), nullptr);
  EXPECT_TRUE(log.Contains("Invalid Level Index"));
  EXPECT_EQ(levels->LoadLevel(1), &second);
  // Past the last level the list starts over at the first and logs it, while an index of -1 loads
  // nothing.
  EXPECT_EQ(levels->NextLevel(), &first);
  EXPECT_TRUE(log.Contains("End Of Level Count"));
  EXPECT_EQ(levels->CurrentLevel(), &first);
  // The overload without an index is a coroutine, so it has to be handed to the scheduler to run.
  host->Engine().Coroutines().Start(levels->LoadLevel()); // the stored stage index, 1
  EXPECT_EQ(levels->CurrentLevelIndex(), 1);
}

class CinematicStart : public testing_support::GameFixture {};

TEST_F(CinematicStart, WithoutSkipAFirstStartShowsTheCinematicAndWaitsForItsEnd) {
  auto settings = Settings();
  settings.SkipIntro = false;
  // A private copy of the content inside the test's data folder, so that replacing game.json
  // leaves the shared files alone.
  settings.ContentFolder = data.Path() / "content";
  std::filesystem::copy(ACREFIELD_CONTENT_DIR, settings.ContentFolder);
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // Launch reads it.
  std::ofstream(settings.ContentFolder / "game.json") << R"({"skipCinematic": false, "tutorialActive": 0})";
  Launch(settings);
  auto* gm = game::EX_GameManager::Instance(Services());
  EXPECT_TRUE(gm->CinematicFirst->ActiveSelf());
  EXPECT_TRUE(gm->CinematicFirstSkipBtn->ActiveSelf());
  // Music and quests both hold back until the cinematic has ended, and the first start is not
  // marked as completed before that.
  EXPECT_FALSE(game::MusicController::Instance(Services())->IsPlaying());
  EXPECT_FALSE(game::QuestManager::Instance(Services())->IsQuestsStarted());
  EXPECT_FALSE(gm->isFirstCinematicCompleted());
}

TEST_F(CinematicStart, WithSkipAFirstStartBeginsTheQuestsAndTheMusic) {
  Launch();
  auto* gm = game::EX_GameManager::Instance(Services());
  EXPECT_FALSE(gm->CinematicFirst->ActiveSelf());
  EXPECT_TRUE(game::MusicController::Instance(Services())->IsPlaying());
  EXPECT_TRUE(game::QuestManager::Instance(Services())->IsQuestsStarted());
  // Asks for the list of sent events at each call. After the restart the list begins anew, which
  // is why the count falls from 1 to 0 instead of staying at 1.
  const auto started = [this] {
    const auto& sent = game::EventManager::SentEvents(Services());
    return std::count(sent.begin(), sent.end(), "progression:start:1");
  };
  EXPECT_EQ(started(), 1);
  EXPECT_TRUE(gm->isFirstCinematicCompleted());
  Value("restart");
  EXPECT_EQ(started(), 0) << "started once, on the first start; a later start loads the quest";
}

} // namespace
