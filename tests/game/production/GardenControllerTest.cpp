/*
 * Takes garden beds through cutting, regrowth, restarts, a crash, clock changes and the skip
 * pop-up. A ripe bed gives one unit per crop cut; after the last cut a stored date takes over, and
 * the crops' growth, the timer's text and image and the skip button follow from the time left
 * until it. The date is kept in whole seconds, so a wait can come out up to a second shorter than
 * asked. A changed clock or date reaches the widgets on the next frame, so the tests run at least
 * one before reading them. After a restart the garden is looked up again.
 */
#include "game/production/GardenController.h"

#include "ProductionFixture.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "game/presentation/EX_UIManager.h"
#include "game/progression/PlayerController.h"
#include "game/services/RWManager.h"
#include "support/WatchedAdNetwork.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class Gardens : public testing_support::ProductionFixture {
protected:
  // Gives the moment that many seconds from the game's own clock, not the machine's, as a stamp.
  // The fraction of a second is dropped: 15 s asked at 10:00:00.7 gives 10:00:15, which is 14.3 s
  // away.
  std::string StampIn(double seconds) { return engine::FormatStamp(Services().Clock().Now().AddSeconds(seconds)); }
};

TEST_F(Gardens, RegrowthIsTheResetSecondsShortenedByTheProductionSpeedStat) {
  // The stat is a percentage taken off the length: 600 s at 20 is 600 × 0.8 = 480 s, and at 100
  // nothing is left to wait.
  const struct {
    int resetSeconds;
    float percent;
    float expected;
  } cases[] = {{600, 20.0f, 480.0f}, {600, 0.0f, 600.0f}, {900, 50.0f, 450.0f}, {1, 0.0f, 1.0f}, {300, 100.0f, 0.0f}};
  for (const auto& c : cases) {
    SetProductionSpeed(c.percent);
    EXPECT_FLOAT_EQ(game::RegrowSeconds(Services(), c.resetSeconds), c.expected)
        << c.resetSeconds << " at " << c.percent;
  }
}

// Six crops, two produce objects each: six units, one per crop, and then the bed regrows for R.
TEST_F(Gardens, ABedOfSixCropsYieldsSixUnitsThenRegrowsForR) {
  SetProductionSpeed(20.0f);
  game::GardenController& garden = Garden("Grape");
  ASSERT_EQ(garden.Crops.size(), 6u);
  ASSERT_EQ(garden.Def.Crops[0].Produce.size(), 2u);
  ASSERT_EQ(garden.Def.ResetSeconds, 600);
  ASSERT_TRUE(garden.IsRipe());
  EXPECT_EQ(garden.TimerText.Get()->text, "COLLECT");
  engine::SceneObject& farmer = Farmer();
  const float before = Count("Grape");
  CutEveryCrop(farmer, garden);
  EXPECT_EQ(Count("Grape") - before, 6.0f) << "paid at each cut";
  EXPECT_TRUE(garden.IsRipe()) << "the regrowth starts 0.2 s after the last cut";
  // At 60 frames a second, 13 frames are about 0.217 s, just past the 0.2 s pause before the
  // regrowth starts.
  Frames(13);
  ASSERT_FALSE(garden.IsRipe());
  const double left = (*engine::ParseStamp(garden.ResetDate()) - Services().Clock().Now()).TotalSeconds();
  // Whole seconds stored, a few frames ago.
  EXPECT_GT(left, 478.5);
  EXPECT_LE(left, 480.0);
  for (const game::GardenCrop* crop : garden.Crops) {
    EXPECT_FALSE(crop->IsCollected());
    EXPECT_LT(crop->GrowTime(), 0.01f);
  }
  Frames(1);
  // The text reads hours, minutes and seconds, so just under 480 s begins 00:07; the four
  // characters compared hold for any wait below ten minutes.
  EXPECT_EQ(garden.TimerText.Get()->text.substr(0, 4), "00:0") << garden.TimerText.Get()->text;
  EXPECT_TRUE(garden.SkipButton.Get()->ActiveSelf());
  // With the farmer moved away, the next 150 frames (2.5 s) leave only the aftermath of the cuts
  // to change the count.
  Place(farmer, {30.0f, 0.0f, 30.0f});
  Frames(150);
  EXPECT_EQ(Count("Grape") - before, 6.0f) << "the show after the cuts adds nothing";
}

