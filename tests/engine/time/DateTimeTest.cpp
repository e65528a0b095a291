/*
 * Checks calendar moments and time spans that are both stored as a count of ticks. Tables drive
 * the parsing, rounding and span-part tests, while other cases compare ticks with known dates and
 * walk the calendar day by day. Moments are built from parts through one helper and then compared,
 * formatted or shifted. The limits are tested too: results past either end stop at the end and do
 * not wrap.
 */
#include "engine/time/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace {

using engine::DateTime;
using engine::TicksPerSecond;
using engine::TimeSpan;

struct Parts {
  int Year, Month, Day, Hour, Minute, Second;
};

// An impossible date is reported as a failure but the test carries on with the default moment,
// because a fatal assertion cannot be used in a function that returns a value. The time of day
// defaults to midnight.
DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  const std::optional<DateTime> moment = DateTime::FromParts(year, month, day, hour, minute, second);
  EXPECT_TRUE(moment.has_value()) << year << "-" << month << "-" << day;
  return moment.value_or(DateTime{});
}

enum class Form { Stamp, Date };

// Pattern picks which parser reads Text. Without Expected, the parser must return nothing.
struct ParseCase {
  std::string_view Text;
  Form Pattern;
  std::optional<Parts> Expected; // nothing: refused
};

// Accepted texts come first, with leap days and the first and last years, then the refused ones.
// Many refusals differ from a good text in one place: a field out of range, a missing leading
// zero, a wrong separator, a stray space or a sign where a digit belongs. "2024-01-5 " has the ten
// characters of a date, so a length check alone would let it through.
const ParseCase ParseCases[] = {
    {"2026-01-01 09:00:00", Form::Stamp, Parts{2026, 1, 1, 9, 0, 0}},
    {"2024-02-29 23:59:59", Form::Stamp, Parts{2024, 2, 29, 23, 59, 59}},
    {"2000-02-29 12:30:45", Form::Stamp, Parts{2000, 2, 29, 12, 30, 45}},
    {"0001-01-01 00:00:00", Form::Stamp, Parts{1, 1, 1, 0, 0, 0}},
    {"9999-12-31 23:59:59", Form::Stamp, Parts{9999, 12, 31, 23, 59, 59}},
    {"2026-12-31 00:00:01", Form::Stamp, Parts{2026, 12, 31, 0, 0, 1}},
    {"2024-02-29", Form::Date, Parts{2024, 2, 29, 0, 0, 0}},
    {"1999-12-31", Form::Date, Parts{1999, 12, 31, 0, 0, 0}},

    {"", Form::Stamp, std::nullopt},
    {"", Form::Date, std::nullopt},
    {"2023-02-29 10:00:00", Form::Stamp, std::nullopt}, // not a leap year
    {"1900-02-29 10:00:00", Form::Stamp, std::nullopt}, // centuries are not, unless by 400
    {"2024-02-30 10:00:00", Form::Stamp, std::nullopt},
    {"2024-04-31 10:00:00", Form::Stamp, std::nullopt},
    {"2024-13-01 10:00:00", Form::Stamp, std::nullopt},
    {"2024-00-10 10:00:00", Form::Stamp, std::nullopt},
    {"2024-01-00 10:00:00", Form::Stamp, std::nullopt},
    {"0000-01-01 10:00:00", Form::Stamp, std::nullopt},
    {"2024-01-05 24:00:00", Form::Stamp, std::nullopt},
    {"2024-01-05 12:60:00", Form::Stamp, std::nullopt},
    {"2024-01-05 12:00:60", Form::Stamp, std::nullopt},
    {" 2024-01-05 10:00:00", Form::Stamp, std::nullopt},
    {"2024-01-05 10:00:00 ", Form::Stamp, std::nullopt},
    {"2024-1-05 10:00:00", Form::Stamp, std::nullopt},
    {"2024-01-05 1:00:00", Form::Stamp, std::nullopt},
    {"02024-01-05 10:00:0", Form::Stamp, std::nullopt}, // right length, fields shifted
    {"2024/01/05 10:00:00", Form::Stamp, std::nullopt},
    {"2024-01-05T10:00:00", Form::Stamp, std::nullopt},
    {"2024-01-05 10.00.00", Form::Stamp, std::nullopt},
    {"2024-01-05 10:00", Form::Stamp, std::nullopt},
    {"2024-01-05 10:00:00.5", Form::Stamp, std::nullopt},
    {"2024-01-0a 10:00:00", Form::Stamp, std::nullopt},
    {"+024-01-05 10:00:00", Form::Stamp, std::nullopt},
    {"2024-01-05 -1:00:00", Form::Stamp, std::nullopt},
    {"2024-01-05", Form::Stamp, std::nullopt}, // each form reads only itself
    {"2024-01-05 10:00:00", Form::Date, std::nullopt},
    {"2023-02-29", Form::Date, std::nullopt},
    {"2024-01-5 ", Form::Date, std::nullopt},
    {"2024-01-05\n", Form::Date, std::nullopt},
};

