#pragma once
// Local wall-clock moments and spans in 100-nanosecond ticks. A DateTime carries no time zone: it is
// whatever the device's clock showed, so two moments compare as the player saw them. Calendar
// arithmetic is proleptic Gregorian, years 1 to 9999; results that would leave that range stop at its
// ends rather than wrap.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr int64_t TicksPerSecond = 10'000'000;
inline constexpr int64_t TicksPerMillisecond = TicksPerSecond / 1000;
inline constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
inline constexpr int64_t TicksPerHour = TicksPerMinute * 60;
inline constexpr int64_t TicksPerDay = TicksPerHour * 24;

struct TimeSpan {
  int64_t Ticks = 0;

  // Rounded to the nearest millisecond, halves away from zero. NaN gives a zero span; values beyond
  // the tick range stop at its ends.
  static TimeSpan FromSeconds(double seconds);

  double TotalSeconds() const { return static_cast<double>(Ticks) / static_cast<double>(TicksPerSecond); }
  double TotalMinutes() const { return static_cast<double>(Ticks) / static_cast<double>(TicksPerMinute); }
  double TotalHours() const { return static_cast<double>(Ticks) / static_cast<double>(TicksPerHour); }

  // Whole days, and the hours of the day, minutes of the hour and seconds of the minute that remain.
  // All truncate toward zero and carry the span's sign: -90 s has Minutes() -1 and Seconds() -30.
  int64_t Days() const { return Ticks / TicksPerDay; }
  int Hours() const { return static_cast<int>(Ticks / TicksPerHour % 24); }
  int Minutes() const { return static_cast<int>(Ticks / TicksPerMinute % 60); }
  int Seconds() const { return static_cast<int>(Ticks / TicksPerSecond % 60); }

  TimeSpan Duration() const;
  TimeSpan Abs() const { return Duration(); }

  auto operator<=>(const TimeSpan&) const = default;
  TimeSpan operator-() const;
  friend TimeSpan operator+(TimeSpan a, TimeSpan b);
  friend TimeSpan operator-(TimeSpan a, TimeSpan b);
};

struct DateTime {
  // Since 0001-01-01 00:00:00.
  int64_t Ticks = 0;

  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999

  // Nothing when any part is outside its calendar range (month 13, February 30, hour 24, year 0).
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                           int second = 0);

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(Ticks / TicksPerHour % 24); }
  int Minute() const { return static_cast<int>(Ticks / TicksPerMinute % 60); }
  int Second() const { return static_cast<int>(Ticks / TicksPerSecond % 60); }

  // Midnight of the same day.
  DateTime Date() const { return DateTime{Ticks - Ticks % TicksPerDay}; }

  // Seconds are rounded to the nearest millisecond, as TimeSpan::FromSeconds.
  DateTime AddSeconds(double seconds) const;
  DateTime AddDays(int days) const;

  auto operator<=>(const DateTime&) const = default;
  friend DateTime operator+(DateTime moment, TimeSpan span);
  friend DateTime operator-(DateTime moment, TimeSpan span);
  friend TimeSpan operator-(DateTime a, DateTime b);
};

// "yyyy-MM-dd HH:mm:ss", 24-hour, sub-seconds dropped: the form every timer stamp is stored in.
std::string FormatStamp(DateTime moment);
// "yyyy-MM-dd".
std::string FormatDate(DateTime moment);

// Exact reads of the two forms above: every field with exactly its digits, the separators as written,
// no blanks and nothing after, and a real calendar moment. Anything else, the empty text included,
// gives nothing.
std::optional<DateTime> ParseStamp(std::string_view text);
std::optional<DateTime> ParseDate(std::string_view text);

// "hh:mm:ss" of a span's hours of the day, minutes and whole seconds, read from its absolute value:
// whole days and the sign are dropped, so 26 h prints 02:00:00 and -3 min prints 00:03:00.
std::string FormatSpan(TimeSpan span);

} // namespace engine
