#include "engine/time/Clock.h"

#include <cassert>
#include <ctime>

namespace engine {

Clock::~Clock() = default;

DateTime SystemClock::Now() const {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  std::optional<DateTime> moment;
  if (localtime_r(&now.tv_sec, &local) != nullptr) {
    // A leap second reads as the 59th so the moment stays a valid time of day.
    moment = DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                 local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec);
  }
  if (!moment) {
    // No usable local time (no zone data, or a year past 9999): count from the Unix epoch instead of
    // stopping the game.
    constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;
    moment = DateTime{UnixEpochTicks} + TimeSpan{static_cast<int64_t>(now.tv_sec) * TicksPerSecond};
  }
  return *moment + TimeSpan{now.tv_nsec / 100};
}

void VirtualClock::Set(DateTime moment) {
  _now = moment;
  _carry = 0;
}

void VirtualClock::AdvanceFraction(int64_t ticks, int64_t divisor) {
  assert(divisor > 0 && ticks >= 0 && "a virtual clock moves forward by a positive fraction");
  if (divisor != _carryDivisor) {
    _carry = 0;
    _carryDivisor = divisor;
  }
  const int64_t remainder = ticks % divisor + _carry;
  _carry = remainder % divisor;
  _now = _now + TimeSpan{ticks / divisor + remainder / divisor};
}

} // namespace engine
