#include "game/economy/SaleTotal.h"

#include <array>
#include <cmath>

namespace game {

namespace {

// Decimals kept of one value; a float has fewer significant digits than that below 1.
constexpr int MaxScale = 9;
// Every whole number up to this is a double.
constexpr double ExactLimit = 9007199254740992.0; // 2^53

// 10^0 … 10^(2·MaxScale), each exactly a double.
constexpr std::array<double, 2 * MaxScale + 1> PowersOfTen = [] {
  std::array<double, 2 * MaxScale + 1> powers{};
  double power = 1.0;
  for (double& p : powers) {
    p = power;
    power *= 10.0;
  }
  return powers;
}();

// value = Mantissa / 10^Scale with the fewest decimals that read back as the value.
struct Decimal {
  double Mantissa = 0.0;
  int Scale = 0;
};

Decimal ShortestDecimal(float value) {
  if (!std::isfinite(value)) return {};
  for (int scale = 0; scale < MaxScale; ++scale) {
    const double power = PowersOfTen[static_cast<size_t>(scale)];
    const double mantissa = std::nearbyint(static_cast<double>(value) * power);
    if (static_cast<float>(mantissa / power) == value) return {mantissa, scale};
  }
  return {std::nearbyint(static_cast<double>(value) * PowersOfTen[MaxScale]), MaxScale};
}

} // namespace

void SaleTotal::Add(float amount, float price) {
  const Decimal a = ShortestDecimal(amount);
  const Decimal p = ShortestDecimal(price);
  const int scale = a.Scale + p.Scale;
  double term = a.Mantissa * p.Mantissa;
  // Both sides to the finer of the two scales, so the sum stays a whole number.
  if (scale > _scale) {
    _sum *= PowersOfTen[static_cast<size_t>(scale - _scale)];
    _scale = scale;
  } else {
    term *= PowersOfTen[static_cast<size_t>(_scale - scale)];
  }
  _sum += term;
}

double SaleTotal::Coins(float skinPercent, float incrementalPercent) const {
  // 1 + v / 100 = (100 · 10^k + m) / (100 · 10^k) for v = m / 10^k.
  const Decimal skin = ShortestDecimal(skinPercent);
  const Decimal incremental = ShortestDecimal(incrementalPercent);
  const double skinDenominator = 100.0 * PowersOfTen[static_cast<size_t>(skin.Scale)];
  const double incrementalDenominator = 100.0 * PowersOfTen[static_cast<size_t>(incremental.Scale)];
  const double numerator = _sum * (skinDenominator + skin.Mantissa) * (incrementalDenominator + incremental.Mantissa);
  const double denominator = PowersOfTen[static_cast<size_t>(_scale)] * skinDenominator * incrementalDenominator;
  if (!(numerator > 0.0)) return 0.0;
  if (numerator > ExactLimit || denominator > ExactLimit) return std::ceil(numerator / denominator);
  // Whole numbers both: the remainder is exact, and so is the whole quotient.
  const double rest = std::fmod(numerator, denominator);
  return (numerator - rest) / denominator + (rest > 0.0 ? 1.0 : 0.0);
}

} // namespace game
