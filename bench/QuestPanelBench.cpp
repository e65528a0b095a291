// The base headless with the quest panel and its guide line shown (a quest with a line target),
// beside the base once the chain is done and shows nothing; with the heap allocations per frame.
#include "AllocationCount.h"
#include "BenchGame.h"

#include "engine/core/Engine.h"
#include "game/progression/QuestManager.h"

#include <benchmark/benchmark.h>

namespace {

void BM_BaseFrameWithTheQuestPanelAndLine(benchmark::State& state) {
  bench::BenchGame game("acrefield-bench-quests");
  if (!game.Boot()) return state.SkipWithError(game.error.c_str());
  auto* quests = game::QuestManager::Instance(game.host->Engine().Services());
  if (!quests || quests->Quests.size() < 2) return state.SkipWithError("no quest chain");
  game.Settle();
  if (state.range(0) == 1) {
    // Collecting wheat: the line runs from the farmer to the wheat farm.
    quests->SetCurrentQuestIndex(1);
    quests->StartQuest();
  } else {
    quests->SetCurrentQuestIndex(static_cast<int>(quests->Quests.size()));
    quests->ActivateQuestPanel(false);
  }
  game.Settle();
  const engine::LineRenderer* line = quests->TutorialLine.Get();
  if (state.range(0) == 1 && !(line && line->Object().ActiveInHierarchy()))
    return state.SkipWithError("the guide line is not shown");
  const uint64_t before = bench::ThreadAllocationCount();
  for (auto _ : state) game.host->Frame();
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::ThreadAllocationCount() - before),
                                                      benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BaseFrameWithTheQuestPanelAndLine)->ArgName("shown")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
