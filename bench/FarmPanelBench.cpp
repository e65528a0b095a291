// A frame of the base while the farmer stands at a farm's panel and its regrowth countdown runs,
// headless, beside the same base with every panel down.
#include "BenchGame.h"

#include "app/GameHost.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "game/core/EX_GameManager.h"
#include "game/field/FarmController.h"
#include "game/field/FarmManager.h"

#include <benchmark/benchmark.h>


namespace {

struct PanelGame : bench::BenchGame {
  PanelGame() : BenchGame("acrefield-bench-panel") { Boot(); }
  // A body tagged "Player" in the first farm's volume, its field bare for an hour.
  void StandAtWaitingPanel() {
    engine::Engine& engine = host->Engine();
    auto* gm = game::EX_GameManager::Instance(engine.Services());
    game::FarmManager& farm = *gm->Farms.front();
    game::FarmController& field = *farm.CurrentFarmController();
    field.SetCurrentGrassCount(0.0f);
    field.SetResetTime(engine::FormatStamp(engine.Services().Clock().Now().AddSeconds(3600)));
    farm.SetUI(1);
    engine::SceneObject& visitor = engine.Scenes().ActiveScene()->CreateObject("Visitor");
    visitor.Tag = "Player";
    visitor.LocalPosition = farm.Object().Position();
    visitor.AddComponent<engine::Rigidbody>().SetType(engine::RigidbodyType::Dynamic);
    visitor.AddComponent<engine::CircleCollider>().SetRadius(0.4f);
  }
};

void BM_BaseFrameAtACountingDownPanel(benchmark::State& state) {
  PanelGame game;
  if (!game.host) return state.SkipWithError(game.error.c_str());
  if (state.range(0) == 1) game.StandAtWaitingPanel();
  game.Settle();
  for (auto _ : state) game.host->Frame();
}
BENCHMARK(BM_BaseFrameAtACountingDownPanel)->ArgName("panelUp")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
