// The coins of a sale: amounts at prices, times the income factor, rounded up exactly, so a sale
// of any size pays its full ceiling and float noise in a price never costs a coin.
#include "game/economy/SaleTotal.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

using game::SaleTotal;

struct SaleCase {
  const char* Name;
  std::initializer_list<std::pair<float, float>> Rows; // amount, price
  float Skin;                                          // percent
  float Incremental;                                   // percent
  double Coins;
};

TEST(SaleTotal, PaysTheExactCeilingOfThePricesTimesTheIncomeFactor) {
  const SaleCase cases[] = {
      {"27.5 pays 28", {{10, 2}}, 10, 25, 28},
      {"0.3 pays 1", {{3, 0.1f}}, 0, 0, 1},
      {"a tenth ten times is one coin", {{10, 0.1f}}, 0, 0, 1},
      {"1.1 times 20 is 22", {{10, 2}}, 10, 0, 22},
      {"2419.0005 pays 2420", {{2281, 1}}, 1, 5, 2420},
      {"2510.0015 pays 2511", {{2161, 1}}, 1, 15, 2511},
      {"20030.01 pays 20031", {{2093, 6}}, 10, 45, 20031},
      {"a million whole", {{1000000, 1}}, 0, 0, 1000000},
      {"a whole 1.375 of 80000", {{40000, 2}}, 10, 25, 110000},
      {"rows of different decimals", {{3, 0.5f}, {2, 0.25f}, {1, 0.1f}}, 0, 0, 3},
      {"rows that add to a whole coin", {{3, 0.5f}, {2, 0.25f}}, 0, 0, 2},
      {"a fractional percentage", {{100, 1}}, 2.5f, 0, 103},
      {"a fractional percentage that comes out whole", {{200, 1}}, 2.5f, 0, 205},
      {"a factor of nothing", {{10, 2}}, -100, 0, 0},
  };
  for (const SaleCase& c : cases) {
    SCOPED_TRACE(c.Name);
    SaleTotal sale;
    for (const auto& [amount, price] : c.Rows) sale.Add(amount, price);
    EXPECT_TRUE(sale.Priced());
    EXPECT_EQ(sale.Coins(c.Skin, c.Incremental), c.Coins);
  }
}

TEST(SaleTotal, NothingPricedPaysNothing) {
  SaleTotal sale;
  EXPECT_FALSE(sale.Priced());
  EXPECT_EQ(sale.Coins(10, 25), 0.0);
  sale.Add(0, 5);
  sale.Add(7, 0);
  EXPECT_FALSE(sale.Priced());
  EXPECT_EQ(sale.Coins(10, 25), 0.0);
}

TEST(SaleTotal, BeyondExactWholeNumbersTheCeilingIsStillTaken) {
  SaleTotal sale;
  sale.Add(16777216.0f, 1e9f);
  EXPECT_DOUBLE_EQ(sale.Coins(0, 0), 16777216.0 * 1e9);
}

} // namespace
