/*
 * Checks that ParallelFor and ParallelForRanges cover a loop completely, without repeats, and have
 * finished when they return. The first tests count runs per index; Tally instead gathers the sizes
 * of the ranges handed out, to show how the batch limits the splitting.
 */
#include "engine/jobs/ParallelFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace {

struct LoopCase {
  size_t Count;
  size_t Batch;
};

class ParallelForCases : public ::testing::TestWithParam<LoopCase> {};

TEST_P(ParallelForCases, EveryIndexRunsExactlyOnce) {
  const auto [count, batch] = GetParam();
  // One counter per index, because a total alone could hide one index skipped and another run
  // twice.
  std::vector<std::atomic<int>> runs(count);
  std::atomic<uint64_t> sum{0};
  engine::ParallelFor(count, batch, [&](size_t i) {
    // Relaxed order is enough for the counting itself; the reads below rely on ParallelFor having
    // finished all iterations before it returns.
    runs[i].fetch_add(1, std::memory_order_relaxed);
    sum.fetch_add(i, std::memory_order_relaxed);
  });
  for (size_t i = 0; i < count; ++i) ASSERT_EQ(runs[i].load(), 1) << "index " << i;
  // The sum of 0 to count - 1, in 64 bits because 512 * 512 indices add up to 34359607296, beyond
  // 32 bits.
  EXPECT_EQ(sum.load(), count == 0 ? 0 : uint64_t{count} * (count - 1) / 2);
}

INSTANTIATE_TEST_SUITE_P(Batches, ParallelForCases,
                         ::testing::Values(LoopCase{0, 64}, LoopCase{1, 64}, LoopCase{1000, 1}, LoopCase{100, 1000},
                                           LoopCase{512 * 512, 64}, LoopCase{4099, 64}));

struct RangeTally {
  std::atomic<size_t> Covered{0};
  std::atomic<size_t> Ranges{0};
  // Starts at the largest value so that the first range replaces it; with no ranges it would stay
  // there.
  std::atomic<size_t> Smallest{SIZE_MAX};
};

struct RangeSummary {
  size_t Covered, Ranges, Smallest;
};

RangeSummary Tally(size_t count, size_t batch) {
  RangeTally tally;
  // The lambda captures nothing and reaches tally through the context pointer; tally lives on this
  // stack frame, so the call must not return before its last range is done.
  engine::ParallelForRanges(count, batch,
                            {&tally, [](void* context, size_t begin, size_t end) {
                               auto& t = *static_cast<RangeTally*>(context);
                               t.Covered.fetch_add(end - begin);
                               t.Ranges.fetch_add(1);
                               size_t seen = t.Smallest.load();
                               // A lock-free minimum: a failed exchange reloads seen, and the loop
                               // ends once the stored value is no larger than this range.
                               while (end - begin < seen && !t.Smallest.compare_exchange_weak(seen, end - begin)) {
                               }
                             }});
  return {tally.Covered.load(), tally.Ranges.load(), tally.Smallest.load()};
}

TEST(ParallelFor, ABatchAsLargeAsTheLoopRunsItWhole) {
  for (const size_t batch : {size_t{500}, size_t{10000}}) {
    const RangeSummary tally = Tally(500, batch);
    EXPECT_EQ(tally.Covered, 500u);
    EXPECT_EQ(tally.Ranges, 1u) << "batch " << batch;
  }
}

TEST(ParallelFor, RangesAreNotCutFarBelowTheBatch) {
  // A range larger than the batch may be halved once more; none ends up below half of it.
  const RangeSummary tally = Tally(100000, 64);
  EXPECT_EQ(tally.Covered, 100000u);
  EXPECT_GE(tally.Smallest, 32u);
}

TEST(ParallelFor, WritesOfTheBodyAreVisibleAfterTheCall) {
  // Plain ints suffice, as each iteration writes a cell of its own.
  std::vector<int> cells(256 * 256, 0);
  engine::ParallelFor(cells.size(), 64, [&](size_t i) { cells[i] = static_cast<int>(i % 7); });
  for (size_t i = 0; i < cells.size(); ++i) ASSERT_EQ(cells[i], static_cast<int>(i % 7));
}

} // namespace
