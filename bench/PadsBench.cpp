// A frame of the base with every pad built and the farmer standing on one, paying: an instalment
// every third frame, each a unit from the pool flying onto the pad. The locked base shows the
// unlock and farm pads; the opened base shows the machines' upgrade pads instead.
#include "AllocationCount.h"
#include "BenchGame.h"
#include "app/GameHost.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "game/economy/ResourceManager.h"
#include "game/production/PaymentPad.h"
#include "game/production/Unlocker.h"
#include "game/progression/PlayerController.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string_view>

namespace {

// Half a second at 20 instalments a second: far less than any of the pads below asks, so the
// benchmark's pad never completes.
constexpr int FramesBetweenTopUps = 10;

game::PaymentPad* FindPad(engine::Scene& scene, std::string_view id) {
  for (game::PaymentPad* pad : scene.FindObjectsOfType<game::PaymentPad>())
    if (pad->ID == id) return pad;
  return nullptr;
}

void PayOn(benchmark::State& state, bool open, std::string_view padID) {
  bench::BenchGame game(open ? "acrefield-bench-pads-open" : "acrefield-bench-pads-locked");
  if (!game.Boot()) return state.SkipWithError(game.error.c_str());
  game.Settle();
  engine::Engine& engine = game.host->Engine();
  engine::Scene& scene = *engine.Scenes().ActiveScene();
  if (open)
    for (auto* unlocker : scene.FindObjectsOfType<game::Unlocker>()) {
      unlocker->SetRemainingAmount(0.0f);
      unlocker->SetUp();
    }
  game::PaymentPad* pad = FindPad(scene, padID);
  auto* farmer = scene.FindObjectOfType<game::PlayerController>();
  auto* wallet = game::ResourceManager::Instance(engine.Services());
  if (!pad || !farmer || !wallet) return state.SkipWithError("no pad, farmer or wallet");
  const float price = pad->FullPrice();
  auto topUp = [&] {
    pad->SetRemainingAmount(price);
    wallet->AddResource("Coin", price, false);
  };
  topUp();
  farmer->Object().SetPosition(pad->Object().Position());
  if (auto* body = farmer->Object().GetComponent<engine::Rigidbody>()) body->SetVelocity(glm::vec3(0.0f));
  game.Settle(30);
  if (!pad->PlayerOnPad()) return state.SkipWithError("the farmer is not on the pad");

  int shown = 0;
  for (game::PaymentPad* each : scene.FindObjectsOfType<game::PaymentPad>()) shown += each->Object().ActiveInHierarchy() ? 1 : 0;
  const float coinsBefore = wallet->GetResource("Coin")->Count;
  const uint64_t before = bench::AllocationCount();
  int frames = 0;
  for (auto _ : state) {
    game.host->Frame();
    if (++frames % FramesBetweenTopUps == 0) {
      state.PauseTiming();
      topUp();
      state.ResumeTiming();
    }
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.counters["padsShown"] = shown;
  // Coins paid per frame, with the top-ups taken out: about a third of an instalment.
  const float paid = coinsBefore + price * static_cast<float>(frames / FramesBetweenTopUps) - wallet->GetResource("Coin")->Count;
  state.counters["instalments/frame"] = benchmark::Counter(paid / std::ceil(price / game::PaymentPad::Instalments),
                                                           benchmark::Counter::kAvgIterations);
}

// The mill's pad: shown from a first start (later pads wait for their quests).
void BM_BaseFramePayingOnAnUnlockPad(benchmark::State& state) { PayOn(state, false, "FlourUnlock"); }
BENCHMARK(BM_BaseFramePayingOnAnUnlockPad)->Unit(benchmark::kMicrosecond);

void BM_BaseFramePayingOnAMachinePad(benchmark::State& state) { PayOn(state, true, "FlourUpgrade"); }
BENCHMARK(BM_BaseFramePayingOnAMachinePad)->Unit(benchmark::kMicrosecond);

} // namespace
