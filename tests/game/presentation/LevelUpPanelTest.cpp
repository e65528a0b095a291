/*
 * Drives the level-up panel inside a running game, from the level-up that opens it to the payment
 * made as it closes. The tests trigger a level-up, move the clock on with "frames" and "wait"
 * commands, and read widgets by their canvas path, while the panel's Step tells how far its
 * sequence has come: up to 8 with all its buttons out, and -1 once it has closed. Payments are
 * checked as differences in the Gem and Coin counts, so the balance at the start doesn't matter.
 * The reward and area rules are also called directly with small tables, then checked once more
 * through a real panel.
 */
#include "game/presentation/LevelUpPanel.h"

#include "engine/log/Log.h"
#include "engine/time/FrameTime.h"
#include "game/core/Resource.h"
#include "ScreenFixture.h"
#include "support/WatchedAdNetwork.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr const char* Panel = "Canvas/LevelUpPanel";
constexpr const char* Caption = "Canvas/LevelUpPanel/Content/LUP_Panel_LevelText";
constexpr const char* Rewards = "Canvas/LevelUpPanel/Content/LUP_Panel_RewardsText";
constexpr const char* GemLine = "Canvas/LevelUpPanel/Content/RewardRow/LUP_Panel_Gem";
constexpr const char* MoneyLine = "Canvas/LevelUpPanel/Content/RewardRow/LUP_Panel_Money";
constexpr const char* AreaLine = "Canvas/LevelUpPanel/Content/RewardRow/LUP_Panel_Area";
constexpr const char* TripleButton = "Canvas/LevelUpPanel/Content/LUP_Panel_RWBtn";
constexpr const char* NoThanks = "Canvas/LevelUpPanel/Content/LUP_Panel_NoThanksBtn";

class LevelUpPanelTest : public presentation_tests::ScreenFixture {};

// Frame by frame, every widget agrees with the step reached, and the steps come at their times.
TEST_F(LevelUpPanelTest, TheStepsShowTheLinesAndButtonsInTurnAndInputReturnsWithTheCoinLine) {
  ASSERT_EQ(Gm().PlayerLevel(), 0);
  FirstLevelUp();
  ASSERT_EQ(Gm().PlayerLevel(), 1);
  EXPECT_TRUE(Visible(Panel));
  EXPECT_EQ(LevelUp().Step, 0);
  EXPECT_FALSE(PlayerCanMove());
  EXPECT_EQ(LevelUp().LUP_Panel_Slider->FillAmount, 0.0f);

  // Read before any frame runs after the level-up, so the times below count from the call that
  // opened the panel.
  const double start = Services().Time().Time;
  std::array<double, 9> reached{};
  // -1 marks a step that was never seen, which a time of 0 could not do.
  reached.fill(-1.0);
  reached[0] = 0.0;
  // The cap of 240 frames, 4 s at 60 a second, leaves room for the last step at about 2.15 s, and
  // a stuck sequence ends in the assert below instead of looping on.
  for (int frame = 0; frame < 240 && LevelUp().Step < 8; ++frame) {
    const int step = LevelUp().Step;
    SCOPED_TRACE("step " + std::to_string(step));
    EXPECT_EQ(Value("text " + std::string(Caption)), step >= 2 ? "Level 2" : "Level 1");
    EXPECT_EQ(Visible(Rewards), step >= 3);
    EXPECT_EQ(Visible(GemLine), step >= 4);
    EXPECT_EQ(Visible(MoneyLine), step >= 5);
    EXPECT_FALSE(Visible(AreaLine));
    // Input returns at step 5, before the triple button shows at step 7, but the player stays held
    // for the whole sequence.
    EXPECT_EQ(InputOn(), step >= 5);
    EXPECT_EQ(Visible(TripleButton), step >= 7);
    EXPECT_FALSE(Visible(NoThanks));
    Value("frames 1");
    const int now = LevelUp().Step;
    // Only the step a frame ends on gets a time, so a step that is passed over keeps its -1.
    if (now != step) reached[static_cast<size_t>(now)] = Services().Time().Time - start;
  }
  ASSERT_EQ(LevelUp().Step, 8);
  EXPECT_TRUE(Visible(NoThanks));
  EXPECT_EQ(reached[6], -1.0) << "no area: step 6 is skipped";
  // Game seconds from the call; each wait may end one frame late.
  const struct {
    int step;
    double at;
  } times[] = {{1, 0.2}, {2, 0.7}, {3, 0.95}, {4, 1.0}, {5, 1.05}, {7, 1.15}, {8, 2.15}};
  const double frame = 1.0 / 60.0;
  for (const auto& t : times) {
    EXPECT_GE(reached[static_cast<size_t>(t.step)], t.at - 1e-6) << "step " << t.step;
    // Lateness adds up from wait to wait, so the allowance grows with the step: step 4 may come
    // between 1.0 and 1.0 + 4/60 = 1.067 s, step 8 between 2.15 and 2.283 s. The 1e-6 absorbs
    // rounding.
    EXPECT_LE(reached[static_cast<size_t>(t.step)], t.at + t.step * frame + 1e-6) << "step " << t.step;
  }
  EXPECT_EQ(LevelUp().LUP_Panel_Slider->FillAmount, 1.0f);
  EXPECT_EQ(Value("text " + std::string(GemLine)), "10");
  EXPECT_EQ(Value("text " + std::string(MoneyLine)), "100");
  EXPECT_EQ(LevelUp().LUP_Panel_RW_GemText->text, "30");
  EXPECT_EQ(LevelUp().LUP_Panel_RW_MoneyText->text, "300");
  EXPECT_FALSE(PlayerCanMove());
}

