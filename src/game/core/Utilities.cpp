#include "game/core/Utilities.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/DateTime.h"
#include "engine/ui/UiSystem.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace game {

namespace {

// Thousands steps and their suffixes, compared in single precision as the amounts themselves are.
constexpr float Powers[] = {1.0f, 1e3f, 1e6f, 1e9f, 1e12f, 1e15f, 1e18f, 1e21f, 1e24f, 1e27f};
constexpr std::string_view Suffixes[] = {"", "K", "M", "B", "T", "aa", "ab", "ac", "ad", "ae"};
static_assert(std::size(Powers) == std::size(Suffixes));

bool IsDecimalSeparator(char c) { return c == '.' || c == ','; }

// A finite value as decimal digits: value = 0.Digits × 10^Point, the sign apart.
struct Decimal {
  bool Negative = false;
  char Digits[24] = {};
  int Count = 0;
  int Point = 0;
};

// The digits of the shortest text that reads back as the value.
Decimal ShortestDecimal(float value) {
  char text[32];
  const std::to_chars_result written = std::to_chars(text, std::end(text), value, std::chars_format::scientific);
  assert(written.ec == std::errc() && "scientific float text does not fit its buffer");
  Decimal decimal;
  const char* c = text;
  if (*c == '-') {
    decimal.Negative = true;
    ++c;
  }
  for (; c < written.ptr && *c != 'e'; ++c)
    if (*c != '.') decimal.Digits[decimal.Count++] = *c;
  int exponent = 0;
  std::from_chars(c + 1 + (c[1] == '+' ? 1 : 0), written.ptr, exponent);
  decimal.Point = exponent + 1;
  return decimal;
}

// Keeps `keep` leading digits (counted from the first), rounding half away from zero.
void RoundAwayFromZero(Decimal& decimal, int keep) {
  if (keep >= decimal.Count) return;
  if (keep < 0) {
    decimal.Count = 0;
    return;
  }
  const bool up = decimal.Digits[keep] >= '5';
  decimal.Count = keep;
  if (!up) return;
  int i = keep - 1;
  for (; i >= 0 && decimal.Digits[i] == '9'; --i) decimal.Digits[i] = '0';
  if (i >= 0) {
    ++decimal.Digits[i];
  } else {
    // Every kept digit carried over (or none was kept): a one ahead of them.
    std::memmove(decimal.Digits + 1, decimal.Digits, static_cast<size_t>(decimal.Count));
    decimal.Digits[0] = '1';
    ++decimal.Count;
    ++decimal.Point;
  }
}

// Fixed point with exactly `decimals` digits after the "."; the length written.
size_t WriteFixed(const Decimal& decimal, int decimals, char* out) {
  size_t n = 0;
  if (decimal.Negative) out[n++] = '-';
  const auto digitAt = [&](int position) { return position >= 0 && position < decimal.Count ? decimal.Digits[position] : '0'; };
  if (decimal.Point <= 0) out[n++] = '0';
  for (int i = 0; i < decimal.Point; ++i) out[n++] = digitAt(i);
  if (decimals > 0) {
    out[n++] = '.';
    for (int i = 0; i < decimals; ++i) out[n++] = digitAt(decimal.Point + i);
  }
  return n;
}

// At least two digits after an optional minus: 5 gives "05", -5 gives "-05", 100 gives "100".
void AppendTwoDigits(std::string& text, int64_t value) {
  if (value < 0) {
    text += '-';
    value = -value;
  }
  if (value < 10) {
    text += '0';
  }
  char digits[20];
  const std::to_chars_result end = std::to_chars(digits, std::end(digits), value);
  text.append(digits, end.ptr);
}

} // namespace

