// One frame of the interface with 500 widgets where nothing changed: the input step and a hit
// test, then the draw collection. Budget, with the rest of the frame: 100 us.
#include "engine/core/Engine.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// With 16 rows a panel, the tree holds 1 canvas + 10 × (panel + content + 16 × 3 row widgets) =
// 501 rectangles, the 500 in the benchmarks' names. Change either count and those names no longer
// fit.
constexpr int kPanels = 10;
constexpr int kRowsPerPanel = 16; // each row: frame, icon, label: 3 widgets

// A screen of panels, each a scrolling column of rows with an icon, a label and a button.
void BuildInterface(engine::Scene& scene) {
  auto& canvasObject = scene.CreateObject("Canvas");
  canvasObject.AddComponent<engine::RectTransform>();
  canvasObject.AddComponent<engine::Canvas>();
  for (int p = 0; p < kPanels; ++p) {
    auto& panel = scene.CreateObject("Panel" + std::to_string(p), &canvasObject);
    auto& rect = panel.AddComponent<engine::RectTransform>();
    // Both anchors and the pivot sit at the canvas's top left corner, so the positions below count
    // rightwards from there, with negative y going down.
    rect.AnchorMin = rect.AnchorMax = {0.0f, 1.0f};
    rect.Pivot = {0.0f, 1.0f};
    rect.SizeDelta = {100.0f, 400.0f};
    // Five panels to a line, two lines: p = 7 gives x = 2 × 105 = 210 and y = -480, which clears
    // the 400 units of the panel above.
    rect.AnchoredPosition = {static_cast<float>(p % 5) * 105.0f, p < 5 ? 0.0f : -480.0f};
    panel.AddComponent<engine::Image>().color = {0.2f, 0.2f, 0.2f, 1.0f};
    auto& scroll = panel.AddComponent<engine::ScrollRect>();
    auto& content = scene.CreateObject("Content", &panel);
    auto& contentRect = content.AddComponent<engine::RectTransform>();
    contentRect.AnchorMin = {0.0f, 1.0f};
    contentRect.AnchorMax = {1.0f, 1.0f};
    contentRect.Pivot = {0.5f, 1.0f};
    // The anchors span the panel's width, so a zero delta means exactly that width. The height is
    // left to FitContent: 16 rows of 40 and 15 gaps of 4 need 700 units, more than the panel's
    // 400, so the column has something to scroll.
    contentRect.SizeDelta = {0.0f, 0.0f};
    auto& column = content.AddComponent<engine::VerticalLayoutGroup>();
    column.Spacing = 4.0f;
    column.ControlChildWidth = true;
    column.FitContent = true;
    scroll.Content = engine::RefOf(&contentRect);
    for (int r = 0; r < kRowsPerPanel; ++r) {
      auto& row = scene.CreateObject("Row" + std::to_string(r), &content);
      row.AddComponent<engine::RectTransform>().SizeDelta = {100.0f, 40.0f};
      row.AddComponent<engine::Image>();
      row.AddComponent<engine::Button>();
      auto& icon = scene.CreateObject("Icon", &row);
      auto& iconRect = icon.AddComponent<engine::RectTransform>();
      iconRect.AnchorMin = iconRect.AnchorMax = {0.0f, 0.5f};
      iconRect.SizeDelta = {30.0f, 30.0f};
      iconRect.AnchoredPosition = {20.0f, 0.0f};
      icon.AddComponent<engine::Image>().Sprite = "Wheat";
      auto& label = scene.CreateObject("Label", &row);
      label.AddComponent<engine::RectTransform>().Stretch();
      auto& text = label.AddComponent<engine::Text>();
      text.text = "Wheat (0/120) row " + std::to_string(r);
      // The label is stretched over its whole row; as a raycast target it would stand in the hit
      // test in front of the row that carries the button.
      text.RaycastTarget = false;
    }
  }
}

// Loads the scene and runs one frame before handing the engine over, so the work of a first frame
// stays out of the timed loops.
std::unique_ptr<engine::Engine> StartEngine() {
  auto engine = std::make_unique<engine::Engine>(engine::EngineSettings{}, std::make_unique<engine::MemoryStore>());
  engine->Scenes().Register(0, "Bench", BuildInterface);
  engine->Scenes().LoadNow(0);
  engine->RunFrame(1.0 / 60.0);
  return engine;
}

void BM_UiFrame500Widgets(benchmark::State& state) {
  auto engine = StartEngine();
  auto& ui = engine->Ui();
  std::vector<engine::UiDrawCommand> commands;
  // The loop reuses this vector, so the first growth of its storage happens here, untimed.
  ui.CollectDrawCommands(commands);
  size_t widgets = 0;
  // Counted from the live tree rather than from the constants, so the reported number follows any
  // change to BuildInterface.
  for (const auto& object : engine->Scenes().ActiveScene()->Objects())
    widgets += object->GetComponent<engine::RectTransform>() != nullptr ? 1 : 0;

  for (auto _ : state) {
    ui.Refresh();
    benchmark::DoNotOptimize(ui.Raycast({260.0f, 300.0f}));
    ui.CollectDrawCommands(commands);
    benchmark::DoNotOptimize(commands.data());
  }
  state.counters["widgets"] = static_cast<double>(widgets);
  state.counters["commands"] = static_cast<double>(commands.size());
}
BENCHMARK(BM_UiFrame500Widgets)->Unit(benchmark::kMicrosecond);

// One layout of everything, as after a resize or a change in the tree.
void BM_UiLayout500Widgets(benchmark::State& state) {
  auto engine = StartEngine();
  for (auto _ : state) {
    // Without the mark, Refresh would find nothing changed, which is the case BM_UiFrame500Widgets
    // measures.
    engine->Ui().MarkDirty();
    engine->Ui().Refresh();
  }
}
BENCHMARK(BM_UiLayout500Widgets)->Unit(benchmark::kMicrosecond);

} // namespace
