/*
 * Fills AppendOnlyList from many ParallelFor iterations at once and checks that no value is lost
 * or doubled, whether or not the reserve was enough. Two further tests cover reuse after Clear and
 * the order kept by a single appending thread.
 */
#include "engine/jobs/AppendOnlyList.h"
#include "engine/jobs/ParallelFor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct AppendCase {
  // The cases range from a reserve that is never outgrown to 5000 appends on a reserve of 1, and
  // include a batch larger than the loop.
  size_t Reserved;
  size_t Appends;
  size_t Batch;
};

class ConcurrentAppends : public ::testing::TestWithParam<AppendCase> {};

// Every appended value is present exactly once, also when far more arrives than was reserved.
TEST_P(ConcurrentAppends, EveryValueIsPresentOnce) {
  const auto [reserved, appends, batch] = GetParam();
  engine::AppendOnlyList<int> list(reserved);
  engine::ParallelFor(appends, batch, [&](size_t i) { list.Append(static_cast<int>(i)); });
  // This must stop the test on a mismatch, since the loop below indexes seen up to appends.
  ASSERT_EQ(list.Size(), appends);
  std::vector<int> seen;
  list.ForEach([&](int v) { seen.push_back(v); });
  // Parallel appends land in no fixed order; once sorted, value i must stand at index i, which
  // shows both gaps and duplicates.
  std::sort(seen.begin(), seen.end());
  for (size_t i = 0; i < appends; ++i) ASSERT_EQ(seen[i], static_cast<int>(i));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ConcurrentAppends,
                         ::testing::Values(AppendCase{1024, 1000, 64}, AppendCase{1024, 1024, 1},
                                           AppendCase{10, 100000, 64}, AppendCase{1, 5000, 1},
                                           AppendCase{64, 50, 1000}));

TEST(AppendOnlyList, ClearKeepsTheMemoryForTheNextRound) {
  engine::AppendOnlyList<int> list(16);
  engine::ParallelFor(1000, 8, [&](size_t i) { list.Append(static_cast<int>(i)); });
  const size_t grown = list.Capacity();
  EXPECT_GE(grown, 1000u);
  list.Clear();
  EXPECT_TRUE(list.Empty());
  // Clear drops the elements but not the storage, so a later round of the same size need not grow
  // again.
  EXPECT_EQ(list.Capacity(), grown);
  list.Append(7);
  ASSERT_EQ(list.Size(), 1u);
  EXPECT_EQ(list[0], 7);
}

TEST(AppendOnlyList, ReserveGrowsAheadAndKeepsOrderForOneThread) {
  engine::AppendOnlyList<int> list(4);
  list.Reserve(100);
  EXPECT_GE(list.Capacity(), 100u);
  for (int i = 0; i < 100; ++i) list.Append(i * 3);
  for (size_t i = 0; i < 100; ++i) ASSERT_EQ(list[i], static_cast<int>(i) * 3);
}

} // namespace
