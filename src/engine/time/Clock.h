#pragma once
// The local wall clock behind every date stamp. The game asks WallClock() and never the system
// directly, so headless runs and tests can put a VirtualClock in its place.
#include "engine/time/DateTime.h"

namespace engine {

class Clock {
public:
  virtual ~Clock();
  // The device's local time, no time zone attached.
  virtual DateTime Now() const = 0;
};

// The operating system's local time, to the tick it reports.
class SystemClock final : public Clock {
public:
  DateTime Now() const override;
};

// Time that moves only when told to.
class VirtualClock final : public Clock {
public:
  // The moments it may be set to or moved to by hand: the years 1970 to 9999.
  static constexpr DateTime FirstMoment{621'355'968'000'000'000}; // 1970-01-01 00:00:00
  static constexpr DateTime LastMoment{DateTime::MaxTicks};
  static bool InRange(DateTime moment) { return moment >= FirstMoment && moment <= LastMoment; }

  explicit VirtualClock(DateTime start) : _now(start) {}

  // Drops any part of a tick AdvanceFraction carried.
  void Set(DateTime moment);
  void Advance(TimeSpan span) { _now = _now + span; }
  // Moves ticks / divisor ticks (divisor > 0, ticks >= 0), carrying the remainder to the next call
  // with the same divisor: 60 calls of (TicksPerSecond, 60) move exactly one second, with no drift
  // however many frames run.
  void AdvanceFraction(int64_t ticks, int64_t divisor);
  DateTime Now() const override { return _now; }

private:
  DateTime _now;
  int64_t _carry = 0; // in 1/_carryDivisor of a tick, below _carryDivisor
  int64_t _carryDivisor = 1;
};

// The process-wide wall clock; a built-in SystemClock until SetWallClock says otherwise. Main thread
// only. The clock passed in is not owned and must outlive its use; nullptr restores the system clock.
Clock& WallClock();
void SetWallClock(Clock* clock);

} // namespace engine
