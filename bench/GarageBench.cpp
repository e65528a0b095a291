// The garage, headless: a frame of the base with the garage page open on either shop, all its
// cards built and laid out (time and heap allocations a frame, once warm).
#include "AllocationCount.h"
#include "BenchGame.h"

#include "app/GameHost.h"
#include "engine/core/Engine.h"
#include "game/core/MenuPages.h"
#include "game/presentation/MenuManager.h"
#include "game/shops/ShopSwitch.h"

#include <benchmark/benchmark.h>

namespace {

// range(0): 0 the harvester shop, 1 the wagon shop.
void BM_BaseFrameWithTheGarageOpen(benchmark::State& state) {
  bench::BenchGame game("acrefield-bench-garage");
  if (!game.Boot()) return state.SkipWithError(game.error.c_str());
  game.Settle();
  engine::Engine& engine = game.host->Engine();
  game::MenuManager::Instance(engine.Services())->SelectPage(game::GaragePageIndex);
  if (state.range(0) == 1) engine.Scenes().ActiveScene()->FindObjectOfType<game::ShopSwitch>()->ShowWagonShop();
  game.Settle(60);
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) game.host->Frame();
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BaseFrameWithTheGarageOpen)->ArgName("wagons")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
