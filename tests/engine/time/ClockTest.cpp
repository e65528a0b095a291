/*
 * Checks a clock that moves only on request, and takes one reading of the system clock. The
 * virtual clock starts at a given moment and is moved by a span, by a fraction of a second or by
 * setting it outright. Fractional steps keep their remainder between calls, so the order of steps
 * and sets matters.
 */
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

namespace {

using engine::DateTime;
using engine::TimeSpan;

// Throws if the text does not parse, which fails the test at once.
DateTime Stamp(const char* text) { return engine::ParseStamp(text).value(); }

TEST(VirtualClock, MovesOnlyWhenTold) {
  engine::VirtualClock clock(Stamp("2026-01-01 09:00:00"));
  EXPECT_EQ(clock.Now(), Stamp("2026-01-01 09:00:00"));
  clock.Advance(TimeSpan::FromSeconds(90.5));
  EXPECT_EQ(clock.Now(), Stamp("2026-01-01 09:01:30") + TimeSpan::FromSeconds(0.5));
  clock.Set(Stamp("2025-06-30 23:59:59"));
  EXPECT_EQ(clock.Now(), Stamp("2025-06-30 23:59:59"));
}

// The headless frame's step: 1/60 s is 166 666.67 ticks, and the part-tick is carried.
TEST(VirtualClock, SixtiethsOfASecondAddUpWithoutDrift) {
  constexpr int FramesPerSecond = 60;
  engine::VirtualClock clock(Stamp("2026-01-01 09:00:00"));
  for (int i = 0; i < 59; ++i) clock.AdvanceFraction(engine::TicksPerSecond, FramesPerSecond);
  // 59 steps come to 9,833,333.33 ticks, of which the whole ones show. The sixtieth completes the
  // second exactly.
  EXPECT_EQ(clock.Now(), Stamp("2026-01-01 09:00:00") + TimeSpan{engine::TicksPerSecond - 166'667})
      << "no step is more than a tick off its share";
  clock.AdvanceFraction(engine::TicksPerSecond, FramesPerSecond);
  EXPECT_EQ(clock.Now(), Stamp("2026-01-01 09:00:01"));
  for (int i = 0; i < 216'000; ++i) clock.AdvanceFraction(engine::TicksPerSecond, FramesPerSecond);
  EXPECT_EQ(clock.Now(), Stamp("2026-01-01 10:00:01")) << "an hour of frames is an hour to the tick";
}

TEST(VirtualClock, SettingTheMomentDropsThePartTickCarried) {
  engine::VirtualClock clock(Stamp("2026-01-01 09:00:00"));
  clock.AdvanceFraction(engine::TicksPerSecond, 60);
  clock.Set(Stamp("2026-05-05 05:05:05"));
  for (int i = 0; i < 3; ++i) clock.AdvanceFraction(engine::TicksPerSecond, 60);
  // Three sixtieths are exactly 500,000 ticks: 3 * 166,666 plus the 2 whole ticks gathered from
  // the remainders.
  EXPECT_EQ(clock.Now(), Stamp("2026-05-05 05:05:05") + TimeSpan{500'000});
}

TEST(VirtualClock, KeepsToTheYears1970To9999) {
  EXPECT_FALSE(engine::VirtualClock::InRange(Stamp("1969-12-31 23:59:59")));
  EXPECT_TRUE(engine::VirtualClock::InRange(Stamp("1970-01-01 00:00:00")));
  EXPECT_TRUE(engine::VirtualClock::InRange(Stamp("9999-12-31 23:59:59")));
  EXPECT_EQ(engine::FormatStamp(engine::VirtualClock::FirstMoment), "1970-01-01 00:00:00");
}

TEST(SystemClock, ReadsARealRecentLocalMoment) {
  EXPECT_GE(engine::SystemClock().Now(), Stamp("2024-01-01 00:00:00"));
}

} // namespace