TEST(DateTimeParse, AcceptsOnlyExactPatternsAndRealMoments) {
  for (const ParseCase& c : ParseCases) {
    SCOPED_TRACE(testing::Message() << '"' << c.Text << '"');
    const std::optional<DateTime> parsed = c.Pattern == Form::Stamp ? engine::ParseStamp(c.Text)
                                                                     : engine::ParseDate(c.Text);
    // Fatal, because the lines below read both optionals. Once this holds, a parsed value means
    // that an expected one exists.
    ASSERT_EQ(parsed.has_value(), c.Expected.has_value());
    if (!parsed) {
      continue;
    }
    const Parts& e = *c.Expected;
    EXPECT_EQ(parsed->Year(), e.Year);
    EXPECT_EQ(parsed->Month(), e.Month);
    EXPECT_EQ(parsed->Day(), e.Day);
    EXPECT_EQ(parsed->Hour(), e.Hour);
    EXPECT_EQ(parsed->Minute(), e.Minute);
    EXPECT_EQ(parsed->Second(), e.Second);
    // What parses formats back to the same text.
    EXPECT_EQ(c.Pattern == Form::Stamp ? engine::FormatStamp(*parsed) : engine::FormatDate(*parsed), c.Text);
  }
}

TEST(DateTimeFormat, DropsSubSecondsAndPadsEveryField) {
  // One tick short of the next second, so rounding instead of truncating would print 08.
  const DateTime moment = At(7, 3, 4, 5, 6, 7) + TimeSpan{TicksPerSecond - 1};
  EXPECT_EQ(engine::FormatStamp(moment), "0007-03-04 05:06:07");
  EXPECT_EQ(engine::FormatDate(moment), "0007-03-04");
}

