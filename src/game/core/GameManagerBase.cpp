#include "game/core/GameManagerBase.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace game {

namespace {

// Float to int truncating toward zero, stopping at the int range; NaN gives 0.
int SaturatingInt(double value) {
  // NaN has to leave before the clamp: its comparisons are all false, so it would pass through,
  // and casting it to int is undefined.
  if (std::isnan(value)) {
    return 0;
  }
  // A double holds both int limits exactly, so a clamped value always fits the cast.
  constexpr double Low = std::numeric_limits<int>::min();
  constexpr double High = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(value, Low, High));
}

engine::DateTime WholeSeconds(engine::DateTime moment) {
  return engine::DateTime{moment.Ticks - moment.Ticks % engine::TicksPerSecond};
}

// Into [0, 360] in single precision, as the steering code's stored angles are.
float WrapAngle(float angle) {
  // Floor, unlike truncation, lifts negative angles too: -75 / 360 floors to -1, giving -75 + 360
  // = 285.
  const float wrapped = angle - std::floor(angle / 360.0f) * 360.0f;
  // A tiny negative angle can round up to exactly 360 in the subtraction, which is why the range
  // is closed at both ends.
  return std::clamp(wrapped, 0.0f, 360.0f);
}

// Angles past 180 are compared on their half of the circle: fold them back by 180 and flip the order.
bool IsHigh(float angle) { return angle > 180.0f; }
float Fold(float angle) { return IsHigh(angle) ? angle - 180.0f : angle; }

// With the angles on different halves this asks whether a lies less than half a turn ahead of b.
// For 10 against 285 the folds are 10 and 105, and 10 < 105 makes 10 the higher one, just as 10 is
// above -75.
bool IsAbove(float a, float b) { return IsHigh(a) == IsHigh(b) ? Fold(a) > Fold(b) : Fold(a) < Fold(b); }
bool IsBelow(float a, float b) { return IsHigh(a) == IsHigh(b) ? Fold(a) < Fold(b) : Fold(a) > Fold(b); }

} // namespace

// Only calendar dates are compared, so a stamp from yesterday counts even if midnight was a minute
// ago. A stamp of today or later answers false.
bool GameManagerBase::IsNextDay(const engine::Clock& clock, std::string_view storedDateString) {
  const std::optional<engine::DateTime> stamp = engine::ParseDate(storedDateString);
  return stamp && stamp->Date() < clock.Now().Date();
}

bool GameManagerBase::IsSameOrNextDay(const engine::Clock& clock, std::string_view storedDateString) {
  const std::optional<engine::DateTime> stamp = engine::ParseStamp(storedDateString);
  return stamp && *stamp <= clock.Now();
}

engine::DateTime GameManagerBase::GetNextDay(const engine::Clock& clock) { return clock.Now().AddDays(1); }

engine::DateTime GameManagerBase::GetNextWeek(const engine::Clock& clock) { return clock.Now().AddDays(7); }

bool GameManagerBase::IsHoursPassed(const engine::Clock& clock, std::string_view storedDateString, float reqTime) {
  const std::optional<engine::DateTime> stamp = engine::ParseStamp(storedDateString);
  return stamp && (clock.Now() - *stamp).TotalHours() >= reqTime;
}

std::string GameManagerBase::ReturnTimeLeft(const engine::Clock& clock, std::string_view storedDateString, float freq) {
  const std::optional<engine::DateTime> stamp = engine::ParseStamp(storedDateString);
  if (!stamp) {
    return {};
  }
  return engine::FormatSpan(stamp->AddSeconds(freq) - clock.Now());
}

std::string GameManagerBase::ReturnTimeLeft(const engine::Clock& clock, std::string_view storedDateString) {
  const std::optional<engine::DateTime> stamp = engine::ParseStamp(storedDateString);
  if (!stamp) {
    return {};
  }
  return engine::FormatSpan(*stamp - clock.Now());
}

// With a period of 60, 125.9 seconds become 125, then 2.08, then 2. The floor rounds downward, so
// a stamp 30 seconds ahead gives -1, not 0.
int GameManagerBase::TimeRepeatCount(const engine::Clock& clock, float frequency, std::string_view storedDateString) {
  assert(frequency > 0.0f && "TimeRepeatCount needs a period above 0 seconds");
  const std::optional<engine::DateTime> stamp = engine::ParseStamp(storedDateString);
  if (!stamp) {
    return 0;
  }
  // Truncated to whole seconds before the single-precision division, so a period ends on a whole
  // second of the stamp whatever the sub-second part of now.
  const float elapsed = static_cast<float>(SaturatingInt((clock.Now() - *stamp).TotalSeconds()));
  return SaturatingInt(std::floor(elapsed / frequency));
}

bool GameManagerBase::IsTimesUp(const engine::Clock& clock, std::string_view storedDateString, float seconds) {
  const std::optional<engine::DateTime> stamp = engine::ParseStamp(storedDateString);
  return stamp && stamp->AddSeconds(seconds) <= clock.Now();
}

float GameManagerBase::ReturnTimeLeftNormalized(const engine::Clock& clock, std::string_view storedDateString,
                                                float totalDuration) {
  assert(totalDuration > 0.0f && "ReturnTimeLeftNormalized needs a duration above 0 seconds");
  const std::optional<engine::DateTime> stamp = engine::ParseStamp(storedDateString);
  if (!stamp) {
    return 0.0f;
  }
  // With 30 seconds left of 120 this is 0.25. A stamp further ahead than totalDuration gives more
  // than 1 and is held at 1 below.
  const float ratio = static_cast<float>((*stamp - clock.Now()).TotalSeconds()) / totalDuration;
  if (ratio < 0.0f) {
    return 0.0f;
  }
  return ratio < 1.0f ? ratio : 1.0f;
}

engine::DateTime GameManagerBase::SettledStart(engine::DateTime stored, engine::DateTime now) {
  return stored > now ? WholeSeconds(now) : stored;
}

engine::DateTime GameManagerBase::SettledReturn(engine::DateTime stored, engine::DateTime now,
                                                engine::TimeSpan longest) {
  // Whole seconds at or below now + longest: what a timer of that length started now would store.
  // A stored stamp is whole seconds too, so a moment corrected once is never corrected again.
  const engine::DateTime latest = WholeSeconds(now + longest);
  return stored > latest ? latest : stored;
}

// At most one turn is taken off: 285 gives -75, while exactly 180 stays 180.
float GameManagerBase::ConvertAngle(float angle) { return angle > 180.0f ? angle - 360.0f : angle; }

// The lower limit is applied first and the upper one to its result. With limits -75 and 75,
// wrapped to 285 and 75, an angle of 270 folds to 90, is not above 105, and comes back as 285; 300
// passes both tests unchanged.
float GameManagerBase::ClampAngle(float angle, float min, float max) {
  const float wrappedAngle = WrapAngle(angle);
  const float wrappedMin = WrapAngle(min);
  const float wrappedMax = WrapAngle(max);
  const float raised = IsAbove(wrappedAngle, wrappedMin) ? wrappedAngle : wrappedMin;
  return IsBelow(raised, wrappedMax) ? raised : wrappedMax;
}

} // namespace game
