// The base headless with the level-up panel up at its last step, beside the bare base; and one
// experience star's whole flight, with the heap allocations it costs.
#include "AllocationCount.h"
#include "BenchGame.h"

#include "engine/core/Engine.h"
#include "game/core/EX_GameManager.h"
#include "game/presentation/EX_UIManager.h"

#include <benchmark/benchmark.h>

namespace {

void BM_BaseFrameWithTheLevelUpPanel(benchmark::State& state) {
  bench::BenchGame game("acrefield-bench-levelup");
  if (!game.Boot()) return state.SkipWithError(game.error.c_str());
  game.Settle();
  if (state.range(0) == 1) {
    game::EX_GameManager::Instance(game.host->Engine().Services())->LevelUpPlayer();
    game.Settle(180); // past the last step
  }
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) game.host->Frame();
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BaseFrameWithTheLevelUpPanel)->ArgName("panelUp")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Spawn, 61 frames of flight and the point it brings, per iteration.
void BM_ExperienceStarFlight(benchmark::State& state) {
  bench::BenchGame game("acrefield-bench-star");
  if (!game.Boot()) return state.SkipWithError(game.error.c_str());
  game.Settle();
  const engine::Services& services = game.host->Engine().Services();
  auto* ui = game::EX_UIManager::Instance(services);
  auto* gm = game::EX_GameManager::Instance(services);
  constexpr int Frames = 61;
  uint64_t spawns = 0, inFlight = 0;
  auto flight = [&] {
    // Never a level-up: the star's own cost only.
    gm->SetCurrentXP(0);
    const uint64_t start = bench::AllocationCount();
    ui->SpawnLevelStar({270.0f, 480.0f, 0.0f});
    const uint64_t spawned = bench::AllocationCount();
    for (int i = 0; i < Frames; ++i) game.host->Frame();
    spawns += spawned - start;
    inFlight += bench::AllocationCount() - spawned;
  };
  for (int i = 0; i < 5; ++i) flight(); // warms the tweens and the scene's lists
  spawns = inFlight = 0;
  for (auto _ : state) flight();
  const double iterations = static_cast<double>(state.iterations());
  state.counters["allocs/spawn"] = static_cast<double>(spawns) / iterations;
  state.counters["allocs/flight"] = static_cast<double>(inFlight) / iterations;
  state.counters["starsLeft"] = ui->StarsInFlight();
}
BENCHMARK(BM_ExperienceStarFlight)->Unit(benchmark::kMicrosecond);

} // namespace
