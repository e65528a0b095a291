// One frame of the game scene as it stands, headless, in steady state.
#include "BenchGame.h"

#include "app/GameHost.h"
#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

void BM_GameSceneFrame(benchmark::State& state) {
  bench::BenchGame game("acrefield-bench");
  if (!game.Boot()) return state.SkipWithError(game.error.c_str());
  game.Settle();
  for (auto _ : state) game.host->Frame();
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond);

// The game scene with 500 more widgets and 200 tweens running on them, headless.
void BM_GameSceneFrameWithWidgetsAndTweens(benchmark::State& state) {
  bench::BenchGame game("acrefield-bench-ui");
  if (!game.Boot()) return state.SkipWithError(game.error.c_str());
  auto& engine = game.host->Engine();
  engine::Scene& scene = *engine.Scenes().ActiveScene();
  auto& grid = scene.CreateObject("BenchGrid", scene.FindPath("Canvas"));
  grid.AddComponent<engine::RectTransform>().Stretch();
  for (int i = 0; i < 500; ++i) {
    auto& widget = scene.CreateObject("W" + std::to_string(i), &grid);
    auto& rect = widget.AddComponent<engine::RectTransform>();
    rect.SizeDelta = {20.0f, 20.0f};
    rect.AnchoredPosition = {static_cast<float>(i % 25) * 21.0f - 250.0f, static_cast<float>(i / 25) * 21.0f - 200.0f};
    widget.AddComponent<engine::Image>().color = {1.0f, 0.5f, 0.2f, 1.0f};
    if (i < 200)
      engine.Tweens().Scale(widget, 1.2f, 0.5).SetLoops(-1, engine::LoopType::Yoyo).SetUpdate(engine::TimeBase::Real);
  }
  game.Settle();
  for (auto _ : state) game.host->Frame();
}
BENCHMARK(BM_GameSceneFrameWithWidgetsAndTweens)->Unit(benchmark::kMicrosecond);

// The base with the farmer walking in circles: the finger held on the joystick and turned a little
// every frame, so the walk, its measured speed, the model's swing and the camera's follow all run.
void BM_BaseFrameFarmerWalking(benchmark::State& state) {
  bench::BenchGame game("acrefield-bench-walk");
  if (!game.Boot()) return state.SkipWithError(game.error.c_str());
  auto& engine = game.host->Engine();
  game.Settle();
  engine::Joystick* stick = nullptr;
  for (engine::Joystick* candidate : engine.Ui().Joysticks())
    if (candidate->IsActiveAndEnabled()) stick = candidate;
  if (stick == nullptr) return state.SkipWithError("no joystick showing");
  const glm::vec2 origin = engine.Ui().FreePointFor(*stick).value_or(glm::vec2(270.0f, 700.0f));
  const float radius = stick->Radius * engine.Ui().PixelsPerUnit(stick->Object()) * 0.8f;
  engine.Input().QueuePointer(engine::PointerPhase::Down, origin.x, origin.y);
  float angle = 0.0f;
  for (auto _ : state) {
    angle += 0.02f;
    engine.Input().QueuePointer(engine::PointerPhase::Move, origin.x + std::cos(angle) * radius,
                                origin.y + std::sin(angle) * radius);
    game.host->Frame();
  }
}
BENCHMARK(BM_BaseFrameFarmerWalking)->Unit(benchmark::kMicrosecond);

} // namespace
