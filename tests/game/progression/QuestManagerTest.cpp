// The quest chain's rules on the small content's chain of nine: counting and its clamp, the
// quests that count while they wait, starting and loading, completion and what it pays (once,
// even when the game is killed in the middle of it), the panel, the guide line and the objects a
// quest hides and reveals.
#include "game/progression/QuestManager.h"

#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneManager.h"
#include "game/core/CameraManager.h"
#include "game/core/EX_GameManager.h"
#include "game/core/Farmer.h"
#include "game/economy/ResourceManager.h"
#include "game/presentation/EX_UIManager.h"
#include "game/presentation/SoundManager.h"
#include "game/services/EventManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The small chain's quests by index.
constexpr int BuyHarvester = 0, CollectWheat = 1, SellWheat = 2, CollectMoney = 3, UnlockMill = 4, Last = 8;

// Each test edits the content, starts the game at a chosen quest, reports progress to the quest
// manager, and lets time pass before reading counts, index and rewards. The waits follow the
// chain's timing: a completion moves the index at once, the next quest starts 0.9 s later, and a
// quest already full at its start completes 0.25 s after that.
class QuestChain : public testing_support::GameFixture {
protected:
  QuestChain() { content.UseQuestChain(); }

  // Gives the authored quest, not the running one, which At returns. Changes made here must
  // precede LaunchAt to reach the game.
  nlohmann::json& Quest(int index) { return content.File("quests.json")["quests"][index]; }
  std::string Id(int index) { return Quest(index)["id"].get<std::string>(); }
  // A game whose current quest is the one at index, with nothing counted yet, just loaded.
  void LaunchAt(int index) {
    // The index and count are stored first and the restart then loads them, so the quest comes up
    // as it would for a returning player. A failed ASSERT leaves only this function; the calling
    // test carries on.
    UseContent(content);
    Launch();
    Value("set CurrentQuestIndex int " + std::to_string(index));
    SetCount(index, 0);
    ASSERT_TRUE(Run("restart").value("ok", false));
  }
  game::QuestManager& Quests() { return *game::QuestManager::Instance(Services()); }
  game::Quest& At(int index) { return Quests().Quests[static_cast<size_t>(index)]; }
  int Count(int index) { return Quests().questCurrentCount(At(index)); }
  // Writes the count under its stored key, without going through AddQuestReq, so a test can plant
  // a value that no progress led to.
  void SetCount(int index, int count) { Value("set " + Id(index) + "Current int " + std::to_string(count)); }
  game::ResourceManager& Wallet() { return *game::ResourceManager::Instance(Services()); }
  game::Resource* R(const char* id) { return Wallet().GetResource(id); }
  float Gems() { return R("Gem")->Count; }
  int Stars() { return game::EX_UIManager::Instance(Services())->StarsInFlight(); }
  int XP() { return game::EX_GameManager::Instance(Services())->CurrentXP(); }
  // Every point gathered, across the levels reached.
  int TotalXP() {
    const auto& gm = *game::EX_GameManager::Instance(Services());
    int total = gm.CurrentXP();
    for (int level = 0; level < gm.PlayerLevel(); ++level)
      total += gm.Experience.LevelXPReqlist[static_cast<size_t>(level)];
    return total;
  }
  int Index() { return Quests().CurrentQuestIndex(); }
  nlohmann::json Report() { return Run("state")["state"]["quests"]; }

  testing_support::SmallContent content;
};

TEST_F(QuestChain, ACollectQuestFilledInTheFieldCompletesWhenTheBaseLoadsAndPaysThen) {
  LaunchAt(CollectWheat);
  const float gems = Gems();
  // Leaving the base holds completion back, so the quest can sit full with its count of 25 cut to
  // the required 20.
  game::EX_GameManager::Instance(Services())->isInBase = false;
  Quests().UpdateCollectQuest(R("Wheat"), 25);
  Value("wait 1");
  EXPECT_EQ(Count(CollectWheat), 20) << "stored, clamped";
  EXPECT_EQ(Index(), CollectWheat) << "no completion in the field";
  EXPECT_EQ(Gems(), gems);

  // The return reloads the base; the quest completes 0.125 s after it loaded.
  host->Engine().Scenes().LoadScene(1);
  // The first frame lets the load happen. After 0.1 s the 0.125 s delay is still running, and
  // after 0.15 s it is over, so the two index checks stand on either side of it.
  Value("frames 1");
  Value("wait 0.1");
  EXPECT_EQ(Index(), CollectWheat);
  Value("wait 0.05");
  EXPECT_EQ(Index(), CollectWheat + 1);
  EXPECT_EQ(Gems(), gems + 5.0f);
  EXPECT_EQ(Stars(), 2);
}

