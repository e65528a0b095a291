#include "game/core/Utilities.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

namespace {

using game::Utilities;

struct TextCase {
  float Value;
  bool F2;
  std::string_view Expected;
};

TEST(UtilitiesConvertToText, AbbreviatesInThousands) {
  const TextCase cases[] = {
      {0, false, "0"},
      {0, true, "0"},
      {12.34f, false, "12.3"},
      {10.5f, false, "10.5"},
      {10.5f, true, "10.50"}, // only a whole ".00" is cut
      {10, true, "10"},
      {999, false, "999"},
      {999, true, "999"},
      {1000, false, "1K"},
      {1000, true, "1K"},
      {1500, false, "1.5K"},
      {1500, true, "1.50K"},
      {999999, false, "1000K"}, // rounds up in the display, not in the step
      {2345678, false, "2.3M"},
      {2345678, true, "2.35M"},
      {1e6f, false, "1M"},
      {1e9f, false, "1B"},
      {1e12f, false, "1T"},
      {1e15f, false, "1aa"},
      {1e18f, false, "1ab"},
      {1e21f, false, "1ac"},
      {1e24f, false, "1ad"},
      {1e27f, false, "1ae"},
      {1e30f, false, "1000ae"}, // past the last suffix the number grows
      {-999, false, "-999"},
      {-1500, false, "-1500"}, // no suffix below 1000, negatives included
      {-1500, true, "-1500"},
      {-2345678, false, "-2345678"},
      {-10.25f, true, "-10.25"},
      {-0.04f, false, "0"}, // rounds to zero: no lone minus
      {-0.004f, true, "0"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Value << (c.F2 ? " F2" : " F1"));
    EXPECT_EQ(Utilities::ConvertToText(c.Value, c.F2), c.Expected);
  }
}

// Midpoints of the shown digits go away from zero, whether the float holds the midpoint exactly
// (1.125, 12.25) or only its nearest neighbour below or above (2.675, 0.15, 1.005).
TEST(UtilitiesConvertToText, RoundsMidpointsAwayFromZero) {
  const TextCase cases[] = {
      {1125, true, "1.13K"},      // exact
      {1125, false, "1.1K"},
      {1150, false, "1.2K"},      // exact
      {12.25f, false, "12.3"},    // exact
      {12.25f, true, "12.25"},
      {0.125f, true, "0.13"},     // exact
      {0.25f, false, "0.3"},      // exact
      {-12.25f, false, "-12.3"},  // away from zero on the negative side
      {-0.125f, true, "-0.13"},
      {2.675f, true, "2.68"},     // stored just below the midpoint
      {1.005f, true, "1.01"},     // stored just below
      {0.15f, false, "0.2"},      // stored just above
      {0.35f, false, "0.4"},      // stored just below
      {2345500, false, "2.3M"},   // the digit after the kept one decides, not the whole tail
      {2345000, true, "2.35M"},   // exact
      {2355000, true, "2.36M"},
      {1.5e12f, false, "1.5T"},
      {2.25e15f, false, "2.3aa"}, // a midpoint many places left of the float's last digit
      {9.95f, false, "10"},       // the carry runs through every kept digit
      {999.95f, false, "1000"},
      {999500, false, "999.5K"},
      {0.05f, false, "0.1"},      // the carry makes the first digit
      {0.04f, false, "0"},
      {0.005f, true, "0.01"},
      {-0.05f, false, "-0.1"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Value << (c.F2 ? " F2" : " F1"));
    EXPECT_EQ(Utilities::ConvertToText(c.Value, c.F2), c.Expected);
  }
}

TEST(UtilitiesConvertToText, NonFiniteValuesReadAsTheirNames) {
  EXPECT_EQ(Utilities::ConvertToText(std::numeric_limits<float>::quiet_NaN(), false), "nan");
  EXPECT_EQ(Utilities::ConvertToText(-std::numeric_limits<float>::infinity(), true), "-inf");
}

struct TimeCase {
  float Seconds;
  std::string_view Expected;
};

TEST(UtilitiesFormatTime, ShowsOnlyTheFieldsNeeded) {
  const TimeCase cases[] = {
      {0, "00:00"},
      {7, "00:07"},
      {59.9f, "00:59"}, // whole seconds truncated, still under a minute
      {60, "01:00"},
      {125, "02:05"},
      {3599, "59:59"},
      {3599.9998f, "01:00:00"}, // rounded to the millisecond before truncating
      {3600, "01:00:00"},
      {3725, "01:02:05"},
      {172805, "48:00:05"},
      {360000, "100:00:00"}, // hours not capped at a day
      {-7, "00:-07"},        // a passed end keeps its sign in the seconds
  };
  for (const TimeCase& c : cases) {
    SCOPED_TRACE(c.Seconds);
    EXPECT_EQ(Utilities::FormatTime(c.Seconds), c.Expected);
  }
}

struct CountdownCase {
  double Seconds;
  std::string_view Expected;
};

TEST(UtilitiesFormatCountdown, ShowsTheDaysOnceTheWaitIsADay) {
  const CountdownCase cases[] = {
      {0, "00:00:00"},
      {59, "00:00:59"},
      {59.9, "00:00:59"}, // whole seconds truncated
      {3600, "01:00:00"},
      {23 * 3600 + 59 * 60 + 59, "23:59:59"},
      {86399.9, "23:59:59"},
      {86400, "1d 00:00:00"},
      {86400 + 9 * 60 + 56, "1d 00:09:56"},
      {3 * 86400 + 4 * 3600 + 5 * 60 + 6, "3d 04:05:06"},
      {12 * 86400 + 23 * 3600, "12d 23:00:00"},
      {-0.5, "00:00:00"}, // a passed moment is never shown below zero
      {-3 * 86400 - 60, "00:00:00"},
  };
  for (const CountdownCase& c : cases) {
    SCOPED_TRACE(c.Seconds);
    EXPECT_EQ(Utilities::FormatCountdown(engine::TimeSpan::FromSeconds(c.Seconds)), c.Expected);
  }
  EXPECT_EQ(Utilities::FormatCountdown(engine::TimeSpan{std::numeric_limits<int64_t>::min()}), "00:00:00");
}

struct FanCase {
  float Angle;
  int N;
  std::vector<float> Expected;
};

TEST(UtilitiesBulletDiagonalDirections, FansEvenlyAroundZero) {
  const FanCase cases[] = {
      {15, 3, {-15, 0, 15}},
      {10, 4, {-15, -5, 5, 15}},
      {20, 2, {-10, 10}},
      {15, 1, {0}},
      {15, 0, {7.5f}}, // still one element
      {15, -2, {22.5f}},
  };
  for (const FanCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Angle << " x " << c.N);
    const std::vector<float> directions = Utilities::BulletDiagonalDirections(c.Angle, c.N);
    ASSERT_EQ(directions.size(), c.Expected.size());
    for (size_t i = 0; i < directions.size(); ++i) {
      EXPECT_FLOAT_EQ(directions[i], c.Expected[i]) << "at " << i;
    }
  }
}

