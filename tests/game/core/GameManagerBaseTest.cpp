/*
 * Checks the date and angle helpers, static functions that get the clock or the present moment
 * handed to them, so no game is launched. The time tests share one pattern: a table row gives a
 * stored stamp and a "now", the virtual clock is set to that now, and the helper's answer is
 * compared with the row. Stamps under test stay raw text, because unreadable ones are cases too
 * and must give a quiet answer such as false, 0 or an empty string. The angle tests need no clock
 * and run on plain numbers.
 */
#include "game/core/GameManagerBase.h"

#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

using engine::DateTime;
using engine::TimeSpan;
using game::GameManagerBase;

// For text known to be well formed: value() throws on anything ParseStamp cannot read. Stamps that
// may be bad go to the helpers as text instead.
DateTime Stamp(std::string_view text) { return engine::ParseStamp(text).value(); }

// "Now" is a virtual wall clock each question is asked of.
class GameManagerBaseTest : public testing::Test {
protected:
  // A whole-second local moment, plus a fraction of a second when the case needs one.
  void SetNow(std::string_view text, double extraSeconds = 0.0) {
    // A stamp is written in whole seconds, so the fraction has to be added after parsing.
    _clock.Set(Stamp(text).AddSeconds(extraSeconds));
  }

  // A fixed starting moment keeps results independent of the machine's clock; the tests set their
  // own now before asking.
  engine::VirtualClock _clock{Stamp("2026-01-01 09:00:00")};
};

using Question = bool (*)(const engine::Clock& clock, std::string_view stamp, float value);

// These four wrappers give the questions one signature so that a single table can hold them all.
// The unnamed float marks a question that takes no amount.
bool AskIsNextDay(const engine::Clock& clock, std::string_view stamp, float) {
  return GameManagerBase::IsNextDay(clock, stamp);
}
bool AskIsSameOrNextDay(const engine::Clock& clock, std::string_view stamp, float) {
  return GameManagerBase::IsSameOrNextDay(clock, stamp);
}
bool AskIsHoursPassed(const engine::Clock& clock, std::string_view stamp, float hours) {
  return GameManagerBase::IsHoursPassed(clock, stamp, hours);
}
bool AskIsTimesUp(const engine::Clock& clock, std::string_view stamp, float seconds) {
  return GameManagerBase::IsTimesUp(clock, stamp, seconds);
}

// The unit of Value depends on Ask: hours for AskIsHoursPassed, seconds for AskIsTimesUp, and
// ignored by the two day questions. NowFraction is the part of a second added to Now.
struct QuestionCase {
  const char* Label;
  Question Ask;
  std::string_view StoredStamp;
  std::string_view Now;
  double NowFraction;
  float Value;
  bool Expected;
};