TEST_F(QuestChain, CountsAreClampedBetweenNoneAndTheRequiredCount) {
  Quest(CollectMoney)["count"] = 100;
  LaunchAt(CollectMoney);
  // 95 and 30 make 125, which must be stored as 100. Further down, 10 less 30 makes -20, which
  // must be stored as 0.
  SetCount(CollectMoney, 95);
  game::EX_GameManager::Instance(Services())->isInBase = false; // so the full count stays to be read
  Wallet().AddResource("Coin", 30, false);
  EXPECT_EQ(Value("get " + Id(CollectMoney) + "Current int"), 100);

  SetCount(CollectMoney, 10);
  Quests().AddQuestReq(At(CollectMoney), -30);
  EXPECT_EQ(Count(CollectMoney), 0);
}

// The pad paid while the quest before it runs.
TEST_F(QuestChain, AQuestCountsWhileItWaitsOnlyWithItsFlagAndKeepsThatCountWhenItStarts) {
  const struct {
    const char* name;
    bool flag;
    int countedWhileWaiting;
    bool doneSoonAfterStart;
  } cases[] = {{"with the flag", true, 1, true}, {"without", false, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Quest(UnlockMill)["updateWhenNotActive"] = c.flag;
    LaunchAt(CollectMoney);
    // LaunchAt clears only the count of the quest it starts at, so the waiting quest's count is
    // cleared here.
    SetCount(UnlockMill, 0);
    Quests().UpdateUnlockQuest("Mill");
    EXPECT_EQ(Count(UnlockMill), c.countedWhileWaiting);

    // The quest before it completes; the unlock quest starts 0.9 s later.
    Wallet().AddResource("Coin", 30, false);
    // The index moves with the completion itself, but the unlock quest has not started yet. Its
    // count is kept or cleared at that start, which is why the next check waits 0.95 s.
    EXPECT_EQ(Index(), UnlockMill);
    Value("wait 0.95");
    EXPECT_EQ(Count(UnlockMill), c.countedWhileWaiting) << "kept when it starts, or cleared";
    // This brings the total to 1.25 s, past the 0.9 s before the start and the 0.25 s after it.
    // Only the row that kept its count of 1 is full by then and moves on.
    Value("wait 0.3");
    EXPECT_EQ(Index() == UnlockMill + 1, c.doneSoonAfterStart) << "a full count completes 0.25 s after the start";
  }
}

TEST_F(QuestChain, AStartWithoutTheFlagClearsWhateverWasStored) {
  LaunchAt(SellWheat);
  // The 7 stands for progress left in the store from before. Selling 10 wheat completes the
  // current quest, and one second is enough for the next to start and wipe it.
  SetCount(CollectMoney, 7);
  Quests().UpdateSellQuest(R("Wheat"), 10);
  Value("wait 1");
  EXPECT_EQ(Index(), CollectMoney);
  EXPECT_EQ(Count(CollectMoney), 0);
}

TEST_F(QuestChain, AHarvesterCountsForTheCurrentBuyQuestUpToItsLevel) {
  const struct {
    int questLevel;
    bool counts;
  } cases[] = {{0, true}, {5, true}, {6, false}};
  // A harvester of level 5 is reported each time, so it satisfies a quest for level 0 or 5 but not
  // 6. The wagon's level 9 would be enough for every row, so only its kind can keep it out.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.questLevel);
    content.File("vehicles.json")["cars"][1]["level"] = 6;
    Quest(BuyHarvester)["level"] = c.questLevel;
    LaunchAt(BuyHarvester);
    SetCount(BuyHarvester, 0);
    Quests().UpdateBuyQuest(game::QuestBuyEnum::harvester, 5);
    EXPECT_EQ(Count(BuyHarvester), c.counts ? 1 : 0);
    Quests().UpdateBuyQuest(game::QuestBuyEnum::wagon, 9);
    EXPECT_EQ(Count(BuyHarvester), c.counts ? 1 : 0) << "a wagon is not a harvester";
  }
}

