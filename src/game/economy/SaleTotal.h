#pragma once
// The coins a sale pays: the sum over its rows of amount × sell price, times the income factor
// (1 + skin / 100) × (1 + incremental / 100), rounded up to a whole coin.
//
// Exact: every amount, price and percentage counts as the shortest decimal that reads back as its
// float (a price of 0.1 is one tenth, not the float a hair above it), so the total is a whole
// number of small decimal units and its ceiling needs no tolerance. Exact while that number stays
// within 2^53: with whole prices and percentages, sales up to about 9 × 10^11 coins.
namespace game {

class SaleTotal {
public:
  // One row: an amount (at least 0) at a price per unit (at least 0). A value that is not finite
  // counts as 0.
  void Add(float amount, float price);
  // Some row is worth more than nothing before the income factor.
  bool Priced() const { return _sum > 0.0; }
  // Whole coins; 0 when nothing is priced or the income factor is not above 0.
  double Coins(float skinPercent, float incrementalPercent) const;

private:
  double _sum = 0.0; // a whole number of 10^-_scale coins
  int _scale = 0;
};

} // namespace game
