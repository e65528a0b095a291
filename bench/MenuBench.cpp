// The menu, headless: a frame of the base with every page and panel built (each page visited once,
// each panel opened and closed once, so all of them have been laid out), and one open and close of
// a panel with its pop-in and pop-out run to the end, once warm (time and heap allocations).
#include "AllocationCount.h"
#include "BenchGame.h"

#include "app/GameHost.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/presentation/MenuManager.h"

#include <benchmark/benchmark.h>

namespace {

// Frames a pop takes: 0.125 s at 60 a second, and one to spare.
constexpr int PopFrames = 9;

struct MenuGame : bench::BenchGame {
  MenuGame() : BenchGame("acrefield-bench-menu") {
    if (!Boot()) return;
    engine::Engine& engine = host->Engine();
    engine.Store().SetInt("PageIndex0", 1);
    engine.Store().SetInt("PageIndex1", 1);
    Settle();
    menu = game::MenuManager::Instance(engine.Services());
    // Every page shown once and the play page last, so each has been laid out.
    for (int page : {0, 1, 3, 4, 2}) {
      menu->SelectPage(page);
      Frames(2);
    }
    for (const char* path :
         {"Canvas/SettingsPanel", "Canvas/RenamePanel", "Canvas/SellPanel", "Canvas/FarmResetPopup"}) {
      engine::SceneObject* panel = engine.Scenes().FindPath(path);
      if (!panel) continue;
      OpenAndClose(*panel);
    }
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) host->Frame();
  }
  void OpenAndClose(engine::SceneObject& panel) {
    game::MenuManager::OpenPanel(panel);
    Frames(PopFrames);
    game::MenuManager::HidePanel(panel);
    Frames(PopFrames);
  }
  game::MenuManager* menu = nullptr;
};

void BM_BaseFrameWithEveryPageAndPanelBuilt(benchmark::State& state) {
  MenuGame game;
  if (!game.host) return state.SkipWithError(game.error.c_str());
  game.Settle(60);
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) game.host->Frame();
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BaseFrameWithEveryPageAndPanelBuilt)->Unit(benchmark::kMicrosecond);

// One open and one close of the settings panel with the frames of both pops; "allocs" counts the
// calls alone, "frameAllocs" the frames as well.
void BM_OpenAndCloseAPanel(benchmark::State& state) {
  MenuGame game;
  if (!game.host) return state.SkipWithError(game.error.c_str());
  engine::SceneObject* panel = game.host->Engine().Scenes().FindPath("Canvas/SettingsPanel");
  if (!panel) return state.SkipWithError("no settings panel");
  game.OpenAndClose(*panel);
  uint64_t calls = 0;
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    uint64_t start = bench::AllocationCount();
    game::MenuManager::OpenPanel(*panel);
    calls += bench::AllocationCount() - start;
    game.Frames(PopFrames);
    start = bench::AllocationCount();
    game::MenuManager::HidePanel(*panel);
    calls += bench::AllocationCount() - start;
    game.Frames(PopFrames);
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kAvgIterations);
  state.counters["frameAllocs"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OpenAndCloseAPanel)->Unit(benchmark::kMicrosecond);

} // namespace
