// The base with its storage piles, headless: a frame with 1000 units lying on the crop piles; the
// whole base opened (every machine, pad, garden and tree) with 1000 crop units, plain and with the
// farmer standing on the wheat pile taking a unit a frame; depositing and picking up one unit once
// the object pool is warm; and a start and a frame with a wheat pile far above its limit. Allocations are counted on the frame's thread (bench::ThreadAllocationCount),
// so the file writer's worker and its buffers are left out.
#include "AllocationCount.h"
#include "BenchGame.h"

#include "app/GameHost.h"
#include "engine/files/FileWriter.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourceObjectHolder.h"
#include "game/production/GardenController.h"
#include "game/production/MachineBehaviour.h"
#include "game/production/PaymentPad.h"
#include "game/production/ResourceTree.h"
#include "game/production/Unlocker.h"
#include "game/scene/GameScenes.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

struct PileGame : bench::BenchGame {
  // Boots on a fresh folder whose pile files hold the amounts given; with openBase every unlock pad
  // is paid off and the base built again, as a start would find it.
  PileGame(const char* name, std::initializer_list<std::pair<const char*, int>> piles, bool openBase = false)
      : BenchGame(name) {
    std::filesystem::create_directories(folder / "Resource");
    for (const auto& [id, amount] : piles)
      std::ofstream(folder / "Resource" / (std::string(id) + ".json")) << "{\n    \"amount\": " << amount << "\n}";
    if (!Boot()) return;
    if (openBase) {
      for (auto* pad : Scene().FindObjectsOfType<game::Unlocker>()) pad->SetRemainingAmount(0.0f);
      host->Engine().Scenes().LoadNow(game::GameSceneIndex);
    }
    Settle();
  }
  engine::Scene& Scene() { return *host->Engine().Scenes().ActiveScene(); }
  game::ResourceObjectHolder* Pile(const char* resource) {
    for (auto* pile : Scene().FindObjectsOfType<game::ResourceObjectHolder>())
      if (pile->Resource->ID == resource) return pile;
    return nullptr;
  }
  size_t UnitsOnPiles() {
    size_t units = 0;
    for (auto* pile : Scene().FindObjectsOfType<game::ResourceObjectHolder>()) units += pile->SpawnedResources.size();
    return units;
  }
  // A body standing for the farmer, tagged "Player", at the pile's centre.
  engine::SceneObject& StandOn(game::ResourceObjectHolder& pile) {
    engine::SceneObject& farmer = Scene().CreateObject("BenchFarmer");
    farmer.Tag = "Player";
    farmer.LocalPosition = pile.Object().Position();
    farmer.AddComponent<engine::Rigidbody>();
    farmer.AddComponent<engine::CircleCollider>().SetRadius(0.4f);
    return farmer;
  }
  void Count(benchmark::State& state) {
    state.counters["units"] = static_cast<double>(UnitsOnPiles());
    state.counters["machines"] = static_cast<double>(Scene().FindObjectsOfType<game::MachineBehaviour>().size());
    state.counters["pads"] = static_cast<double>(Scene().FindObjectsOfType<game::PaymentPad>().size());
    state.counters["gardens"] = static_cast<double>(Scene().FindObjectsOfType<game::GardenController>().size());
    state.counters["trees"] = static_cast<double>(Scene().FindObjectsOfType<game::ResourceTree>().size());
  }
};

// 400 wheat, 300 lavender, 300 sunflower; a few of each product on the machines' piles.
constexpr std::initializer_list<std::pair<const char*, int>> FullPiles = {
    {"WheatPile", 400}, {"LavenderPile", 300}, {"SunFlowerPile", 300}, {"FlourPile", 6},      {"EggPile", 6},
    {"GrapePile", 6},   {"WinePile", 6},       {"ApplePile", 6},       {"MeatPile", 6},       {"PerfumePile", 6},
    {"PepperPile", 6},  {"HotSaucePile", 6},   {"MilkPile", 6},        {"StrawberryPile", 6}, {"OilPile", 6}};

void BM_BaseFrameWith1000UnitsOnPiles(benchmark::State& state) {
  PileGame game("acrefield-bench-piles", {{"WheatPile", 400}, {"LavenderPile", 300}, {"SunFlowerPile", 300}});
  if (!game.host) return state.SkipWithError(game.error.c_str());
  uint64_t allocations = 0;
  for (auto _ : state) allocations += bench::ThreadAllocationsOf([&] { game.host->Frame(); });
  state.counters["units"] = static_cast<double>(game.UnitsOnPiles());
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BaseFrameWith1000UnitsOnPiles)->Unit(benchmark::kMicrosecond);

// Every machine, pad, garden and tree of the base open and standing, 1000 crop units and 72
// products on the piles, nobody on a pile.
void BM_FullBaseFrame(benchmark::State& state) {
  PileGame game("acrefield-bench-fullbase", FullPiles, true);
  if (!game.host) return state.SkipWithError(game.error.c_str());
  uint64_t allocations = 0;
  for (auto _ : state) allocations += bench::ThreadAllocationsOf([&] { game.host->Frame(); });
  game.Count(state);
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FullBaseFrame)->Unit(benchmark::kMicrosecond);

