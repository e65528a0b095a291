#pragma once
// The local wall clock behind every date stamp. The host owns one (a VirtualClock in headless runs,
// the SystemClock with a window) and hands it to the engine and the store; the game reads it through
// Services().Clock() and never the system directly.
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

} // namespace engine