// IsNextDay reads a bare date while the other three read a full stamp, and each answers false to
// the other form or to an empty text. Limits count as reached: 12:30:00 plus 2 hours is true at
// exactly 14:30:00 and false for a stamp one second later. A stamp in the future is false even
// with an amount of 0, because the time passed is negative.
const QuestionCase QuestionCases[] = {
    {"next day: yesterday", AskIsNextDay, "2026-03-09", "2026-03-10 00:00:00", 0, 0, true},
    {"next day: last year", AskIsNextDay, "2025-12-31", "2026-01-01 00:00:00", 0, 0, true},
    {"next day: today at midnight", AskIsNextDay, "2026-03-10", "2026-03-10 00:00:00", 0, 0, false},
    {"next day: today mid-afternoon", AskIsNextDay, "2026-03-10", "2026-03-10 14:30:00", 0, 0, false},
    {"next day: today last instant", AskIsNextDay, "2026-03-10", "2026-03-10 23:59:59", 0.999, 0, false},
    {"next day: tomorrow", AskIsNextDay, "2026-03-11", "2026-03-10 14:30:00", 0, 0, false},
    {"next day: full stamp never reads", AskIsNextDay, "2026-03-09 10:00:00", "2026-03-10 14:30:00", 0, 0, false},
    {"next day: empty", AskIsNextDay, "", "2026-03-10 14:30:00", 0, 0, false},
    {"next day: not a date", AskIsNextDay, "2026-02-30", "2026-03-10 14:30:00", 0, 0, false},

    {"same or next: equal second", AskIsSameOrNextDay, "2026-03-10 14:30:00", "2026-03-10 14:30:00", 0, 0, true},
    {"same or next: within the second", AskIsSameOrNextDay, "2026-03-10 14:30:00", "2026-03-10 14:30:00", 0.5, 0,
     true},
    {"same or next: past", AskIsSameOrNextDay, "2026-03-01 08:00:00", "2026-03-10 14:30:00", 0, 0, true},
    {"same or next: one second ahead", AskIsSameOrNextDay, "2026-03-10 14:30:01", "2026-03-10 14:30:00", 0, 0, false},
    {"same or next: date only never reads", AskIsSameOrNextDay, "2026-03-09", "2026-03-10 14:30:00", 0, 0, false},
    {"same or next: empty", AskIsSameOrNextDay, "", "2026-03-10 14:30:00", 0, 0, false},

    {"hours: exactly two", AskIsHoursPassed, "2026-03-10 12:30:00", "2026-03-10 14:30:00", 0, 2.0f, true},
    {"hours: a second short", AskIsHoursPassed, "2026-03-10 12:30:01", "2026-03-10 14:30:00", 0, 2.0f, false},
    {"hours: fractional", AskIsHoursPassed, "2026-03-10 13:00:00", "2026-03-10 14:30:00", 0, 1.5f, true},
    {"hours: across days", AskIsHoursPassed, "2026-03-09 14:30:00", "2026-03-10 14:30:00", 0, 24.0f, true},
    {"hours: future stamp", AskIsHoursPassed, "2026-03-10 15:30:00", "2026-03-10 14:30:00", 0, 0.0f, false},
    {"hours: empty", AskIsHoursPassed, "", "2026-03-10 14:30:00", 0, 0.0f, false},

    {"times up: 0 s on the current second", AskIsTimesUp, "2026-03-10 14:30:00", "2026-03-10 14:30:00", 0, 0.0f,
     true},
    {"times up: period just over", AskIsTimesUp, "2026-03-10 14:29:00", "2026-03-10 14:30:00", 0, 60.0f, true},
    {"times up: a second to go", AskIsTimesUp, "2026-03-10 14:29:00", "2026-03-10 14:30:00", 0, 61.0f, false},
    {"times up: half second reached", AskIsTimesUp, "2026-03-10 14:30:00", "2026-03-10 14:30:00", 0.5, 0.5f, true},
    {"times up: half second not yet", AskIsTimesUp, "2026-03-10 14:30:00", "2026-03-10 14:30:00", 0.4, 0.5f, false},
    {"times up: future stamp", AskIsTimesUp, "2026-03-10 14:30:01", "2026-03-10 14:30:00", 0, 0.0f, false},
    {"times up: empty", AskIsTimesUp, "", "2026-03-10 14:30:00", 0, 0.0f, false},
    {"times up: blank around", AskIsTimesUp, " 2026-03-10 14:29:00", "2026-03-10 14:30:00", 0, 0.0f, false},
};

TEST_F(GameManagerBaseTest, YesNoQuestionsOnStamps) {
  for (const QuestionCase& c : QuestionCases) {
    // The label is attached to failures inside the loop; without it all rows would report the same
    // line.
    SCOPED_TRACE(c.Label);
    SetNow(c.Now, c.NowFraction);
    EXPECT_EQ(c.Ask(_clock, c.StoredStamp, c.Value), c.Expected);
  }
}

