// The base headless with a tutorial step running, beside the bare base: a step pointing at a
// footer button (a widget's pointer, placed and checked for cover every frame), and one pointing at
// the wheat pile (an object's pointer facing the camera, the guide line from the farmer, and the
// way back to the base waiting on its page), with the heap allocations a frame makes on the main thread.
#include "AllocationCount.h"
#include "BenchGame.h"

#include "engine/core/Engine.h"
#include "game/progression/TutorialManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

void BM_BaseFrameWithATutorialStep(benchmark::State& state) {
  bench::BenchGame game("acrefield-bench-tutorial");
  // The wheat its step would top up lies there already: the frames measured are the step's alone.
  std::filesystem::create_directories(game.folder / "Resource");
  std::ofstream(game.folder / "Resource" / "WheatPile.json") << "{\n    \"amount\": 12\n}";
  if (!game.Boot()) return state.SkipWithError(game.error.c_str());
  game.Settle();
  constexpr game::TutorialStepEnum steps[] = {game::TutorialStepEnum::None, game::TutorialStepEnum::GoToMechanic,
                                              game::TutorialStepEnum::CollectWheat};
  if (auto* tutorial = game::TutorialManager::Instance(game.host->Engine().Services()))
    tutorial->StartStep(steps[state.range(0)]);
  game.Settle(30);
  // The frame's own, apart from the store's and the file writer's threads.
  uint64_t allocations = 0;
  for (auto _ : state) allocations += bench::ThreadAllocationsOf([&] { game.host->Frame(); });
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
// 0: no step; 1: the arrow over the garage's button; 2: the arrow over the wheat pile and the line.
BENCHMARK(BM_BaseFrameWithATutorialStep)->ArgName("step")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
