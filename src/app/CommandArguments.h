#pragma once
// Reading a command's words as numbers and spans of game time; a bad word is refused with a
// CommandError that quotes it.
#include "app/AutomationCommand.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>
#include <type_traits>

namespace app {

// The most frames one command runs: a day of game time.
constexpr long MaxFramesPerCommand = 60L * 60 * 60 * 24;

// The whole word as a number (finite, for floating point); `what` names it in the refusal.
template <typename T>
T ParseNumber(const std::string& text, const char* what) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc{} || ptr != end) throw CommandError(std::string("bad ") + what + ": \"" + text + "\"");
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(value)) throw CommandError(std::string("bad ") + what + ": \"" + text + "\"");
  return value;
}

// Frames of a span of seconds, round(S × 60): `wait 0.5` is 30 frames. At most a day.
long FramesOf(const std::string& seconds);

// The answer of a command that reports nothing but success.
nlohmann::json Ok();

} // namespace app