// With Freq the stamp is the start of a period and the text counts down to its end; without it the
// stamp itself is the moment measured to or from.
struct TimeLeftCase {
  const char* Label;
  std::string_view StoredStamp;
  std::string_view Now;
  double NowFraction;
  std::optional<float> Freq; // nothing: the overload without a period
  std::string_view Expected;
};

// Fractions are cut, not rounded: a period from 14:00:00 ends at 15:00:00, and at 14:30:00.4 there
// are 29 min 59.6 s left, shown as 00:29:59. Whole days and the sign are dropped as well, so 25
// hours reads 01:00:00, and a period that ended 5 s ago reads 00:00:05, just like one with 5 s to
// go. A caller cannot tell these apart from the text.
const TimeLeftCase TimeLeftCases[] = {
    {"half an hour and 0.4 s into an hour", "2026-03-10 14:00:00", "2026-03-10 14:30:00", 0.4, 3600.0f, "00:29:59"},
    {"period just started", "2026-03-10 14:30:00", "2026-03-10 14:30:00", 0, 3600.0f, "01:00:00"},
    {"period of 25 hours drops the day", "2026-03-10 14:30:00", "2026-03-10 14:30:00", 0, 90000.0f, "01:00:00"},
    {"period passed drops the sign", "2026-03-10 14:28:55", "2026-03-10 14:30:00", 0, 60.0f, "00:00:05"},
    {"period with a bad stamp", "2026-03-10 14:30", "2026-03-10 14:30:00", 0, 60.0f, ""},
    {"26 hours ahead", "2026-03-11 16:30:00", "2026-03-10 14:30:00", 0, std::nullopt, "02:00:00"},
    {"3 minutes passed", "2026-03-10 14:27:00", "2026-03-10 14:30:00", 0, std::nullopt, "00:03:00"},
    {"59.9 s ahead", "2026-03-10 14:31:00", "2026-03-10 14:30:00", 0.1, std::nullopt, "00:00:59"},
    {"now", "2026-03-10 14:30:00", "2026-03-10 14:30:00", 0, std::nullopt, "00:00:00"},
    {"empty", "", "2026-03-10 14:30:00", 0, std::nullopt, ""},
    {"date only", "2026-03-11", "2026-03-10 14:30:00", 0, std::nullopt, ""},
};

TEST_F(GameManagerBaseTest, TimeLeftTexts) {
  for (const TimeLeftCase& c : TimeLeftCases) {
    SCOPED_TRACE(c.Label);
    SetNow(c.Now, c.NowFraction);
    // Two overloads, picked by whether the row has a period; a missing Freq is not the same as a
    // period of 0.
    const std::string text = c.Freq ? GameManagerBase::ReturnTimeLeft(_clock, c.StoredStamp, *c.Freq)
                                    : GameManagerBase::ReturnTimeLeft(_clock, c.StoredStamp);
    EXPECT_EQ(text, c.Expected);
  }
}

// Frequency is the length of one period in seconds, despite its name, and Expected may be negative
// for a stamp in the future.
struct RepeatCase {
  const char* Label;
  std::string_view StoredStamp;
  std::string_view Now;
  double NowFraction;
  float Frequency;
  int Expected;
};