TEST_F(QuestChain, ACompletionFliesOneStarPerWholeUnitOfExperienceRoundedUp) {
  const struct {
    float experience;
    int stars;
  } cases[] = {{2.5f, 3}, {1.0f, 1}, {0.0f, 0}};
  // 2.5 gives three stars and so three points, half a point more than authored; nothing gives no
  // star at all. The wait of 1.1 s lets stars that take a second land before the total is read.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.experience);
    Quest(BuyHarvester)["experience"] = c.experience;
    LaunchAt(BuyHarvester);
    const int xp = TotalXP();
    Quests().UpdateBuyQuest(game::QuestBuyEnum::harvester, 0);
    EXPECT_EQ(Stars(), c.stars);
    Value("wait 1.1");
    EXPECT_EQ(TotalXP(), xp + c.stars) << "each star's point lands a second later";
  }
}

TEST_F(QuestChain, ARequiredCountOfNoneShowsTheTextAsWrittenAndCompletesAsItStarts) {
  Quest(CollectMoney)["count"] = 0;
  // The braces must come through untouched, because with no required count there are no numbers to
  // fill in.
  Quest(CollectMoney)["description"] = "Visit {0}/{1} friends";
  LaunchAt(SellWheat);
  EXPECT_EQ(Quests().GetQuestDesc(At(SellWheat)), "Sell 0/10 Wheat");
  Quests().UpdateSellQuest(R("Wheat"), 4);
  EXPECT_EQ(Value("text Canvas/BasePage/QuestPanelParent/QuestPanel/QuestDesc"), "Sell 4/10 Wheat");
  Quests().UpdateSellQuest(R("Wheat"), 6);
  // The sale's 4 and 6 completed the quest before, and 0.95 s later this one has started and shows
  // its text. With 0 of 0 it is full from the start, so 0.3 s more is enough to complete it.
  Value("wait 0.95");
  EXPECT_EQ(Value("text Canvas/BasePage/QuestPanelParent/QuestPanel/QuestDesc"), "Visit {0}/{1} friends");
  Value("wait 0.3");
  EXPECT_EQ(Index(), CollectMoney + 1);
}

TEST_F(QuestChain, AfterTheLastCompletionAFurtherCompletionDoesNothing) {
  LaunchAt(Last);
  const float gems = Gems();
  Quests().CompleteQuest();
  // The index is allowed one place past the last quest, which is how the end of the chain is told
  // apart from its last quest. CurrentQuest still returns the last one, so its callers get a valid
  // quest.
  EXPECT_EQ(Index(), Last + 1);
  EXPECT_TRUE(Quests().IsQuestsCompleted());
  EXPECT_EQ(Quests().CurrentQuest(), &At(Last)) << "the clamped current quest is the last";
  // Called with the chain already over, this must pay no gems, play no sound and leave the index
  // alone. The 10 gems and the single sound checked below belong to the first call.
  Quests().CompleteQuest();
  Value("wait 1.5");
  EXPECT_EQ(Index(), Last + 1);
  EXPECT_EQ(Gems(), gems + 10.0f) << "paid once";
  EXPECT_EQ(game::SoundManager::Instance(Services())->PlayedCount(game::SoundEnum::QuestComplete), 1);
  EXPECT_EQ(Value("visible Canvas/BasePage/QuestPanelParent/QuestPanel"), false) << "nothing left to show";
  EXPECT_EQ(Report()["allCompleted"], true);
}