TEST_F(LevelUpPanelTest, TheDeclineButtonPaysPlainRewardsAndTheVideoThreeTimes) {
  const struct {
    bool video;
    float gems;
    float coins;
  } cases[] = {{false, 10.0f, 100.0f}, {true, 30.0f, 300.0f}};
  int closed = 0;
  Gm().OnLevelUpPanelClosed.Subscribe([&closed] { ++closed; }).Release();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.video ? "video" : "no thanks");
    // Level and XP go back to zero so that the second case is a first level-up too, with the same
    // 10 gems and 100 coins as its base.
    Value("set PlayerLevel int 0");
    Value("set CurrentXP int 0");
    const float gems = Count("Gem"), coins = Count("Coin");
    const int closedBefore = closed;
    FirstLevelUp();
    WaitForButtons();
    if (c.video) {
      const int asked = Router().NotReadyCount();
      // With no network set, the first tap only raises the router's not-ready count. The panel
      // stays open and unpaid, which is why the same button can be tapped again below.
      Value("tap " + std::string(TripleButton));
      EXPECT_EQ(Router().NotReadyCount(), asked + 1) << "the video is asked of the router";
      EXPECT_EQ(Count("Gem"), gems) << "no video watched, nothing paid";
      WatchedAdNetwork network;
      Router().Network = &network;
      Value("tap " + std::string(TripleButton));
      // The network lives only in this block, so the router must let go of it before the block
      // ends or it would keep a dangling pointer.
      Router().Network = nullptr;
      EXPECT_EQ(network.Played, std::vector{game::RWManager::Buttons::LevelUpPanel3xRW});
    } else {
      Value("tap " + std::string(NoThanks));
    }
    // Payment, the closed event and the player's release are checked before the wait: they come
    // with the tap, while the panel needs the pop-out to disappear.
    EXPECT_EQ(Count("Gem") - gems, c.gems);
    EXPECT_EQ(Count("Coin") - coins, c.coins);
    EXPECT_EQ(closed, closedBefore + 1);
    EXPECT_TRUE(PlayerCanMove());
    Value("wait 0.2");
    EXPECT_FALSE(Visible(Panel));
    EXPECT_EQ(LevelUp().Step, -1);
  }
}

// The buttons take taps while the panel pops out; the rewards are paid once per panel shown.
TEST_F(LevelUpPanelTest, ASecondTapDuringThePopOutPaysNothing) {
  const float gems = Count("Gem"), coins = Count("Coin");
  FirstLevelUp();
  WaitForButtons();
  Value("tap " + std::string(NoThanks));
  // Two frames are about 0.033 s, short enough to land inside the pop-out.
  Value("frames 2");
  ASSERT_TRUE(Visible(Panel)) << "still popping out";
  // The closing panel takes no press; a late video completion is refused by the panel itself.
  EXPECT_EQ(Run("tap " + std::string(NoThanks))["ok"], false);
  EXPECT_EQ(Run("tap " + std::string(TripleButton))["ok"], false);
  // Calls the completion directly, past the buttons. Were it accepted, the gems would rise by 10 +
  // 30 = 40 instead of 10.
  Ui().LevelUpPanelRWComplete();
  Value("wait 0.3");
  EXPECT_EQ(Count("Gem") - gems, 10.0f);
  EXPECT_EQ(Count("Coin") - coins, 100.0f);
  EXPECT_FALSE(Visible(Panel));
}

