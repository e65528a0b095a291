#include "engine/jobs/ParallelFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <vector>

namespace {

struct LoopCase {
  size_t Count;
  size_t Batch;
};

class ParallelForCases : public ::testing::TestWithParam<LoopCase> {};

TEST_P(ParallelForCases, EveryIndexRunsExactlyOnce) {
  const auto [count, batch] = GetParam();
  std::vector<std::atomic<int>> runs(count);
  std::atomic<uint64_t> sum{0};
  engine::ParallelFor(count, batch, [&](size_t i) {
    runs[i].fetch_add(1, std::memory_order_relaxed);
    sum.fetch_add(i, std::memory_order_relaxed);
  });
  for (size_t i = 0; i < count; ++i) ASSERT_EQ(runs[i].load(), 1) << "index " << i;
  EXPECT_EQ(sum.load(), count == 0 ? 0 : uint64_t{count} * (count - 1) / 2);
}

INSTANTIATE_TEST_SUITE_P(Batches, ParallelForCases,
                         ::testing::Values(LoopCase{0, 64}, LoopCase{1, 64}, LoopCase{1000, 1}, LoopCase{100, 1000},
                                           LoopCase{512 * 512, 64}, LoopCase{4099, 64}));

TEST(ParallelFor, NoBatchHoldsMoreThanAsked) {
  constexpr size_t Count = 10000;
  constexpr size_t Batch = 37;
  struct Tally {
    std::atomic<size_t> Covered{0};
    std::atomic<size_t> Largest{0};
  } tally;
  engine::ParallelForRanges(Count, Batch, {&tally, [](void* context, size_t begin, size_t end) {
                                             auto& t = *static_cast<Tally*>(context);
                                             t.Covered.fetch_add(end - begin);
                                             size_t seen = t.Largest.load();
                                             while (end - begin > seen && !t.Largest.compare_exchange_weak(seen, end - begin)) {
                                             }
                                           }});
  EXPECT_EQ(tally.Covered.load(), Count);
  EXPECT_LE(tally.Largest.load(), Batch);
  EXPECT_GT(tally.Largest.load(), 0u);
}

TEST(ParallelFor, WritesOfTheBodyAreVisibleAfterTheCall) {
  std::vector<int> cells(256 * 256, 0);
  engine::ParallelFor(cells.size(), 64, [&](size_t i) { cells[i] = static_cast<int>(i % 7); });
  for (size_t i = 0; i < cells.size(); ++i) ASSERT_EQ(cells[i], static_cast<int>(i % 7));
}

} // namespace