// Killed at any moment of the completion's 0.9 s, or while its stars fly: the next start has the
// gems, the stars and the next quest exactly once. Killed before the frame of the completion
// could save anything, it has none of it and the quest is still to do.
TEST_F(QuestChain, AGameKilledDuringACompletionPaysItOnceOrNotAtAll) {
  const struct {
    int frames; // run between the completion and the kill
    bool saved;
  } cases[] = {{0, false}, {1, true}, {24, true}, {51, true}, {57, true}, {120, true}};
  // At 60 frames a second 0.9 s is 54 frames, so 51 and 57 fall just before and just after the
  // next quest's start. 120 frames are two seconds, by which time the stars have landed.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frames);
    LaunchAt(UnlockMill);
    const float gems = Gems();
    const int xp = TotalXP();
    Quests().UpdateUnlockQuest("Mill");
    if (c.frames > 0) Value("frames " + std::to_string(c.frames));
    ASSERT_TRUE(Run("crash").value("ok", false));
    Value("wait 1.2");
    // As 0 or 1 this scales every expectation: a saved completion means one count, 5 gems, 3
    // points and the next quest, an unsaved one means none of them. A mix of the two fails.
    const int next = c.saved ? 1 : 0;
    EXPECT_EQ(Index(), UnlockMill + next);
    EXPECT_EQ(Count(UnlockMill), next);
    EXPECT_EQ(Gems(), gems + 5.0f * next);
    EXPECT_EQ(TotalXP(), xp + 3 * next) << "the stars still in the air fly again after the start";
    EXPECT_EQ(Report()["id"], Id(UnlockMill + next));
    EXPECT_EQ(Report()["panelShown"], true);
    // An ordinary restart follows the crash, since a reward still marked as owed after being paid
    // would be paid again here.
    ASSERT_TRUE(Run("restart").value("ok", false));
    Value("wait 1.2");
    EXPECT_EQ(Gems(), gems + 5.0f * next);
    EXPECT_EQ(TotalXP(), xp + 3 * next) << "and never twice";
  }
}

TEST_F(QuestChain, ThePanelShowsTheQuestsIconTextProgressAndInfoButton) {
  LaunchAt(CollectWheat);
  const std::string panel = "Canvas/BasePage/QuestPanelParent/QuestPanel/";
  EXPECT_EQ(Quests().QuestIcon->Sprite, "icon:Collect");
  EXPECT_EQ(Value("text " + panel + "QuestDesc"), "Collect 0/20 Wheat");
  EXPECT_EQ(Value("visible " + panel + "QuestInfoButton"), true) << "the quest has a camera target";
  Quests().UpdateCollectQuest(R("Wheat"), 5);
  // 5 of 20 is a quarter of the bar.
  EXPECT_FLOAT_EQ(Quests().QuestFillBar->FillAmount, 0.25f);
  EXPECT_EQ(Value("text " + panel + "QuestDesc"), "Collect 5/20 Wheat");

  Value("tap " + panel + "QuestInfoButton");
  EXPECT_TRUE(game::CameraManager::Instance(Services())->isCamMoving) << "the camera flies to the farm";
  // The index is set directly here, with no completion or start behind it, so the panel is
  // refreshed by its own call.
  Quests().SetCurrentQuestIndex(SellWheat);
  Quests().SetQuestPanel();
  EXPECT_EQ(Quests().QuestIcon->Sprite, "icon:Sell");
  EXPECT_EQ(Value("visible " + panel + "QuestInfoButton"), false) << "no camera target";
}

TEST_F(QuestChain, TheGuideLineRunsOnTheGroundFromTheFarmerToTheTarget) {
  LaunchAt(SellWheat);
  Value("frames 1");
  const engine::LineRenderer& line = *Quests().TutorialLine;
  ASSERT_TRUE(line.Object().ActiveInHierarchy());
  const glm::vec3 farmer = game::EX_GameManager::Instance(Services())->_PlayerController->Object().Position();
  const glm::vec3 spot = host->Engine().Scenes().FindPath("BaseArea/SellSpot")->Position();
  // Point 1 is the farmer's end and point 0 the target's, both lifted 0.1 above their positions.
  // The comparison is exact, so the farmer must not move between the frame and these lines.
  EXPECT_EQ(line.GetPosition(1), farmer + glm::vec3(0.0f, 0.1f, 0.0f));
  EXPECT_EQ(line.GetPosition(0), spot + glm::vec3(0.0f, 0.1f, 0.0f));
  EXPECT_EQ(Report()["line"], "BaseArea/SellSpot");

  Quests().UpdateSellQuest(R("Wheat"), 10);
  EXPECT_FALSE(line.Object().ActiveSelf()) << "a completion takes the line away";
  // The wait runs past the next quest's start at 0.9 s, where a line would come back if that quest
  // had a target.
  Value("wait 1.5");
  EXPECT_FALSE(line.Object().ActiveSelf()) << "the next quest has no target";
}

