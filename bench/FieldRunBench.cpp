// One frame of a field run, headless: physics, the harvester driving by the joystick, a cutting
// pass every fourth frame, the wagon in tow; and the frames around the one where a run ends.
#include "BenchGame.h"

#include "app/GameHost.h"
#include "engine/files/AtomicFile.h"
#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"
#include "game/core/EX_GameManager.h"
#include "game/field/CarCropStorage.h"
#include "game/field/CarController.h"
#include "game/field/FarmController.h"
#include "game/field/FarmManager.h"
#include "game/presentation/LevelEndPanel.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// The first farm's run begun (past the loading screens) with the joystick pushed forward, room
// enough that no load fills up; its harvester.
game::CarController& DriveIntoTheFirstFarm(app::GameHost& host) {
  auto& engine = host.Engine();
  auto* gm = engine.Scenes().FindObjectOfType<game::EX_GameManager>();
  gm->CurrentFarm = gm->Farms.front();
  gm->GoToFarm();
  for (int i = 0; i < 90; ++i) host.Frame();
  game::CarController& car = *gm->_CarController;
  car.CropStorage->CurrentMaxCapacity = 1e9f;
  engine::Joystick& stick = *car._joystick;
  const glm::vec2 spot = *engine.Ui().FreePointFor(stick);
  const float radius = stick.Radius * engine.Ui().PixelsPerUnit(stick.Object());
  engine.Input().QueuePointer(engine::PointerPhase::Down, spot.x, spot.y);
  engine.Input().QueuePointer(engine::PointerPhase::Move, spot.x, spot.y - radius);
  return car;
}

void BM_FieldRunFrame(benchmark::State& state) {
  bench::BenchGame game("acrefield-bench-field");
  if (!game.Boot()) return state.SkipWithError(game.error.c_str());
  app::GameHost* host = game.host.get();
  auto& engine = host->Engine();
  engine.Store().SetInt("CurrentWagonIndex", 0);
  for (int i = 0; i < 60; ++i) host->Frame();
  game::CarController& car = DriveIntoTheFirstFarm(*host);
  game::FarmController& field =
      *game::EX_GameManager::Instance(engine.Services())->CurrentFarm->CurrentFarmController();

  // Straight lanes across the field, one cutter's width apart; a lane is driven for 4 s.
  const glm::vec3 start = car.Object().Position();
  const float width = field.Def.Width;
  int lane = 0;
  long frame = 0;
  const uint64_t syncs = engine::SyncsOnThisThread();
  for (auto _ : state) {
    host->Frame();
    if (++frame % 240 != 0) continue;
    state.PauseTiming();
    lane = (lane + 1) % static_cast<int>(width / 2.4f);
    if (lane == 0) field.ResetFarm();
    car.Object().SetPosition(start + glm::vec3(static_cast<float>(lane) * 2.4f - width * 0.5f + 1.2f, 0.0f, 0.0f));
    state.ResumeTiming();
  }
  state.counters["main_thread_syncs"] = static_cast<double>(engine::SyncsOnThisThread() - syncs);
}
BENCHMARK(BM_FieldRunFrame)->Unit(benchmark::kMicrosecond);

// The frame in which a run ends (the leave button's press: the level-end panel opens and the
// field's files are handed over) against the ten driving frames before it and the ten of the panel
// after it. The time is the ending frame's; the counters give its neighbours' mean, how much more
// the ending frame costs, and the disk syncs the main thread made in these frames (none).
// Each iteration drives a fresh run on a full field for a second first and returns to the base after.
void BM_FieldRunEndFrame(benchmark::State& state) {
  bench::BenchGame game("acrefield-bench-run-end");
  if (!game.Boot()) return state.SkipWithError(game.error.c_str());
  app::GameHost& host = *game.host;
  auto& engine = host.Engine();
  game.Settle(60);
  using Clock = std::chrono::steady_clock;
  const auto timed = [&host](auto&& before) {
    const Clock::time_point start = Clock::now();
    before();
    host.Frame();
    return std::chrono::duration<double>(Clock::now() - start).count();
  };
  constexpr int Neighbours = 10;
  double ending = 0.0, around = 0.0;
  uint64_t syncs = 0;
  for (auto _ : state) {
    DriveIntoTheFirstFarm(host);
    auto* gm = game::EX_GameManager::Instance(engine.Services());
    // Fresh crop on the same lane every run, and the harvester up to speed on it.
    gm->CurrentFarm->ResetFarm();
    for (int i = 0; i < 60; ++i) host.Frame();
    const uint64_t syncsBefore = engine::SyncsOnThisThread();
    double neighbours = 0.0;
    for (int i = 0; i < Neighbours; ++i) neighbours += timed([] {});
    const double end = timed([gm] { gm->LeaveGame(); });
    for (int i = 0; i < Neighbours; ++i) neighbours += timed([] {});
    syncs += engine::SyncsOnThisThread() - syncsBefore;
    state.SetIterationTime(end);
    ending += end;
    around += neighbours / (2 * Neighbours);

    engine.Input().QueuePointer(engine::PointerPhase::Up, 0.0f, 0.0f);
    engine.Scenes().FindObjectOfType<game::LevelEndPanel>()->Continue();
    for (int i = 0; i < 90; ++i) host.Frame();
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["neighbour_us"] = around * 1e6 / runs;
  state.counters["extra_us"] = (ending - around) * 1e6 / runs;
  state.counters["main_thread_syncs"] = static_cast<double>(syncs) / runs;
}
BENCHMARK(BM_FieldRunEndFrame)->Iterations(30)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
