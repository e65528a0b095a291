/*
 * Maps progress to eased progress and converts eases to and from text. Evaluate pins both ends and
 * passes the interior to Curve, a switch with one formula per ease. A single constexpr table,
 * Entries, supplies the names for EaseName and ParseEase and, copied into Values, the list that
 * AllEases returns.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

struct EaseEntry {
  Ease Value;
  std::string_view Name;
};

// A new ease needs a row here, with the array size raised, and a case in Curve. Without the row it
// can't be parsed or listed; without the case Curve returns t unchanged.
constexpr std::array<EaseEntry, 22> Entries{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

// Built at compile time in static storage, so the span from AllEases stays valid for the whole
// run.
constexpr std::array<Ease, Entries.size()> Values = [] {
  std::array<Ease, Entries.size()> values{};
  for (size_t i = 0; i < Entries.size(); ++i) values[i] = Entries[i].Value;
  return values;
}();

constexpr float Pi = std::numbers::pi_v<float>;
// The usual overshoot of the back curves: about 10% past the end.
constexpr float BackOvershoot = 1.70158f;

float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float Curve(Ease ease, float t) {
  switch (ease) {
  case Ease::Linear:
    return t;
  case Ease::InSine:
    return 1.0f - std::cos(t * Pi / 2.0f);
  case Ease::OutSine:
    return std::sin(t * Pi / 2.0f);
  case Ease::InOutSine:
    return -(std::cos(Pi * t) - 1.0f) / 2.0f;
  case Ease::InQuad:
    return t * t;
  case Ease::OutQuad:
    return t * (2.0f - t);
  case Ease::InOutQuad:
    return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
  case Ease::InCubic:
    return t * t * t;
  case Ease::OutCubic:
    return 1.0f - std::pow(1.0f - t, 3.0f);
  case Ease::InOutCubic:
    return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
  case Ease::InExpo:
    // Gives 2^-10, about 0.001, at t = 0 rather than 0; the early return in Evaluate covers that
    // gap.
    return std::pow(2.0f, 10.0f * t - 10.0f);
  case Ease::OutExpo:
    return 1.0f - std::pow(2.0f, -10.0f * t);
  case Ease::InOutExpo:
    return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
  case Ease::InBack: {
    constexpr float c = BackOvershoot;
    // The square outweighs the cube at first, so the curve dips below 0: at t = 0.42 it is about
    // 0.20 - 0.30 = -0.10.
    return (c + 1.0f) * t * t * t - c * t * t;
  }
  case Ease::OutBack: {
    constexpr float c = BackOvershoot;
    const float u = t - 1.0f;
    return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
  }
  case Ease::InOutBack: {
    // Each half is drawn at half height; the larger constant keeps its overshoot near 10% all the
    // same.
    constexpr float c = BackOvershoot * 1.525f;
    return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((c + 1.0f) * 2.0f * t - c)) / 2.0f
                    : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c + 1.0f) * (t * 2.0f - 2.0f) + c) + 2.0f) / 2.0f;
  }
  case Ease::InElastic: {
    constexpr float c = 2.0f * Pi / 3.0f;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c);
  }
  case Ease::OutElastic: {
    constexpr float c = 2.0f * Pi / 3.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c) + 1.0f;
  }
  case Ease::InOutElastic: {
    constexpr float c = 2.0f * Pi / 4.5f;
    const float s = std::sin((20.0f * t - 11.125f) * c);
    return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f
                    : (std::pow(2.0f, -20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
  }
  case Ease::InBounce:
    return 1.0f - OutBounce(1.0f - t);
  case Ease::OutBounce:
    return OutBounce(t);
  case Ease::InOutBounce:
    return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  return t;
}

// Lower case without separators, so "out-back" and "OutBack" compare equal.
bool SameName(std::string_view content, std::string_view name) {
  // Counts the matched characters of name; separators are skipped in content alone. "Out" stops at
  // 3 of the 7 in "OutBack" and fails, and empty content matches no entry.
  size_t j = 0;
  for (const char c : content) {
    if (c == '-' || c == '_' || c == ' ') continue;
    if (j == name.size()) return false;
    // std::tolower is undefined for negative values other than EOF, which a plain char may hold,
    // hence the cast to unsigned char.
    const auto lower = [](char ch) { return static_cast<char>(std::tolower(static_cast<unsigned char>(ch))); };
    if (lower(c) != lower(name[j])) return false;
    ++j;
  }
  return j == name.size();
}

} // namespace

// NaN gives 0 as well, because the negated comparison is true for it.
float Evaluate(Ease ease, float t) {
  // Exact ends, whatever the rounding of the curve: a tween lands on its end value.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return Curve(ease, t);
}

std::span<const Ease> AllEases() { return Values; }

std::string_view EaseName(Ease ease) {
  for (const auto& entry : Entries)
    if (entry.Value == ease) return entry.Name;
  return "Unknown";
}

std::optional<Ease> ParseEase(std::string_view name) {
  for (const auto& entry : Entries)
    if (SameName(name, entry.Name)) return entry.Value;
  return std::nullopt;
}

} // namespace engine
