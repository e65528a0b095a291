// The base with its storage piles, headless: a frame with 1000 units lying on the crop piles, and
// picking up and depositing one unit once the object pool is warm (time and heap allocations).
#include "AllocationCount.h"
#include "BenchGame.h"

#include "app/GameHost.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/economy/ResourceObjectHolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

struct PileGame : bench::BenchGame {
  // Boots on a fresh folder whose pile files hold the amounts given.
  PileGame(const char* name, std::initializer_list<std::pair<const char*, int>> piles) : BenchGame(name) {
    std::filesystem::create_directories(folder / "Resource");
    for (const auto& [id, amount] : piles)
      std::ofstream(folder / "Resource" / (std::string(id) + ".json")) << "{\n    \"amount\": " << amount << "\n}";
    if (Boot()) Settle();
  }
  game::ResourceObjectHolder* Pile(const char* resource) {
    for (auto* pile : host->Engine().Scenes().ActiveScene()->FindObjectsOfType<game::ResourceObjectHolder>())
      if (pile->Resource->ID == resource) return pile;
    return nullptr;
  }
};

void BM_BaseFrameWith1000UnitsOnPiles(benchmark::State& state) {
  PileGame game("acrefield-bench-piles", {{"WheatPile", 400}, {"LavenderPile", 300}, {"SunFlowerPile", 300}});
  if (!game.host) return state.SkipWithError(game.error.c_str());
  size_t units = 0;
  for (const char* crop : {"Wheat", "Lavender", "SunFlower"}) units += game.Pile(crop)->SpawnedResources.size();
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) game.host->Frame();
  state.counters["units"] = static_cast<double>(units);
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BaseFrameWith1000UnitsOnPiles)->Unit(benchmark::kMicrosecond);

// One unit deposited (as a machine does) and picked up by the farmer standing on the pile, its
// flight played out: 40 frames an iteration. Allocations are counted beyond those of the same
// frames with nothing to pick up.
void BM_DepositAndPickUpOneUnit(benchmark::State& state) {
  PileGame game("acrefield-bench-pickup", {{"EggPile", 0}});
  if (!game.host) return state.SkipWithError(game.error.c_str());
  game::ResourceObjectHolder& egg = *game.Pile("Egg");
  engine::SceneObject& farmer = game.host->Engine().Scenes().ActiveScene()->CreateObject("BenchFarmer");
  farmer.Tag = "Player";
  farmer.LocalPosition = egg.Object().Position();
  farmer.AddComponent<engine::Rigidbody>();
  farmer.AddComponent<engine::CircleCollider>().SetRadius(0.4f);
  constexpr int Frames = 40;
  auto cycle = [&] {
    egg.AddResource(1, true);
    for (int i = 0; i < Frames; ++i) game.host->Frame();
  };
  for (int i = 0; i < 30; ++i) cycle(); // warms the pool, the tweens and the lists
  uint64_t idle = bench::AllocationCount();
  for (int i = 0; i < Frames * 10; ++i) game.host->Frame();
  const double idlePerCycle = static_cast<double>(bench::AllocationCount() - idle) / 10.0;
  const uint64_t before = bench::AllocationCount();
  uint64_t deposits = 0;
  for (auto _ : state) {
    const uint64_t start = bench::AllocationCount();
    egg.AddResource(1, true);
    deposits += bench::AllocationCount() - start;
    for (int i = 0; i < Frames; ++i) game.host->Frame();
  }
  const double iterations = static_cast<double>(state.iterations());
  const double perCycle = static_cast<double>(bench::AllocationCount() - before) / iterations;
  state.counters["allocs/unit"] = perCycle - idlePerCycle;
  state.counters["allocs/deposit"] = static_cast<double>(deposits) / iterations;
  state.counters["picked"] = static_cast<double>(egg.resourceData.amount == 0);
}
BENCHMARK(BM_DepositAndPickUpOneUnit)->Unit(benchmark::kMicrosecond);

} // namespace
