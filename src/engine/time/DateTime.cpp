/*
 * Turns tick counts into calendar fields and text, and back. FromParts checks the fields and
 * counts days through DaysSinceYearOne; CivilFromTicks is the inverse, and the getters and
 * formatters rely on it. Sums and differences with a span first saturate at the 64-bit limits, and
 * those giving a moment are then clamped to the DateTime range. The parsers check only the shape
 * of the text and leave the calendar rules to FromParts.
 */
#include "engine/time/DateTime.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr int64_t MaxInt64 = std::numeric_limits<int64_t>::max();
constexpr int64_t MinInt64 = std::numeric_limits<int64_t>::min();

// A sum can overflow only when both operands have the same sign, so the sign of b tells which end
// was passed.
int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) {
    return b > 0 ? MaxInt64 : MinInt64;
  }
  return sum;
}

// A difference overflows only when the signs differ: taking away a negative b runs past the top, a
// positive one past the bottom.
int64_t SaturatingSub(int64_t a, int64_t b) {
  int64_t difference = 0;
  if (__builtin_sub_overflow(a, b, &difference)) {
    return b < 0 ? MaxInt64 : MinInt64;
  }
  return difference;
}

DateTime ClampedMoment(int64_t ticks) { return DateTime{std::clamp<int64_t>(ticks, 0, DateTime::MaxTicks)}; }

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// The month must already be 1 to 12, as it indexes the table.
int DaysInMonth(int year, int month) {
  static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : Days[month - 1];
}

// Counting from 0000-03-01 puts the leap day at the end of each year, so every era of 400 years has
// the same shape and no negative numbers appear for years 1 and up.
constexpr int64_t DaysFromMarchEpochToYearOne = 306;

// Days from 0001-01-01, which gives 0. January and February count as the end of the year before:
// 0001-01-01 has y = 0 and dayOfYear 306, less the 306 of the epoch. 0001-03-01 has y = 1, so 365
// + 0 - 306 = 59, the length of January and February.
int64_t DaysSinceYearOne(int year, int month, int day) {
  const int64_t y = year - (month <= 2 ? 1 : 0);
  const int64_t era = y / 400;
  const int64_t yearOfEra = y - era * 400;
  // (153·m + 2) / 5 is the number of days before month m counted from March, since five months
  // from March add up to 153 days: March 0, April 31, May 61.
  const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - DaysFromMarchEpochToYearOne;
}

struct CivilDate {
  int Year;
  int Month;
  int Day;
};

// Undoes DaysSinceYearOne. The ticks must not be negative, since the divisions are meant to round
// down.
CivilDate CivilFromTicks(int64_t ticks) {
  const int64_t days = ticks / TicksPerDay + DaysFromMarchEpochToYearOne;
  const int64_t era = days / 146097;
  const int64_t dayOfEra = days - era * 146097;
  // Takes out the leap days before dividing by 365, so that a leap day stays in its own year. Day
  // 1460 is the leap day closing year 3: (1460 - 1) / 365 = 3, where a plain division would give
  // 4. The last term does the same for day 146096, the final day of the era.
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // The inverse of the month formula: day 30 gives 152 / 153 = 0, still March, and day 31 gives
  // 157 / 153 = 1, April.
  const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  const int month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  // January and February were counted with the year before, so the year is put back here.
  const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

// Writes value as exactly `width` digits, most significant first.
char* WriteDigits(char* out, int value, int width) {
  // Filled from the right, because the remainder yields the last digit first. The value must not
  // be negative, and digits beyond `width` are lost from the front.
  for (int i = width - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return out + width;
}

// Reads exactly `width` ASCII digits at `at`; false when any of them is something else.
bool ReadDigits(std::string_view text, size_t at, size_t width, int& value) {
  value = 0;
  for (size_t i = at; i < at + width; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') {
      return false;
    }
    value = value * 10 + (c - '0');
  }
  return true;
}

constexpr size_t DateLength = 10;  // yyyy-MM-dd
constexpr size_t StampLength = 19; // yyyy-MM-dd HH:mm:ss

// The "yyyy-MM-dd" that opens both forms; the caller has checked the length.
bool ReadDateFields(std::string_view text, int& year, int& month, int& day) {
  return text[4] == '-' && text[7] == '-' && ReadDigits(text, 0, 4, year) && ReadDigits(text, 5, 2, month) &&
         ReadDigits(text, 8, 2, day);
}

} // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
  // NaN has to leave first: it would pass through the clamp, and converting it to an integer is
  // undefined.
  if (std::isnan(seconds)) {
    return {};
  }
  constexpr double MaxMilliseconds = static_cast<double>(MaxInt64 / TicksPerMillisecond);
  // The cast below truncates toward zero, so adding half with the sign of the value rounds it:
  // 1.2346 s becomes 1235.1 and then 1235 ms, and -1.2346 s becomes -1235.
  const double milliseconds = seconds * 1000.0 + (seconds >= 0.0 ? 0.5 : -0.5);
  // Clamped before the cast, as a double outside the int64_t range has no defined conversion. The
  // limit is in whole milliseconds, so the multiplication back to ticks cannot overflow either.
  const double clamped = std::clamp(milliseconds, -MaxMilliseconds, MaxMilliseconds);
  return TimeSpan{static_cast<int64_t>(clamped) * TicksPerMillisecond};
}