TEST_F(Gardens, GrowthFollowsTheTimerAndTheBedRipensWhenItsMomentComes) {
  game::GardenController& garden = Garden("Pepper");
  const float r = garden.RegrowSeconds();
  // Growth is the share of the regrowth already past, 1 - left / R, so half of R left gives 0.5.
  // The tolerance takes up the stamp's dropped fraction and the frame that runs before the
  // reading.
  garden.SetResetDate(StampIn(r / 2));
  Frames(1);
  for (const game::GardenCrop* crop : garden.Crops) EXPECT_NEAR(crop->GrowTime(), 0.5f, 0.01f);
  EXPECT_NEAR(garden.TimerImage.Get()->FillAmount, 0.5f, 0.01f);
  Value("clock +" + std::to_string(r / 2));
  Frames(1);
  EXPECT_TRUE(garden.IsRipe());
  EXPECT_EQ(garden.ResetDate(), "");
  EXPECT_EQ(garden.TimerText.Get()->text, "COLLECT");
  EXPECT_EQ(garden.TimerImage.Get()->FillAmount, 1.0f);
  EXPECT_FALSE(garden.SkipButton.Get()->ActiveSelf());
  for (const game::GardenCrop* crop : garden.Crops) EXPECT_EQ(crop->GrowTime(), 1.0f);
}

// A stored moment further ahead than the bed's 1200 s (the clock was set back since) counts as
// 1200 s from now, and is stored so.
TEST_F(Gardens, TheCountdownShowsTheWaitUpToTheGardensOwnLength) {
  game::GardenController& garden = Garden("Strawberry");
  ASSERT_EQ(garden.Def.ResetSeconds, 1200);
  const struct {
    double seconds;
    const char* shown;
    const char* stored;
  } cases[] = {{480, "00:08:00", "2026-01-01 10:08:01"},
               {1199, "00:19:59", "2026-01-01 10:20:00"},
               {3725, "00:19:59", "2026-01-01 10:20:00"},
               {86400 + 61, "00:19:59", "2026-01-01 10:20:00"}};
  for (const auto& c : cases) {
    // A whole second now, so the stamp's dropped fraction is known: one frame later, a second
    // more than shown is left, less a sixtieth.
    Value("clock set \"2026-01-01 10:00:00\"");
    // For 3725 the date asked for is 11:02:06, which is 3726 s away and over the limit of 1200 s,
    // so 10:20:00 is stored instead. The frame takes a sixtieth off, and the 1199.98 s left show
    // as 00:19:59. For 480 the date is within the limit and stays at 10:08:01.
    garden.SetResetDate(StampIn(c.seconds + 1));
    Frames(1);
    EXPECT_EQ(garden.TimerText.Get()->text, c.shown) << c.seconds;
    EXPECT_EQ(garden.ResetDate(), c.stored) << c.seconds;
  }
}

// Regrowths a few seconds short of their end when the clock goes back a day: each is stored as its
// full length from the set-back moment, ripens then and not sooner, and shows no more than that.
TEST_F(Gardens, AClockSetBackADayLeavesEachRegrowthAtMostItsOwnLengthAway) {
  // Ripe and Left look the garden or tree up at each call, so after the restart in the loop they
  // read the newly loaded one.
  const struct {
    const char* Key;
    double Length;
    std::function<bool()> Ripe;
    std::function<double()> Left;
  } timers[] = {
      {"GrapeResetDate", 600, [this] { return Garden("Grape").IsRipe(); },
       [this] { return Garden("Grape").SecondsLeft(); }},
      {"AppleTree0ResetDate", 300, [this] { return Tree("AppleTree0").IsRipe(); },
       [this] { return Tree("AppleTree0").SecondsLeft(); }},
  };
  const engine::DateTime back = engine::ParseStamp("2026-01-01 10:00:00").value();
  const auto at = [&](double seconds) { return engine::FormatStamp(back.AddSeconds(seconds)); };
  for (const auto& timer : timers) {
    SCOPED_TRACE(timer.Key);
    // For the grape bed: the clock stands at 10:00:00 on 2 January and the stored date is 595 s
    // later. Set back a day, the date is 86995 s away, more than the bed's 600 s, so it counts as
    // 600 s and is stored as 10:10:00 on 1 January.
    Value("clock set \"" + at(86400) + "\"");
    Value(std::string("set ") + timer.Key + " text \"" + StampIn(timer.Length - 5) + "\"");
    ASSERT_TRUE(Run("restart").value("ok", false));
    Value("clock set \"" + at(0) + "\"");
    EXPECT_EQ(timer.Left(), timer.Length) << "read by the rule before any frame";
    Frames(1);
    EXPECT_EQ(Value(std::string("get ") + timer.Key + " text"), at(timer.Length)) << "stored settled";
    Value("clock set \"" + at(timer.Length - 1) + "\"");
    Frames(1);
    EXPECT_FALSE(timer.Ripe()) << "not early";
    Value("clock +1");
    Frames(1);
    EXPECT_TRUE(timer.Ripe()) << "within its own length";
  }
}

