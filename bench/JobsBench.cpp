// A cheap test on every cell of a field-sized grid (N × N, 512 the usual): is the cell's corner
// inside a cutter outline? The plain loop against ParallelFor in batches of 64, the cut cells gathered
// in an AppendOnlyList in both, so the two report the same work.
#include "engine/jobs/AppendOnlyList.h"
#include "engine/jobs/ParallelFor.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {

constexpr size_t Batch = 64;

struct Grid {
  explicit Grid(int n) : N(static_cast<size_t>(n)), Standing(N * N, 1) {
    // A rotated quad about a fifth of the grid across, in cell units.
    const float scale = static_cast<float>(n) / 512.0f;
    for (float& x : X) x *= scale;
    for (float& z : Z) z *= scale;
  }
  size_t N;
  std::vector<int> Standing;
  std::array<float, 4> X{200.0f, 310.0f, 290.0f, 180.0f};
  std::array<float, 4> Z{150.0f, 180.0f, 260.0f, 230.0f};

  // The even-odd rule over the outline, the field's cell test.
  bool Inside(size_t i) const {
    const float px = static_cast<float>(i % N), pz = static_cast<float>(i / N);
    bool inside = false;
    for (size_t k = 0, j = X.size() - 1; k < X.size(); j = k++)
      if ((pz < Z[j]) != (pz < Z[k]) && px < X[k] + (pz - Z[k]) * (X[j] - X[k]) / (Z[j] - Z[k])) inside = !inside;
    return inside;
  }
};

void BM_GridTestPlainLoop(benchmark::State& state) {
  Grid grid(static_cast<int>(state.range(0)));
  engine::AppendOnlyList<int> cut(10 * grid.N);
  for (auto _ : state) {
    cut.Clear();
    for (size_t i = 0; i < grid.Standing.size(); ++i)
      if (grid.Standing[i] != 0 && grid.Inside(i)) cut.Append(static_cast<int>(i));
    benchmark::DoNotOptimize(cut.Size());
  }
  state.counters["cells"] = static_cast<double>(cut.Size());
}
BENCHMARK(BM_GridTestPlainLoop)->Arg(256)->Arg(512)->Arg(1024)->Unit(benchmark::kMicrosecond);

void BM_GridTestParallelFor(benchmark::State& state) {
  Grid grid(static_cast<int>(state.range(0)));
  engine::AppendOnlyList<int> cut(10 * grid.N);
  for (auto _ : state) {
    cut.Clear();
    engine::ParallelFor(grid.Standing.size(), Batch, [&](size_t i) {
      if (grid.Standing[i] != 0 && grid.Inside(i)) cut.Append(static_cast<int>(i));
    });
    benchmark::DoNotOptimize(cut.Size());
  }
  state.counters["cells"] = static_cast<double>(cut.Size());
}
BENCHMARK(BM_GridTestParallelFor)->Arg(256)->Arg(512)->Arg(1024)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