// The lowest int64_t has no positive counterpart, so it maps to the highest value, one tick short
// of the exact length.
TimeSpan TimeSpan::Duration() const { return TimeSpan{Ticks == MinInt64 ? MaxInt64 : (Ticks < 0 ? -Ticks : Ticks)}; }

TimeSpan TimeSpan::operator-() const { return TimeSpan{Ticks == MinInt64 ? MaxInt64 : -Ticks}; }

TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan{SaturatingAdd(a.Ticks, b.Ticks)}; }

TimeSpan operator-(TimeSpan a, TimeSpan b) { return TimeSpan{SaturatingSub(a.Ticks, b.Ticks)}; }

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
  // The order matters: the month is tested before DaysInMonth uses it as an index.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    return std::nullopt;
  }
  const int64_t ticks = DaysSinceYearOne(year, month, day) * TicksPerDay + hour * TicksPerHour +
                        minute * TicksPerMinute + second * TicksPerSecond;
  return DateTime{ticks};
}

int DateTime::Year() const { return CivilFromTicks(Ticks).Year; }

int DateTime::Month() const { return CivilFromTicks(Ticks).Month; }

int DateTime::Day() const { return CivilFromTicks(Ticks).Day; }

DateTime DateTime::AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }

DateTime DateTime::AddDays(int days) const {
  // Ten thousand years of days is far past either end, and keeps the product inside 64 bits.
  constexpr int64_t MaxDays = 10'000LL * 366;
  const int64_t clampedDays = std::clamp<int64_t>(days, -MaxDays, MaxDays);
  return *this + TimeSpan{clampedDays * TicksPerDay};
}

// Saturating before clamping makes a huge span stop at the last moment; a wrapped sum would be
// negative and clamp to the first one.
DateTime operator+(DateTime moment, TimeSpan span) { return ClampedMoment(SaturatingAdd(moment.Ticks, span.Ticks)); }

DateTime operator-(DateTime moment, TimeSpan span) { return ClampedMoment(SaturatingSub(moment.Ticks, span.Ticks)); }

// Two moments between 0 and MaxTicks differ by less than the 64-bit range, so plain subtraction is
// enough.
TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan{a.Ticks - b.Ticks}; }

std::string FormatStamp(DateTime moment) {
  // Converted once for all three fields, where Year(), Month() and Day() would each repeat the
  // whole calculation.
  const CivilDate date = CivilFromTicks(moment.Ticks);
  char text[StampLength];
  char* out = WriteDigits(text, date.Year, 4);
  *out++ = '-';
  out = WriteDigits(out, date.Month, 2);
  *out++ = '-';
  out = WriteDigits(out, date.Day, 2);
  *out++ = ' ';
  out = WriteDigits(out, moment.Hour(), 2);
  *out++ = ':';
  out = WriteDigits(out, moment.Minute(), 2);
  *out++ = ':';
  out = WriteDigits(out, moment.Second(), 2);
  // The buffer holds exactly the 19 characters and no terminating zero, so the string is built
  // from both ends of the range.
  return std::string(text, out);
}

std::string FormatDate(DateTime moment) {
  const CivilDate date = CivilFromTicks(moment.Ticks);
  char text[DateLength];
  char* out = WriteDigits(text, date.Year, 4);
  *out++ = '-';
  out = WriteDigits(out, date.Month, 2);
  *out++ = '-';
  out = WriteDigits(out, date.Day, 2);
  return std::string(text, out);
}

std::optional<DateTime> ParseDate(std::string_view text) {
  int year = 0;
  int month = 0;
  int day = 0;
  // The length is tested first because ReadDateFields reads fixed positions up to index 9 without
  // checking.
  if (text.size() != DateLength || !ReadDateFields(text, year, month, day)) {
    return std::nullopt;
  }
  // Well-formed text can still name no real day: 2023-02-29 gets this far and is refused here.
  return DateTime::FromParts(year, month, day);
}

std::optional<DateTime> ParseStamp(std::string_view text) {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  // The length test guards every index after it, up to the second's last digit at 18. The digit
  // reads also refuse signs and blanks, so "+1" is no hour.
  if (text.size() != StampLength || !ReadDateFields(text, year, month, day) || text[10] != ' ' ||
      text[13] != ':' || text[16] != ':' || !ReadDigits(text, 11, 2, hour) || !ReadDigits(text, 14, 2, minute) ||
      !ReadDigits(text, 17, 2, second)) {
    return std::nullopt;
  }
  return DateTime::FromParts(year, month, day, hour, minute, second);
}

std::string FormatSpan(TimeSpan span) {
  // The sign has to go before the digits are written, since WriteDigits would turn a negative
  // remainder into a character below '0'. A span of -90 s becomes 90 s and prints 00:01:30.
  const TimeSpan length = span.Duration();
  char text[8];
  char* out = WriteDigits(text, length.Hours(), 2);
  *out++ = ':';
  out = WriteDigits(out, length.Minutes(), 2);
  *out++ = ':';
  out = WriteDigits(out, length.Seconds(), 2);
  return std::string(text, out);
}

} // namespace engine