// A skin raising the production speed mid-wait shortens the next regrowth, not the running one.
TEST_F(Gardens, ARisenSpeedStatDoesNotCutARunningRegrowthShort) {
  game::GardenController& garden = Garden("Grape");
  garden.SetResetDate(StampIn(590));
  const std::string stored = garden.ResetDate();
  // At 50 the regrowth is 300 s, yet the 590 s still to go are kept: the limit on a stored date is
  // the garden's full 600 s, not the shortened length. Growth would work out as 1 - 590 / 300,
  // below zero, and is held at 0.
  SetProductionSpeed(50.0f);
  ASSERT_EQ(garden.RegrowSeconds(), 300.0f);
  Frames(2);
  EXPECT_EQ(garden.ResetDate(), stored);
  EXPECT_EQ(garden.TimerImage.Get()->FillAmount, 0.0f) << "more than R to go: no growth shown, nothing below it";
}

TEST_F(Gardens, AGardenUnlockedThroughItsPadIsRipeFifteenSecondsLater) {
  game::GardenController& garden = Garden("Grape");
  garden.SetResetDate(StampIn(15));
  // With the dropped fraction the bed ripens more than 14 s and at most 15 s from now, so 14 s is
  // still too early and 15.1 s is enough.
  Value("wait 14");
  EXPECT_FALSE(garden.IsRipe());
  Value("wait 1.1");
  EXPECT_TRUE(garden.IsRipe());
}

// The unit is stored with the cut: a stop just after it neither loses nor doubles it.
TEST_F(Gardens, ACrashJustAfterACutKeepsTheUnitOnce) {
  game::GardenController& garden = Garden("Grape");
  engine::SceneObject& farmer = Farmer();
  game::GardenCrop& crop = *garden.Crops[0];
  // Copied before the crash, because the crop and garden found above belong to the run that it
  // ends.
  const std::string cropID = crop.CropID;
  const float before = Count("Grape");
  Place(farmer, crop.Object().Position());
  while (!crop.IsCollected()) Frames(1);
  EXPECT_EQ(Count("Grape") - before, 1.0f);
  Value("crash");
  EXPECT_EQ(Count("Grape") - before, 1.0f);
  EXPECT_EQ(Value("get " + cropID + "IsCollected int"), 1);
  // Over three seconds more, in which a unit paid a second time after the crash would show in the
  // count.
  Frames(200);
  EXPECT_EQ(Count("Grape") - before, 1.0f);
}

// Every crop stored as cut with no regrowth date: the stop came between the last cut and the
// regrowth's start. The bed regrows instead of staying bare.
TEST_F(Gardens, ABedStoredAllCutWithNoDateRegrows) {
  game::GardenController& garden = Garden("Pepper");
  // Only the crops' flags are written, so the reloaded bed has to start the regrowth itself: it
  // clears the flags and sets a date a full regrowth ahead.
  for (const game::GardenCrop* crop : garden.Crops) Value("set " + crop->CropID + "IsCollected int 1");
  Value("restart");
  game::GardenController& reloaded = Garden("Pepper");
  EXPECT_FALSE(reloaded.IsRipe());
  EXPECT_EQ(reloaded.CropsCut(), 0);
  const double left = (*engine::ParseStamp(reloaded.ResetDate()) - Services().Clock().Now()).TotalSeconds();
  EXPECT_NEAR(left, reloaded.RegrowSeconds(), 1.0);
}