// Two levels before the first panel closes: each gets its own panel and its own rewards.
TEST_F(LevelUpPanelTest, ALevelUpWhileThePanelIsUpWaitsForItsOwnPanel) {
  const float coins = Count("Coin");
  FirstLevelUp();
  Value("wait 0.5");
  // Adding exactly the XP still required reaches level 2 about 0.5 s into the first panel, before
  // its caption has changed.
  Gm().AddPlayerXP(Gm().CurrentReqXP());
  ASSERT_EQ(Gm().PlayerLevel(), 2);
  WaitForButtons();
  // The caption reads one above PlayerLevel, and this panel keeps to the level it was opened for:
  // "Level 2", although the player already stands at the level shown as "Level 3".
  EXPECT_EQ(Value("text " + std::string(Caption)), "Level 2");
  Value("tap " + std::string(NoThanks));
  Value("wait 0.3");
  EXPECT_TRUE(Visible(Panel)) << "the second level's panel";
  EXPECT_EQ(Value("text " + std::string(Caption)), "Level 2") << "it starts from the level it left";
  WaitForButtons();
  EXPECT_EQ(Value("text " + std::string(Caption)), "Level 3");
  Value("tap " + std::string(NoThanks));
  EXPECT_EQ(Count("Coin") - coins, 100.0f + 160.0f);
}

// Levels count from 1, so level 1 takes the first entry, 100, and level 2 the second, 160. Levels
// 3 and 40 lie past a list of two and get 160 with a warning; an empty list or level 0 gives 0
// with a warning.
TEST_F(LevelUpPanelTest, TheCoinRewardPastTheEndOfTheListIsTheLastEntryWithAWarning) {
  const std::vector<int> rewards{100, 160};
  const struct {
    std::vector<int> list;
    int level;
    float coins;
    bool warned;
  } cases[] = {{rewards, 1, 100.0f, false}, {rewards, 2, 160.0f, false}, {rewards, 3, 160.0f, true},
               {rewards, 40, 160.0f, true}, {{}, 1, 0.0f, true},         {rewards, 0, 0.0f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " of " + std::to_string(c.list.size()));
    // A fresh capture for each case keeps one case's warning from counting for the next.
    engine::LogCapture log;
    EXPECT_EQ(game::LevelUpPanel::LevelMoneyReward(c.list, c.level), c.coins);
    EXPECT_EQ(log.Contains("levelMoneyRewards"), c.warned);
  }

  // In a running game: the list one short of the level reached.
  Gm().Experience.LevelMoneyRewards.resize(1);
  // Starting from level 1, the next level-up reaches level 2, which needs a second entry. Only the
  // 100 is left after the resize, so 100 is paid.
  Value("set PlayerLevel int 1");
  const float coins = Count("Coin");
  engine::LogCapture log;
  Gm().AddPlayerXP(Gm().CurrentReqXP());
  WaitForButtons();
  EXPECT_TRUE(log.Contains("past the end"));
  Value("tap " + std::string(NoThanks));
  EXPECT_EQ(Count("Coin") - coins, 100.0f);
}

// A lock counts when its level is the one reached, it is still closed and it moves the camera.
// Each of the single-lock cases that give 0 breaks one of these; in the last case area 2 is
// already open, so the first match, 3, wins over 5.
TEST_F(LevelUpPanelTest, TheAreaLineShowsTheCameraMovingLockStillClosedAtTheNewLevel) {
  using game::AreaLock;
  const struct {
    std::vector<AreaLock> locks;
    int area;
  } cases[] = {
      {{}, 0},
      {{{.ReqLevel = 1, .isUnlocked = false, .MoveCam = true, .AreaIndex = 4}}, 4},
      {{{.ReqLevel = 2, .isUnlocked = false, .MoveCam = true, .AreaIndex = 4}}, 0},
      {{{.ReqLevel = 1, .isUnlocked = true, .MoveCam = true, .AreaIndex = 4}}, 0},
      {{{.ReqLevel = 1, .isUnlocked = false, .MoveCam = false, .AreaIndex = 4}}, 0},
      {{{.ReqLevel = 1, .isUnlocked = true, .MoveCam = true, .AreaIndex = 2},
        {.ReqLevel = 1, .isUnlocked = false, .MoveCam = true, .AreaIndex = 3},
        {.ReqLevel = 1, .isUnlocked = false, .MoveCam = true, .AreaIndex = 5}},
       3},
  };
  for (const auto& c : cases) EXPECT_EQ(game::LevelUpPanel::OpenedArea(c.locks, 1), c.area);

  // The lock is put in place before the level-up, so this sequence has an area to show and goes
  // through step 6.
  LevelUp().MapLocks = {{.ReqLevel = 1, .isUnlocked = false, .MoveCam = true, .AreaIndex = 4}};
  FirstLevelUp();
  // With an area line to come, input stays off through step 5 as well, where the run without an
  // area already has it back.
  while (LevelUp().Step < 6) {
    EXPECT_FALSE(InputOn()) << "input waits for the area line";
    Value("frames 1");
  }
  EXPECT_TRUE(InputOn());
  EXPECT_TRUE(Visible(AreaLine));
  EXPECT_EQ(Value("text " + std::string(AreaLine)), "AREA 4");
  EXPECT_EQ(LevelUp().Area, 4);
}

} // namespace
