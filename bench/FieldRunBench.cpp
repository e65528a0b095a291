// One frame of a field run, headless: physics, the harvester driving by the joystick, a cutting
// pass every fourth frame, the wagon in tow.
#include "BenchGame.h"

#include "app/GameHost.h"
#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"
#include "game/core/EX_GameManager.h"
#include "game/field/CarCropStorage.h"
#include "game/field/CarController.h"
#include "game/field/FarmController.h"
#include "game/field/FarmManager.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FieldRunFrame(benchmark::State& state) {
  bench::BenchGame game("acrefield-bench-field");
  if (!game.Boot()) return state.SkipWithError(game.error.c_str());
  app::GameHost* host = game.host.get();
  auto& engine = host->Engine();
  engine.Store().SetInt("CurrentWagonIndex", 0);
  for (int i = 0; i < 60; ++i) host->Frame();

  auto* gm = engine.Scenes().FindObjectOfType<game::EX_GameManager>();
  gm->CurrentFarm = gm->Farms.front();
  gm->GoToFarm();
  for (int i = 0; i < 90; ++i) host->Frame();
  game::CarController& car = *gm->_CarController;
  game::FarmController& field = *gm->CurrentFarm->CurrentFarmController();
  // Room enough that the run never ends on a full load.
  car.CropStorage->CurrentMaxCapacity = 1e9f;

  engine::Joystick& stick = *car._joystick;
  const glm::vec2 spot = *engine.Ui().FreePointFor(stick);
  const float radius = stick.Radius * engine.Ui().PixelsPerUnit(stick.Object());
  engine.Input().QueuePointer(engine::PointerPhase::Down, spot.x, spot.y);
  engine.Input().QueuePointer(engine::PointerPhase::Move, spot.x, spot.y - radius);

  // Straight lanes across the field, one cutter's width apart; a lane is driven for 4 s.
  const glm::vec3 start = car.Object().Position();
  const float width = field.Def.Width;
  int lane = 0;
  long frame = 0;
  for (auto _ : state) {
    host->Frame();
    if (++frame % 240 != 0) continue;
    state.PauseTiming();
    lane = (lane + 1) % static_cast<int>(width / 2.4f);
    if (lane == 0) field.ResetFarm();
    car.Object().SetPosition(start + glm::vec3(static_cast<float>(lane) * 2.4f - width * 0.5f + 1.2f, 0.0f, 0.0f));
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FieldRunFrame)->Unit(benchmark::kMicrosecond);

} // namespace
