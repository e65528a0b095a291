// How the interface's layout grows with the number of widgets: a chain of N nested widgets laid
// out whole, the input step of a frame where nothing changed, and one where one widget among N
// moved. The counters give the cost per widget, which stays flat when the growth is linear.
#include "engine/core/Engine.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRowsPerPanel = 16;

std::unique_ptr<engine::Engine> StartEngine(std::function<void(engine::Scene&)> build) {
  auto engine = std::make_unique<engine::Engine>(engine::EngineSettings{}, std::make_unique<engine::MemoryStore>());
  engine->Scenes().Register(0, "Bench", std::move(build));
  engine->Scenes().LoadNow(0);
  engine->RunFrame(1.0 / 60.0);
  return engine;
}

engine::SceneObject& MakeCanvas(engine::Scene& scene) {
  auto& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::RectTransform>();
  canvas.AddComponent<engine::Canvas>();
  return canvas;
}

// Each widget a little inside its parent, so every level has its own rectangle.
void BuildChain(engine::Scene& scene, int count, std::vector<engine::RectTransform*>& chain) {
  engine::SceneObject* parent = &MakeCanvas(scene);
  for (int i = 0; i < count; ++i) {
    auto& object = scene.CreateObject("Link", parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.Stretch();
    rect.SizeDelta = {-0.01f, -0.01f};
    object.AddComponent<engine::Image>();
    chain.push_back(&rect);
    parent = &object;
  }
}

// Panels of rows with an image each, `count` widgets in all.
void BuildPanels(engine::Scene& scene, int count, std::vector<engine::RectTransform*>& rows) {
  auto& canvas = MakeCanvas(scene);
  for (int p = 0; p * (kRowsPerPanel + 1) < count; ++p) {
    auto& panel = scene.CreateObject("Panel" + std::to_string(p), &canvas);
    auto& rect = panel.AddComponent<engine::RectTransform>();
    rect.SizeDelta = {100.0f, 400.0f};
    rect.AnchoredPosition = {static_cast<float>(p % 5) * 105.0f - 200.0f,
                             static_cast<float>(p / 5 % 2) * 480.0f - 240.0f};
    for (int r = 0; r < kRowsPerPanel; ++r) {
      auto& row = scene.CreateObject("Row" + std::to_string(r), &panel);
      auto& rowRect = row.AddComponent<engine::RectTransform>();
      rowRect.SizeDelta = {100.0f, 20.0f};
      rowRect.AnchoredPosition = {0.0f, 190.0f - static_cast<float>(r) * 24.0f};
      row.AddComponent<engine::Image>();
      rows.push_back(&rowRect);
    }
  }
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int n = 250; n <= 8000; n *= 2) b->Arg(n);
}

void SetPerWidget(benchmark::State& state) {
  state.SetComplexityN(state.range(0));
  state.counters["per_widget"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The whole chain lays out again: its top widget moved.
void BM_UiLayoutChain(benchmark::State& state) {
  std::vector<engine::RectTransform*> chain;
  auto engine = StartEngine([&](engine::Scene& s) { BuildChain(s, static_cast<int>(state.range(0)), chain); });
  auto& ui = engine->Ui();
  float x = 0.0f;
  for (auto _ : state) {
    x = x > 10.0f ? 0.0f : x + 1.0f;
    chain.front()->AnchoredPosition = {x, 0.0f};
    ui.Refresh();
  }
  benchmark::DoNotOptimize(chain.back()->CanvasRect());
  SetPerWidget(state);
}
BENCHMARK(BM_UiLayoutChain)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

// Every widget of the chain under the finger, topmost first.
void BM_UiRaycastChain(benchmark::State& state) {
  std::vector<engine::RectTransform*> chain;
  auto engine = StartEngine([&](engine::Scene& s) { BuildChain(s, static_cast<int>(state.range(0)), chain); });
  auto& ui = engine->Ui();
  std::vector<engine::SceneObject*> hits;
  ui.Refresh();
  for (auto _ : state) {
    ui.RaycastAll({270.0f, 480.0f}, hits);
    benchmark::DoNotOptimize(hits.data());
  }
  SetPerWidget(state);
}
BENCHMARK(BM_UiRaycastChain)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

// The interface's input step of a frame with no pointer and nothing changed.
void BM_UiIdleInputStep(benchmark::State& state) {
  std::vector<engine::RectTransform*> rows;
  auto engine = StartEngine([&](engine::Scene& s) { BuildPanels(s, static_cast<int>(state.range(0)), rows); });
  auto& ui = engine->Ui();
  const engine::Input& input = engine->Input();
  for (auto _ : state) ui.ProcessInput(input);
  SetPerWidget(state);
}
BENCHMARK(BM_UiIdleInputStep)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

// The input step of a frame where one row among N moved.
void BM_UiOneChangedInputStep(benchmark::State& state) {
  std::vector<engine::RectTransform*> rows;
  auto engine = StartEngine([&](engine::Scene& s) { BuildPanels(s, static_cast<int>(state.range(0)), rows); });
  auto& ui = engine->Ui();
  const engine::Input& input = engine->Input();
  engine::RectTransform& moving = *rows[rows.size() / 2];
  const glm::vec2 home = moving.AnchoredPosition;
  float x = 0.0f;
  for (auto _ : state) {
    x = x > 10.0f ? 0.0f : x + 1.0f;
    moving.AnchoredPosition = home + glm::vec2(x, 0.0f);
    ui.ProcessInput(input);
  }
  benchmark::DoNotOptimize(moving.CanvasRect());
  SetPerWidget(state);
}
BENCHMARK(BM_UiOneChangedInputStep)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

} // namespace
