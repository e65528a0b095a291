// The base's gardens and trees in a frame of the game scene, headless: all ripe (the crops' idle
// motion), and all growing (countdowns, progress fills, crop growth and fruit scale every frame).
#include "AllocationCount.h"
#include "BenchGame.h"
#include "app/GameHost.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/DateTime.h"
#include "game/production/GardenController.h"
#include "game/production/ResourceTree.h"
#include "game/scene/GameScenes.h"

#include <benchmark/benchmark.h>


namespace {

struct ProductionGame : bench::BenchGame {
  explicit ProductionGame(const char* name) : BenchGame(name) { Boot(); }
  // Every garden and tree at the start of its full regrowth, read again by a fresh load of the game
  // scene.
  void GrowEverything() {
    engine::Engine& engine = host->Engine();
    const engine::DateTime now = host->VirtualClock().Now();
    const auto in = [now](int seconds) { return engine::FormatStamp(now.AddSeconds(seconds)); };
    engine::Scene& scene = *engine.Scenes().ActiveScene();
    for (auto* garden : scene.FindObjectsOfType<game::GardenController>())
      engine.Store().SetString(garden->GardenID() + "ResetDate", in(garden->Def.ResetSeconds));
    for (auto* tree : scene.FindObjectsOfType<game::ResourceTree>())
      engine.Store().SetString(tree->TreeID() + "ResetDate", in(tree->Def.ResetSeconds));
    engine.Scenes().LoadNow(game::GameSceneIndex);
  }
};

void Measure(benchmark::State& state, ProductionGame& game) {
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) game.host->Frame();
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_BaseFrameGardensRipe(benchmark::State& state) {
  ProductionGame game("acrefield-bench-ripe");
  if (!game.host) return state.SkipWithError(game.error.c_str());
  game.Settle();
  Measure(state, game);
}
BENCHMARK(BM_BaseFrameGardensRipe)->Unit(benchmark::kMicrosecond);

void BM_BaseFrameGardensGrowing(benchmark::State& state) {
  ProductionGame game("acrefield-bench-growing");
  if (!game.host) return state.SkipWithError(game.error.c_str());
  game.Settle();
  game.GrowEverything();
  game.Settle();
  int growing = 0;
  for (auto* garden : game.host->Engine().Scenes().ActiveScene()->FindObjectsOfType<game::GardenController>())
    growing += garden->IsRipe() ? 0 : 1;
  state.counters["gardensGrowing"] = growing;
  Measure(state, game);
}
BENCHMARK(BM_BaseFrameGardensGrowing)->Unit(benchmark::kMicrosecond);

} // namespace