TEST(UtilitiesShuffleList, KeepsTheElementsAndRepeatsTheOrder) {
  std::vector<int> original(10);
  std::iota(original.begin(), original.end(), 0);

  std::vector<int> first = original;
  Utilities::ShuffleList(first);
  EXPECT_NE(first, original);
  std::vector<int> sorted = first;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, original);

  // A fresh default-seeded generator each call: the same permutation every time, whatever the elements.
  std::vector<int> second = original;
  Utilities::ShuffleList(second);
  EXPECT_EQ(second, first);
  std::vector<std::string> names = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
  Utilities::ShuffleList(names);
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(names[i], std::string(1, static_cast<char>('a' + first[i])));
  }
}

TEST(UtilitiesShuffleList, LeavesShortListsAlone) {
  std::vector<int> empty;
  Utilities::ShuffleList(empty);
  EXPECT_TRUE(empty.empty());
  std::vector<int> one = {42};
  Utilities::ShuffleList(one);
  EXPECT_EQ(one, std::vector<int>{42});
}

} // namespace

namespace {

class UtilitiesScene : public testing_support::EngineFixture {};

TEST_F(UtilitiesScene, ClosestAndFarthestKeepTheListOrderAmongTiesAndTopParentIsTheRoot) {
  struct Marker : engine::Component {};
  std::vector<engine::Component*> colliders;
  engine::SceneObject* leaf = nullptr;
  LoadScene([&](engine::Scene& s) {
    const glm::vec3 at[] = {{3, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 3}};
    for (int i = 0; i < 4; ++i) {
      auto& o = s.CreateObject("c" + std::to_string(i));
      o.LocalPosition = at[i];
      colliders.push_back(&o.AddComponent<Marker>());
    }
    auto& root = s.CreateObject("root");
    leaf = &s.CreateObject("leaf", &s.CreateObject("mid", &root));
  });
  EXPECT_EQ(game::Utilities::FindClosest(colliders, {0, 0, 0})->Name, "c1");
  EXPECT_EQ(game::Utilities::FindFarthest(colliders, {0, 0, 0})->Name, "c3");
  EXPECT_EQ(game::Utilities::GetTopParent(*leaf)->Name, "root");
}

} // namespace
