// Icons: what drawing the shipped icons costs once at start (every glyph rasterised from the
// colour font into the atlas), and what a frame of icon sprites costs the batcher against the
// lettered discs they replace.
#include "engine/render/FontAtlas.h"
#include "engine/render/IconAtlas.h"
#include "engine/render/UiBatcher.h"
#include "game/content/ContentLoader.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

const game::GameContent& ShippedContent() {
  static const game::GameContent content = *game::LoadContent(ACREFIELD_CONTENT_DIR, nullptr);
  return content;
}

void BM_IconAtlasBuildShippedIcons(benchmark::State& state) {
  const game::GameContent& content = ShippedContent();
  for (auto _ : state) {
    std::string error;
    auto atlas = game::BuildIconAtlas(content, ACREFIELD_ICON_FONT_PATH, &error);
    if (!atlas) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(atlas);
  }
  state.counters["icons"] = static_cast<double>(content.Icons.size());
}
BENCHMARK(BM_IconAtlasBuildShippedIcons)->Unit(benchmark::kMillisecond);

// 200 icon sprites of 24 to 64 px, every resource's in turn. Arg 1: pictures from the atlas;
// arg 0: no atlas, so each is a disc and its letter.
void BM_UiBatcherIconFrame(benchmark::State& state) {
  const game::GameContent& content = ShippedContent();
  std::string error;
  const auto font = engine::FontAtlas::Load(ACREFIELD_FONT_PATH, &error);
  const auto icons = game::BuildIconAtlas(content, ACREFIELD_ICON_FONT_PATH, &error);
  if (!font || !icons) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::vector<engine::UiDrawCommand> commands(200);
  for (size_t i = 0; i < commands.size(); ++i) {
    engine::UiDrawCommand& c = commands[i];
    c.Kind = engine::UiDrawKind::Image;
    c.Sprite = "icon:" + content.Resources[i % content.Resources.size()].ID;
    const float size = 24.0f + static_cast<float>(i % 5) * 10.0f;
    c.Min = {static_cast<float>(i % 10) * 54.0f, static_cast<float>(i / 10) * 48.0f};
    c.Max = c.Min + glm::vec2(size);
  }
  engine::UiBatcher batcher;
  if (state.range(0) == 1) batcher.SetIcons(icons.get());
  for (auto _ : state) {
    batcher.Begin({540.0f, 960.0f}, nullptr, font.get(), 2);
    for (const engine::UiDrawCommand& c : commands) batcher.Add(c);
    benchmark::DoNotOptimize(batcher.Vertices().data());
  }
  state.counters["quads"] = static_cast<double>(batcher.QuadCount());
}
BENCHMARK(BM_UiBatcherIconFrame)->ArgName("pictures")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