std::string Utilities::ConvertToText(float value, bool F2) {
  size_t step = 0;
  while (step + 1 < std::size(Powers) && value >= Powers[step + 1]) {
    ++step;
  }
  const int decimals = F2 ? 2 : 1;

  char text[64];
  size_t length = 0;
  if (!std::isfinite(value)) {
    const std::to_chars_result written = std::to_chars(text, std::end(text), value);
    length = static_cast<size_t>(written.ptr - text);
  } else {
    // Rounded on the shortest decimal text of the amount, so a midpoint the player reads as one
    // (1.125, or 2.675 though its float lies just below) goes away from zero.
    Decimal decimal = ShortestDecimal(value);
    decimal.Point -= 3 * static_cast<int>(step);
    RoundAwayFromZero(decimal, decimal.Point + decimals);
    length = WriteFixed(decimal, decimals, text);
  }

  if (F2) {
    if (length >= 3 && text[length - 1] == '0' && text[length - 2] == '0' && IsDecimalSeparator(text[length - 3])) {
      length -= 3;
    }
  } else if (length >= 2 && text[length - 1] == '0' && IsDecimalSeparator(text[length - 2])) {
    length -= 2;
  }
  // A small negative amount rounds to nothing; the player should read 0, not -0.
  const bool negativeZero = length == 2 && text[0] == '-' && text[1] == '0';
  std::string result(negativeZero ? text + 1 : text, text + length);
  result += Suffixes[step];
  return result;
}

std::string Utilities::FormatTime(float timeInSeconds) {
  const engine::TimeSpan span = engine::TimeSpan::FromSeconds(timeInSeconds);
  std::string text;
  if (span.TotalHours() >= 1.0) {
    AppendTwoDigits(text, static_cast<int64_t>(span.TotalHours()));
    text += ':';
    AppendTwoDigits(text, span.Minutes());
    text += ':';
    AppendTwoDigits(text, span.Seconds());
  } else if (span.TotalMinutes() >= 1.0) {
    AppendTwoDigits(text, span.Minutes());
    text += ':';
    AppendTwoDigits(text, span.Seconds());
  } else {
    text += "00:";
    AppendTwoDigits(text, span.Seconds());
  }
  return text;
}

std::string Utilities::FormatCountdown(engine::TimeSpan left) {
  const engine::TimeSpan shown = left.Ticks > 0 ? left : engine::TimeSpan{};
  std::string text;
  if (shown.Days() > 0) {
    char digits[20];
    const std::to_chars_result end = std::to_chars(digits, std::end(digits), shown.Days());
    text.append(digits, end.ptr);
    text += "d ";
  }
  AppendTwoDigits(text, shown.Hours());
  text += ':';
  AppendTwoDigits(text, shown.Minutes());
  text += ':';
  AppendTwoDigits(text, shown.Seconds());
  return text;
}

std::vector<float> Utilities::BulletDiagonalDirections(float angle, int n) {
  // Widened first so an extreme n cannot overflow 1 - n.
  const float first = static_cast<float>(1 - static_cast<int64_t>(n)) * 0.5f * angle;
  std::vector<float> directions;
  directions.reserve(n > 1 ? static_cast<size_t>(n) : 1);
  directions.push_back(first);
  for (int i = 1; i < n; ++i) {
    directions.push_back(first + static_cast<float>(i) * angle);
  }
  return directions;
}

namespace {
// Distances in list order, sorted stably so ties keep the list's order.
std::vector<std::pair<float, engine::SceneObject*>> ByDistance(std::span<engine::Component* const> colliders, glm::vec3 position) {
  assert(!colliders.empty() && "FindClosest and FindFarthest need at least one collider");
  std::vector<std::pair<float, engine::SceneObject*>> order;
  order.reserve(colliders.size());
  for (engine::Component* c : colliders) order.emplace_back(glm::distance(position, c->Object().Position()), &c->Object());
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return order;
}
} // namespace

engine::SceneObject* Utilities::FindClosest(std::span<engine::Component* const> colliders, glm::vec3 position) {
  if (colliders.empty()) return nullptr;
  return ByDistance(colliders, position).front().second;
}

engine::SceneObject* Utilities::FindFarthest(std::span<engine::Component* const> colliders, glm::vec3 position) {
  if (colliders.empty()) return nullptr;
  return ByDistance(colliders, position).back().second;
}

bool Utilities::IsInputFieldFocused(const engine::UiSystem& ui) { return ui.FocusedInput() != nullptr; }

engine::SceneObject* Utilities::GetTopParent(engine::SceneObject& object) {
  engine::SceneObject* top = &object;
  while (top->Parent()) top = top->Parent();
  return top;
}

} // namespace game