TEST_F(QuestChain, LockedObjectsStayHiddenUntilAQuestRevealsThemAtEveryLoad) {
  content.File("quests.json")["lockedObjects"] = {"BaseArea/Pads/DairyUnlock"};
  Quest(CollectMoney)["unlocks"] = {"BaseArea/Pads/DairyUnlock"};
  // Not started yet, as while the first cinematic plays: the base keeps its authored state.
  content.File("game.json")["skipCinematic"] = false;
  UseContent(content);
  app::HostSettings settings = Settings();
  // Both this and the skipCinematic switch are needed to launch without the chain starting, which
  // leaves the moment before StartQuests open to inspection.
  settings.SkipIntro = false;
  Launch(settings);
  // The pad is looked up anew on every call, because a restart builds the scene again and a kept
  // reference would point at an object that is gone.
  const auto pad = [this] { return host->Engine().Scenes().FindPath("BaseArea/Pads/DairyUnlock")->ActiveSelf(); };
  EXPECT_TRUE(pad());
  Quests().StartQuests();
  EXPECT_FALSE(pad()) << "the chain's start hides it";
  // The quest that reveals the pad is now current but not complete, so the pad must stay hidden
  // until the 30 coins complete it.
  Value("set CurrentQuestIndex int " + std::to_string(CollectMoney));
  ASSERT_TRUE(Run("restart").value("ok", false));
  EXPECT_FALSE(pad()) << "and so does every load";
  Wallet().AddResource("Coin", 30, false);
  EXPECT_TRUE(pad()) << "its quest shows it";
  ASSERT_TRUE(Run("restart").value("ok", false));
  EXPECT_TRUE(pad()) << "and keeps it shown";
}

TEST_F(QuestChain, TheDebugJumpMakesItsQuestCurrentWithNothingCounted) {
  LaunchAt(BuyHarvester);
  // The count planted here belongs to the quest jumped to. The jump has to clear it, or the quest
  // would begin already full.
  SetCount(UnlockMill, 1);
  Quests().GoTo = UnlockMill;
  Quests().GoToQuest();
  EXPECT_EQ(Index(), UnlockMill);
  EXPECT_EQ(Count(UnlockMill), 0);
  Quests().UpdateUnlockQuest("Mill");
  EXPECT_EQ(Index(), UnlockMill + 1) << "counted and done again";

  // The chain has nine quests, so 40 is cut to 9, the same index that completing the last quest
  // leaves.
  Quests().GoTo = 40;
  Quests().GoToQuest();
  EXPECT_EQ(Index(), Last + 1) << "no further than the end of the chain";
  EXPECT_TRUE(Quests().IsQuestsCompleted());
}

TEST_F(QuestChain, StartingAndCompletingReportTheirPlaceInTheChain) {
  UseContent(content);
  Launch(); // the first start begins the chain
  Quests().UpdateBuyQuest(game::QuestBuyEnum::harvester, 0);
  // One second covers the 0.9 s before the second quest starts. The events number quests from 1,
  // so index 0 is reported as 1 and the quest after it as 2.
  Value("wait 1");
  const auto& sent = game::EventManager::SentEvents(Services());
  const auto count = [&](const char* event) { return std::count(sent.begin(), sent.end(), event); };
  EXPECT_EQ(count("progression:start:1"), 1);
  EXPECT_EQ(count("progression:complete:1"), 1);
  EXPECT_EQ(count("progression:start:2"), 1);
}

} // namespace