// The count is the elapsed time divided by the period, rounded down: 179 / 60 gives 2 and 180 / 60
// gives 3. Rounding down also holds below zero, so 5 s ahead with 10 s periods is -0.5 and becomes
// -1, and 11 s ahead becomes -2. Cutting toward zero would give 0 and -1.
const RepeatCase RepeatCases[] = {
    {"179 s of 60 s periods", "2026-03-10 14:27:01", "2026-03-10 14:30:00", 0, 60.0f, 2},
    {"180 s of 60 s periods", "2026-03-10 14:27:00", "2026-03-10 14:30:00", 0, 60.0f, 3},
    {"sub-second part ignored", "2026-03-10 14:27:01", "2026-03-10 14:30:00", 0.99, 60.0f, 2},
    {"none yet", "2026-03-10 14:30:00", "2026-03-10 14:30:00", 0, 60.0f, 0},
    {"short periods", "2026-03-10 14:29:57", "2026-03-10 14:30:00", 0, 0.5f, 6},
    {"a day of hours", "2026-03-09 14:30:00", "2026-03-10 14:30:00", 0, 3600.0f, 24},
    {"5 s ahead", "2026-03-10 14:30:05", "2026-03-10 14:30:00", 0, 10.0f, -1},
    {"11 s ahead", "2026-03-10 14:30:11", "2026-03-10 14:30:00", 0, 10.0f, -2},
    {"empty", "", "2026-03-10 14:30:00", 0, 60.0f, 0},
    {"unreadable", "yesterday", "2026-03-10 14:30:00", 0, 60.0f, 0},
};

// An empty or unreadable stamp gives 0, the same answer as a period that has not yet run out.
TEST_F(GameManagerBaseTest, TimeRepeatCountCountsWholePeriods) {
  for (const RepeatCase& c : RepeatCases) {
    SCOPED_TRACE(c.Label);
    SetNow(c.Now, c.NowFraction);
    EXPECT_EQ(GameManagerBase::TimeRepeatCount(_clock, c.Frequency, c.StoredStamp), c.Expected);
  }
}

// StoredEnd is the moment the wait ends, not the one it started, and TotalDuration is its full
// length in seconds.
struct NormalizedCase {
  const char* Label;
  std::string_view StoredEnd;
  std::string_view Now;
  double NowFraction;
  float TotalDuration;
  float Expected;
};

// The value is the time left divided by the duration, held between 0 and 1. With the end at
// 14:30:01 and now at 14:30:00.75, a quarter of a 1 s wait is left, 0.25. Two minutes left of a
// one-minute wait would be 2 and is held at 1; past the end it is held at 0, which is also the
// answer to an unreadable stamp.
const NormalizedCase NormalizedCases[] = {
    {"at the start", "2026-03-10 14:31:00", "2026-03-10 14:30:00", 0, 60.0f, 1.0f},
    {"half way", "2026-03-10 14:30:30", "2026-03-10 14:30:00", 0, 60.0f, 0.5f},
    {"sub-second", "2026-03-10 14:30:01", "2026-03-10 14:30:00", 0.75, 1.0f, 0.25f},
    {"more left than the period", "2026-03-10 14:32:00", "2026-03-10 14:30:00", 0, 60.0f, 1.0f},
    {"at the end", "2026-03-10 14:30:00", "2026-03-10 14:30:00", 0, 60.0f, 0.0f},
    {"past the end", "2026-03-10 14:29:50", "2026-03-10 14:30:00", 0, 60.0f, 0.0f},
    {"empty", "", "2026-03-10 14:30:00", 0, 60.0f, 0.0f},
    {"date only", "2026-03-11", "2026-03-10 14:30:00", 0, 60.0f, 0.0f},
};

// Unlike the texts above, the fraction of a second counts here, so a progress bar can move
// smoothly between whole seconds.
TEST_F(GameManagerBaseTest, ReturnTimeLeftNormalizedRunsFromOneToZero) {
  for (const NormalizedCase& c : NormalizedCases) {
    SCOPED_TRACE(c.Label);
    SetNow(c.Now, c.NowFraction);
    EXPECT_FLOAT_EQ(GameManagerBase::ReturnTimeLeftNormalized(_clock, c.StoredEnd, c.TotalDuration), c.Expected);
  }
}

