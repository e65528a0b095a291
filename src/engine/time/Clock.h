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
  explicit VirtualClock(DateTime start) : _now(start) {}

  void Set(DateTime moment) { _now = moment; }
  void Advance(TimeSpan span) { _now = _now + span; }
  DateTime Now() const override { return _now; }

private:
  DateTime _now;
};

// The process-wide wall clock; a built-in SystemClock until SetWallClock says otherwise. Main thread
// only. The clock passed in is not owned and must outlive its use; nullptr restores the system clock.
Clock& WallClock();
void SetWallClock(Clock* clock);

} // namespace engine
