#pragma once
// Class-wide helpers of every game manager: the timer questions asked of stored date stamps, and the
// angle folding used by steering. They hold no state; the generic GameManager derives from this so
// GameManager<T>::IsNextDay reads as the rest of the game expects.
//
// Stamps are the stored text unchanged: "yyyy-MM-dd HH:mm:ss", except IsNextDay which takes
// "yyyy-MM-dd". A stamp that does not read exactly (an empty key included) is not an error: it means
// "never set", and each function answers its neutral value without logging. "Now" is the clock passed
// first, the scene's Services().Clock() in the game.
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"

#include <string>
#include <string_view>

namespace game {

class GameManagerBase {
public:
  // True when the stamp's calendar date is before today's.
  static bool IsNextDay(const engine::Clock& clock, std::string_view storedDateString);
  // True once the stamp's moment has come (stamp <= now).
  static bool IsSameOrNextDay(const engine::Clock& clock, std::string_view storedDateString);
  static engine::DateTime GetNextDay(const engine::Clock& clock);
  static engine::DateTime GetNextWeek(const engine::Clock& clock);
  // True when at least reqTime hours (fractional) have passed since the stamp.
  static bool IsHoursPassed(const engine::Clock& clock, std::string_view storedDateString, float reqTime);
  // "hh:mm:ss" of (stamp + freq seconds) - now; days and sign dropped. Empty when the stamp does not read.
  static std::string ReturnTimeLeft(const engine::Clock& clock, std::string_view storedDateString, float freq);
  // "hh:mm:ss" of stamp - now; days and sign dropped. Empty when the stamp does not read.
  static std::string ReturnTimeLeft(const engine::Clock& clock, std::string_view storedDateString);
  // Whole periods of `frequency` seconds (> 0) since the stamp; negative for a stamp in the future.
  static int TimeRepeatCount(const engine::Clock& clock, float frequency, std::string_view storedDateString);
  // True when stamp + seconds <= now.
  static bool IsTimesUp(const engine::Clock& clock, std::string_view storedDateString, float seconds);
  // The stamp is the end of a period of totalDuration seconds (> 0): 1 at its start, falling to 0 at
  // the end and staying there.
  static float ReturnTimeLeftNormalized(const engine::Clock& clock, std::string_view storedDateString,
                                        float totalDuration);

  // The clock rule for moments a timer keeps in the store. The device's clock may have been set back
  // since a moment was written; read through these, a timer then waits at most its own length and
  // never pays early. A corrected moment comes back in whole seconds, as a stamp holds it, and the
  // owner stores it in place of the old stamp: read again later, against a newer now, the same
  // stamp would be corrected again and the wait would slide on for as long as the clock stays behind.
  //
  // A start (a batch began then): later than now counts as now.
  static engine::DateTime SettledStart(engine::DateTime stored, engine::DateTime now);
  // A moment something comes back (ripe, grown back), `longest` the longest wait it can be given:
  // more than that ahead of now counts as now + longest.
  static engine::DateTime SettledReturn(engine::DateTime stored, engine::DateTime now, engine::TimeSpan longest);

  // Degrees: an angle above 180 as its negative equivalent.
  static float ConvertAngle(float angle);
  // Degrees: the angle kept between min and max going the short way round the circle; the result is
  // wrapped into [0, 360], so a lower limit of -75 comes back as 285.
  static float ClampAngle(float angle, float min, float max);
};

} // namespace game