TEST_F(GameManagerBaseTest, NextDayAndWeekKeepTheTimeOfDay) {
  // 2028 is a leap year, so the next day is 29 February and seven days on is 6 March. The quarter
  // second must survive, which is why it is added to the expected moments too.
  SetNow("2028-02-28 23:15:30", 0.25);
  EXPECT_EQ(GameManagerBase::GetNextDay(_clock), Stamp("2028-02-29 23:15:30").AddSeconds(0.25));
  EXPECT_EQ(GameManagerBase::GetNextWeek(_clock), Stamp("2028-03-06 23:15:30").AddSeconds(0.25));
  // Both steps cross into the next year here, with the time of day unchanged.
  SetNow("2026-12-31 09:00:00");
  EXPECT_EQ(GameManagerBase::GetNextDay(_clock), Stamp("2027-01-01 09:00:00"));
  EXPECT_EQ(GameManagerBase::GetNextWeek(_clock), Stamp("2027-01-07 09:00:00"));
}

// The clock rule: a stored start never later than now, a stored return never more than its
// longest wait ahead; corrections land on whole seconds and are never corrected again.
struct SettleCase {
  const char* Label;
  std::string_view Stored;
  std::string_view Now;
  double NowFraction;
  double LongestSeconds;
  std::string_view Start;  // SettledStart
  std::string_view Return; // SettledReturn
};

// A start is the earlier of the stored moment and now cut to the second. A return is the earlier
// of the stored moment and that same now plus the longest wait: at 14:30:00.75 with 60 s the limit
// is 14:31:00, so a stored 14:31:01 moves back one second. After the clock is set back a day, a
// 600 s wait ends at 14:40:00 instead of tomorrow. Near the end of the calendar, now plus an hour
// does not exist, and the stored moment stands.
const SettleCase SettleCases[] = {
    {"in the past", "2026-03-10 14:29:00", "2026-03-10 14:30:00", 0, 60, "2026-03-10 14:29:00", "2026-03-10 14:29:00"},
    {"on now", "2026-03-10 14:30:00", "2026-03-10 14:30:00", 0, 60, "2026-03-10 14:30:00", "2026-03-10 14:30:00"},
    {"a second ahead", "2026-03-10 14:30:01", "2026-03-10 14:30:00", 0, 60, "2026-03-10 14:30:00",
     "2026-03-10 14:30:01"},
    {"ahead within the second", "2026-03-10 14:30:01", "2026-03-10 14:30:00", 0.5, 60, "2026-03-10 14:30:00",
     "2026-03-10 14:30:01"},
    {"exactly the longest ahead", "2026-03-10 14:31:00", "2026-03-10 14:30:00", 0, 60, "2026-03-10 14:30:00",
     "2026-03-10 14:31:00"},
    {"a second past the longest", "2026-03-10 14:31:01", "2026-03-10 14:30:00", 0, 60, "2026-03-10 14:30:00",
     "2026-03-10 14:31:00"},
    {"past the longest, now mid-second", "2026-03-10 14:31:01", "2026-03-10 14:30:00", 0.75, 60, "2026-03-10 14:30:00",
     "2026-03-10 14:31:00"},
    {"the clock set back a day", "2026-03-11 14:30:15", "2026-03-10 14:30:00", 0, 600, "2026-03-10 14:30:00",
     "2026-03-10 14:40:00"},
    {"a moment left at the end of the calendar", "9999-12-31 23:59:59", "2026-03-10 14:30:00", 0, 15,
     "2026-03-10 14:30:00", "2026-03-10 14:30:15"},
    {"now at the end of the calendar", "9999-12-31 23:59:59", "9999-12-31 23:59:50", 0, 3600, "9999-12-31 23:59:50",
     "9999-12-31 23:59:59"},
    {"years behind", "1990-01-01 00:00:00", "2026-03-10 14:30:00", 0, 600, "1990-01-01 00:00:00",
     "1990-01-01 00:00:00"},
    {"no length", "2026-03-10 14:30:01", "2026-03-10 14:30:00", 0, 0, "2026-03-10 14:30:00", "2026-03-10 14:30:00"},
};