TEST(DateTimeCalendar, TicksMatchKnownMoments) {
  // The count starts at midnight on 1 January of year 1, so that moment equals a default DateTime.
  EXPECT_EQ(At(1, 1, 1).Ticks, 0);
  // 719,162 days of 864,000,000,000 ticks.
  EXPECT_EQ(At(1970, 1, 1).Ticks, 621'355'968'000'000'000);
  // The day after a leap day in a century year, where the 400-year rule must have been applied.
  EXPECT_EQ(At(2000, 3, 1).Ticks, 630'874'656'000'000'000);
  // MaxTicks is the last tick of year 9999, and its final second starts TicksPerSecond - 1 ticks
  // earlier.
  EXPECT_EQ(At(9999, 12, 31, 23, 59, 59).Ticks, DateTime::MaxTicks - (TicksPerSecond - 1));
}

// Walks every day of two leap centuries and checks the calendar fields against a day-by-day count.
TEST(DateTimeCalendar, EveryDayFollowsTheLastOne) {
  int year = 1600;
  int month = 1;
  int day = 1;
  // A separate statement of the month lengths, so the calendar is not tested against its own
  // arithmetic. 1900 gives 28 days for February and 2000 gives 29.
  const auto daysIn = [](int y, int m) {
    static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
    return m == 2 && leap ? 29 : Days[m - 1];
  };
  // Noon, so the date fields must come out right with a time of day in the ticks.
  DateTime moment = At(year, month, day, 12);
  while (year < 2401) {
    const std::optional<DateTime> fromParts = DateTime::FromParts(year, month, day, 12);
    ASSERT_TRUE(fromParts.has_value()) << year << "-" << month << "-" << day;
    ASSERT_EQ(fromParts->Ticks, moment.Ticks) << year << "-" << month << "-" << day;
    ASSERT_EQ(moment.Year(), year);
    ASSERT_EQ(moment.Month(), month);
    ASSERT_EQ(moment.Day(), day);
    // This moment advances only by adding days, while fromParts is worked out afresh on each pass.
    // Any disagreement stops the walk at the first bad date.
    moment = moment.AddDays(1);
    if (++day > daysIn(year, month)) {
      day = 1;
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
  }
}

TEST(DateTimeArithmetic, AddsAcrossMonthYearAndLeapDay) {
  EXPECT_EQ(At(2024, 2, 28, 23, 0, 0).AddSeconds(3600), At(2024, 2, 29));
  EXPECT_EQ(At(2023, 2, 28, 23, 0, 0).AddSeconds(3600), At(2023, 3, 1));
  EXPECT_EQ(At(2025, 12, 31, 9, 0, 0).AddDays(1), At(2026, 1, 1, 9, 0, 0));
  EXPECT_EQ(At(2026, 1, 1, 9, 0, 0).AddDays(-1), At(2025, 12, 31, 9, 0, 0));
  EXPECT_EQ(At(2026, 1, 1, 9, 0, 0).AddDays(7), At(2026, 1, 8, 9, 0, 0));
  EXPECT_EQ(At(2026, 1, 1, 9, 0, 0).AddSeconds(-0.0004), At(2026, 1, 1, 9, 0, 0)); // under half a millisecond
  // From 09:00 to 06:00 the next day is 21 hours.
  EXPECT_EQ((At(2026, 1, 2, 6) - At(2026, 1, 1, 9)).TotalHours(), 21.0);
  // Even the last tick of a day belongs to that day's date.
  EXPECT_EQ((At(2026, 5, 6, 23, 59, 59) + TimeSpan{TicksPerSecond - 1}).Date(), At(2026, 5, 6));
}

TEST(DateTimeArithmetic, StopsAtTheEndsOfTheCalendar) {
  const DateTime last{DateTime::MaxTicks};
  EXPECT_EQ(last.AddDays(1), last);
  // Far more seconds than a 64-bit tick count can hold, so the limit has to be applied before or
  // during the conversion, not just to the finished sum.
  EXPECT_EQ(last.AddSeconds(1e300), last);
  EXPECT_EQ(last + TimeSpan{std::numeric_limits<int64_t>::max()}, last);
  // This many days in ticks, about -1.9e21, does not fit in 64 bits either; the result must still
  // be the first moment.
  EXPECT_EQ(DateTime{}.AddDays(std::numeric_limits<int>::min()), DateTime{});
  EXPECT_EQ(DateTime{}.AddSeconds(-1), DateTime{});
  EXPECT_EQ(DateTime{} - TimeSpan{std::numeric_limits<int64_t>::max()}, DateTime{});
}

struct SecondsCase {
  double Seconds;
  int64_t Ticks;
};

TEST(TimeSpanFromSeconds, RoundsToTheNearestMillisecond) {
  constexpr int64_t Ms = engine::TicksPerMillisecond;
  // Results are whole milliseconds. 1.23456 s is 1234.56 ms and becomes 1235, and the float 59.9f,
  // slightly above 59.9 once widened, still lands on 59,900. NaN gives zero. Values too large for
  // the tick count stop at the largest multiple of a millisecond that fits, which is why the limit
  // is divided by Ms and multiplied back.
  const SecondsCase cases[] = {
      {0.0, 0},
      {0.4, 400 * Ms},
      {0.0004, 0},
      {0.0005, Ms}, // halves round away from zero
      {-0.0005, -Ms},
      {-0.0004, 0},
      {1.23456, 1235 * Ms},
      {static_cast<double>(59.9f), 59'900 * Ms},
      {3600.0, 3600 * TicksPerSecond},
      {std::nan(""), 0},
      {1e300, std::numeric_limits<int64_t>::max() / Ms * Ms},
      {-1e300, -(std::numeric_limits<int64_t>::max() / Ms * Ms)},
  };
  for (const SecondsCase& c : cases) {
    SCOPED_TRACE(c.Seconds);
    EXPECT_EQ(TimeSpan::FromSeconds(c.Seconds).Ticks, c.Ticks);
  }
}

// Hours, minutes and seconds are what remains after the larger units are taken out, not totals.
// Text shows those three without the days.
struct SpanCase {
  double Seconds;
  int64_t Days;
  int Hours, Minutes, WholeSeconds;
  std::string_view Text;
};

TEST(TimeSpanParts, KeepTheSignButPrintWithout) {
  // Parts are cut toward zero and share the span's sign: -3723.7 s gives -1 h, -2 min, -3 s. 26
  // hours become 1 day and 2 hours, and the text shows the 2 hours alone.
  const SpanCase cases[] = {
      {0, 0, 0, 0, 0, "00:00:00"},
      {26 * 3600, 1, 2, 0, 0, "02:00:00"},      // days dropped
      {25 * 3600, 1, 1, 0, 0, "01:00:00"},
      {-3 * 60, 0, 0, -3, 0, "00:03:00"},       // sign dropped
      {-90, 0, 0, -1, -30, "00:01:30"},
      {59.9, 0, 0, 0, 59, "00:00:59"},          // seconds truncated
      {-(3600 + 120 + 3.7), 0, -1, -2, -3, "01:02:03"},
      {23 * 3600 + 59 * 60 + 59.999, 0, 23, 59, 59, "23:59:59"},
      {3 * 86400 + 4 * 3600 + 5 * 60 + 6, 3, 4, 5, 6, "04:05:06"},
  };
  for (const SpanCase& c : cases) {
    SCOPED_TRACE(c.Seconds);
    const TimeSpan span = TimeSpan::FromSeconds(c.Seconds);
    EXPECT_EQ(span.Days(), c.Days);
    EXPECT_EQ(span.Hours(), c.Hours);
    EXPECT_EQ(span.Minutes(), c.Minutes);
    EXPECT_EQ(span.Seconds(), c.WholeSeconds);
    EXPECT_EQ(engine::FormatSpan(span), c.Text);
    // Negating the span must not alter the text, since the sign is never printed.
    EXPECT_EQ(engine::FormatSpan(-span), c.Text);
  }
}

TEST(TimeSpanArithmetic, SaturatesInsteadOfWrapping) {
  constexpr int64_t Max = std::numeric_limits<int64_t>::max();
  constexpr int64_t Min = std::numeric_limits<int64_t>::min();
  EXPECT_EQ((TimeSpan{Max} + TimeSpan{1}).Ticks, Max);
  EXPECT_EQ((TimeSpan{Min} - TimeSpan{1}).Ticks, Min);
  // The smallest 64-bit value has no positive counterpart, so its magnitude is capped at Max, one
  // less than the true figure. Negation below meets the same limit.
  EXPECT_EQ(TimeSpan{Min}.Duration().Ticks, Max);
  EXPECT_EQ((-TimeSpan{Min}).Ticks, Max);
  EXPECT_EQ(TimeSpan{-5}.Abs().Ticks, 5);
  EXPECT_LT(TimeSpan{-1}, TimeSpan{});
}

} // namespace