TEST_F(Gardens, ADamagedDateCountsAsRipe) {
  // The text cannot be read as a stamp, so there is no moment to wait for, and the bed is ripe
  // instead of locked for good.
  Value("set GrapeResetDate text \"soon\"");
  Value("restart");
  EXPECT_TRUE(Garden("Grape").IsRipe());
}

TEST_F(Gardens, TheSkipPopupReadsX20AndAWatchedVideoRipensTheBed) {
  game::GardenController& garden = Garden("Strawberry");
  garden.SetResetDate(StampIn(600));
  Frames(1);
  ASSERT_TRUE(garden.SkipButton.Get()->ActiveSelf());
  Value("tap BaseArea/Gardens/StrawberryGarden/Canvas/SkipButton");
  EXPECT_EQ(Value("visible Canvas/SkipPopup"), true);
  EXPECT_EQ(Value("text Canvas/SkipPopup/Frame/SkipPopupText"), "SKIP GROW TIME");
  EXPECT_EQ(Value("text Canvas/SkipPopup/Frame/SkipPopupCountText"), "x20");
  const engine::Image& icon = *game::EX_UIManager::Instance(Services())->SkipPopupIcon.Get();
  EXPECT_EQ(icon.Sprite, garden.GardenResource->IconSprite);
  EXPECT_EQ(icon.color, garden.GardenResource->IconColor);
  game::RWManager& router = *game::RWManager::Instance(Services());
  auto& ui = *game::EX_UIManager::Instance(Services());
  EXPECT_EQ(ui.SkipRequester(), &garden.Object());
  // No ad network is set yet, so the first tap only raises the router's count of requests it could
  // not serve; the pop-up stays open for the second tap.
  const int asked = router.NotReadyCount();
  Value("tap Canvas/SkipPopup/Frame/VideoButton");
  EXPECT_EQ(router.NotReadyCount(), asked + 1) << "the video is asked of the router";
  EXPECT_FALSE(garden.IsRipe()) << "no video watched, nothing paid";
  WatchedAdNetwork network;
  router.Network = &network;
  Value("tap Canvas/SkipPopup/Frame/VideoButton");
  // The router holds a plain pointer to the local network, so it is cleared before the test ends
  // and the network goes away.
  router.Network = nullptr;
  EXPECT_EQ(network.Played, std::vector{game::RWManager::Buttons::MachineSkipRW});
  EXPECT_TRUE(garden.IsRipe());
  Value("wait 0.2");
  EXPECT_EQ(Value("visible Canvas/SkipPopup"), false);
  EXPECT_EQ(ui.SkipRequester(), nullptr);
  EXPECT_EQ(garden.TimerText.Get()->text, "COLLECT");
  for (const game::GardenCrop* crop : garden.Crops) EXPECT_EQ(crop->GrowTime(), 1.0f);
}

TEST_F(Gardens, ACropIsNotCutWhileTheBedGrows) {
  game::GardenController& garden = Garden("Grape");
  garden.SetResetDate(StampIn(600));
  engine::SceneObject& farmer = Farmer();
  const float before = Count("Grape");
  Place(farmer, garden.Crops[0]->Object().Position());
  Frames(60);
  EXPECT_FALSE(garden.Crops[0]->IsCollected());
  EXPECT_EQ(Count("Grape"), before);
}

// The farmer reads the garden through its zone: ripe slows the walk to cut, regrowing does not.
TEST_F(Gardens, TheFarmerSeesTheGardenThroughItsZone) {
  game::GardenController& garden = Garden("Strawberry");
  auto* farmer = Scene().FindObjectOfType<game::PlayerController>();
  ASSERT_NE(farmer, nullptr);
  farmer->Object().SetPosition(garden.Object().Position() + glm::vec3(0.0f, 0.0f, 0.9f));
  Frames(3);
  EXPECT_EQ(farmer->_currentGarden.Get(), &garden);
  EXPECT_LT(farmer->gardenSpeed, 1.0f) << "ripe";
  // The farmer has not moved and is still in the zone, so the change in speed comes from the bed's
  // state alone.
  garden.SetResetDate(StampIn(600));
  Frames(3);
  EXPECT_EQ(farmer->gardenSpeed, 1.0f) << "regrowing";
}

} // namespace