// The same base with the farmer standing on the wheat pile, past the pick-up's speed-up: a unit
// leaves the pile every frame, flies and goes back to the pool, and the pile's file is handed to the
// writer every frame. 300 frames an iteration run after a first streak as long, so the pile of 400
// never runs dry. With the
// argument 1 the wallet's flying icons are left out, to tell their cost from the pile's.
void BM_FullBaseFramePickUpStreak(benchmark::State& state) {
  PileGame game("acrefield-bench-streak", FullPiles, true);
  if (!game.host) return state.SkipWithError(game.error.c_str());
  if (state.range(0) == 1)
    game::ResourceManager::Instance(game.host->Engine().Services())->FlyingIconTemplate = nullptr;
  // A flight lasts up to 1.25 s, so at a unit a frame up to 75 icons fly at once: as many are
  // flown first, so the wallet's icons are as warm as the pool's units.
  auto* wallet = game::ResourceManager::Instance(game.host->Engine().Services());
  for (int i = 0; i < 80; ++i) wallet->SpawnResourceUI(*wallet->GetResource("Wheat"));
  game.Settle(90);
  game::ResourceObjectHolder& wheat = *game.Pile("Wheat");
  game.StandOn(wheat);
  game.Settle(60); // the interval reaches one a frame and the first flights have ended
  // One streak as long as the measured one, its units laid back: the pool's lists have held as many.
  const int warmFrom = wheat.resourceData.amount;
  game.Settle(300);
  const int warmed = warmFrom - wheat.resourceData.amount;
  wheat.AddResource(warmed, false);
  for (int i = 0; i < warmed; ++i) wheat.SpawnResource(false);
  game.Settle(30);
  const int amountBefore = wheat.resourceData.amount;
  const engine::FileWriter& writer = game.host->Engine().Files();
  const engine::FileWriter::FileId file = game.host->Engine().Files().Open(wheat.File()->File());
  const uint64_t writesBefore = writer.ProgressOf(file).Writes;
  uint64_t counted = 0;
  for (auto _ : state) counted += bench::ThreadAllocationsOf([&] { game.host->Frame(); });
  const auto allocations = static_cast<double>(counted);
  const double picked = amountBefore - wheat.resourceData.amount;
  game.Count(state);
  state.counters["picked/frame"] = picked / static_cast<double>(state.iterations());
  state.counters["allocs/frame"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
  state.counters["allocs/unit"] = picked > 0 ? allocations / picked : 0.0;
  // Of the wheat pile's file over the 300 frames; the writer spaces a file's writes in real time.
  state.counters["fileWrites"] = static_cast<double>(writer.ProgressOf(file).Writes - writesBefore);
}
BENCHMARK(BM_FullBaseFramePickUpStreak)->Unit(benchmark::kMicrosecond)->Iterations(300)->Arg(0)->Arg(1);

// One unit deposited (as a machine does) and picked up by the farmer standing on the pile, its
// flight played out: 40 frames an iteration. Allocations are counted beyond those of the same
// frames with nothing to pick up.
void BM_DepositAndPickUpOneUnit(benchmark::State& state) {
  PileGame game("acrefield-bench-pickup", {{"EggPile", 0}});
  if (!game.host) return state.SkipWithError(game.error.c_str());
  game::ResourceObjectHolder& egg = *game.Pile("Egg");
  game.StandOn(egg);
  constexpr int Frames = 40;
  auto cycle = [&] {
    egg.AddResource(1, true);
    for (int i = 0; i < Frames; ++i) game.host->Frame();
  };
  for (int i = 0; i < 30; ++i) cycle(); // warms the pool, the tweens and the lists
  uint64_t idle = bench::ThreadAllocationCount();
  for (int i = 0; i < Frames * 10; ++i) game.host->Frame();
  const double idlePerCycle = static_cast<double>(bench::ThreadAllocationCount() - idle) / 10.0;
  uint64_t deposits = 0, frames = 0;
  for (auto _ : state) {
    deposits += bench::ThreadAllocationsOf([&] { egg.AddResource(1, true); });
    frames += bench::ThreadAllocationsOf([&] {
      for (int i = 0; i < Frames; ++i) game.host->Frame();
    });
  }
  const double iterations = static_cast<double>(state.iterations());
  const double perCycle = static_cast<double>(deposits + frames) / iterations;
  state.counters["allocs/unit"] = perCycle - idlePerCycle;
  state.counters["allocs/deposit"] = static_cast<double>(deposits) / iterations;
  state.counters["picked"] = static_cast<double>(egg.resourceData.amount == 0);
}
BENCHMARK(BM_DepositAndPickUpOneUnit)->Unit(benchmark::kMicrosecond);

// A start, one frame and a quit with the wheat pile holding the amount given: a pile builds only
// the units it can show, so a huge amount costs what a full pile does.
void BM_StartFrameAndQuitWithAWheatPileOf(benchmark::State& state) {
  const int amount = static_cast<int>(state.range(0));
  PileGame game("acrefield-bench-hugepile", {{"WheatPile", amount}});
  if (!game.host) return state.SkipWithError(game.error.c_str());
  game.Settle(1);
  state.counters["units"] = static_cast<double>(game.UnitsOnPiles());
  game.host.reset();
  for (auto _ : state) {
    if (!game.Boot()) return state.SkipWithError(game.error.c_str());
    game.host->Frame();
    game.host.reset();
  }
}
BENCHMARK(BM_StartFrameAndQuitWithAWheatPileOf)->Arg(1000)->Arg(1000000)->Iterations(5)->Unit(benchmark::kMillisecond);

// A frame of the base with the wheat pile holding the amount given, nobody on it.
void BM_BaseFrameWithAWheatPileOf(benchmark::State& state) {
  PileGame game("acrefield-bench-hugepileframe", {{"WheatPile", static_cast<int>(state.range(0))}});
  if (!game.host) return state.SkipWithError(game.error.c_str());
  for (auto _ : state) game.host->Frame();
  state.counters["units"] = static_cast<double>(game.UnitsOnPiles());
}
BENCHMARK(BM_BaseFrameWithAWheatPileOf)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

} // namespace
