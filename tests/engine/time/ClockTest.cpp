#include "engine/time/Clock.h"

#include <gtest/gtest.h>

namespace {

using engine::DateTime;
using engine::TimeSpan;

DateTime Stamp(const char* text) { return engine::ParseStamp(text).value(); }

TEST(VirtualClock, MovesOnlyWhenTold) {
  engine::VirtualClock clock(Stamp("2026-01-01 09:00:00"));
  EXPECT_EQ(clock.Now(), Stamp("2026-01-01 09:00:00"));
  clock.Advance(TimeSpan::FromSeconds(90.5));
  EXPECT_EQ(clock.Now(), Stamp("2026-01-01 09:01:30") + TimeSpan::FromSeconds(0.5));
  clock.Set(Stamp("2025-06-30 23:59:59"));
  EXPECT_EQ(clock.Now(), Stamp("2025-06-30 23:59:59"));
}

TEST(WallClock, UsesTheClockSetAndFallsBackToTheSystem) {
  engine::VirtualClock clock(Stamp("2026-01-01 09:00:00"));
  engine::SetWallClock(&clock);
  EXPECT_EQ(&engine::WallClock(), &clock);
  EXPECT_EQ(engine::WallClock().Now(), clock.Now());
  engine::SetWallClock(nullptr);
  EXPECT_NE(&engine::WallClock(), &clock);
  // The system clock reads a real, recent local moment.
  EXPECT_GE(engine::WallClock().Now(), Stamp("2024-01-01 00:00:00"));
}

} // namespace