// Both functions get the same stored stamp, although a real one is either a start or a return, so
// that each row shows how the two rules differ.
TEST_F(GameManagerBaseTest, SettledMomentsWaitAtMostTheirLengthAndNeverPayEarly) {
  for (const SettleCase& c : SettleCases) {
    SCOPED_TRACE(c.Label);
    SetNow(c.Now, c.NowFraction);
    const DateTime now = _clock.Now();
    const TimeSpan longest = TimeSpan::FromSeconds(c.LongestSeconds);
    const DateTime start = GameManagerBase::SettledStart(Stamp(c.Stored), now);
    const DateTime back = GameManagerBase::SettledReturn(Stamp(c.Stored), now, longest);
    EXPECT_EQ(engine::FormatStamp(start), c.Start);
    EXPECT_EQ(engine::FormatStamp(back), c.Return);
    // The text comparison above works in whole seconds; comparing the moments themselves also
    // catches a leftover fraction, which would be lost once the stamp is stored.
    EXPECT_EQ(start, Stamp(c.Start)) << "whole seconds, as a stamp stores them";
    EXPECT_EQ(back, Stamp(c.Return));
    // Read again a moment later, a settled moment stands.
    const DateTime later = now + TimeSpan::FromSeconds(0.5);
    // Settling must be stable: the result is fed back half a second later and may not move, or a
    // stored moment would creep forward each time it was read.
    EXPECT_EQ(GameManagerBase::SettledStart(start, later), start);
    EXPECT_EQ(GameManagerBase::SettledReturn(back, later, longest), back);
  }
}

struct ConvertCase {
  float Angle;
  float Expected;
};

// Angles above 180 become their negative equivalent, 270 - 360 = -90, while 180 itself stays. The
// other side is not folded, so -200 comes back as it is; a caller that needs -180 to 180 must not
// pass angles below -180.
TEST(GameManagerBaseAngles, ConvertAngleFoldsAbove180) {
  const ConvertCase cases[] = {{0, 0}, {90, 90}, {180, 180}, {180.5f, -179.5f}, {270, -90},
                               {360, 0}, {540, 180}, {-30, -30}, {-200, -200}};
  for (const ConvertCase& c : cases) {
    SCOPED_TRACE(c.Angle);
    EXPECT_FLOAT_EQ(GameManagerBase::ConvertAngle(c.Angle), c.Expected);
  }
}

// Min and Max may be negative, but Expected is not: a negative result is returned with 360 added.
struct ClampCase {
  float Angle;
  float Min;
  float Max;
  float Expected;
};

// The angle is brought within one turn before it is limited: 370 counts as 10, and -420 as -60,
// which lies inside -75 to 75 and comes back as 300. A limit is wrapped in the same way, so -5
// held to -3 returns 357. Callers that compare the result with a negative limit have to convert it
// first.
TEST(GameManagerBaseAngles, ClampAngleKeepsBetweenLimitsWrapped) {
  const ClampCase cases[] = {
      {10, -75, 75, 10},
      {100, -75, 75, 75},
      {-60, -75, 75, 300},
      {170, -75, 75, 285}, // nearer the lower limit, which comes back wrapped
      {-75, -75, 75, 285},
      {75, -75, 75, 75},
      {370, -75, 75, 10},
      {-420, -75, 75, 300},
      {0, -75, 75, 0},
      {90, 70, 110, 90}, // a wheel at rest
      {125, 70, 110, 110},
      {50, 70, 110, 70},
      {5, -3, 3, 3},
      {-5, -3, 3, 357},
  };
  for (const ClampCase& c : cases) {
    // Rows have no label, so the trace is built from the angle and its limits.
    SCOPED_TRACE(testing::Message() << c.Angle << " in [" << c.Min << ", " << c.Max << "]");
    EXPECT_FLOAT_EQ(GameManagerBase::ClampAngle(c.Angle, c.Min, c.Max), c.Expected);
  }
}

} // namespace
