// One physics step with N moving bodies in a walled yard, a few of them inside trigger volumes:
// the physics share of a frame (a field run has a handful of bodies; the base a few dozen).
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

void BM_PhysicsStep(benchmark::State& state) {
  const int bodies = static_cast<int>(state.range(0));
  engine::Services services;
  engine::Scene scene(0, "Bench", &services);
  engine::PhysicsWorld world(scene);
  services.SetPhysics(&world);
  scene.Activate();
  const float side = 4.0f * std::ceil(std::sqrt(static_cast<float>(bodies)));
  auto wall = [&](glm::vec3 at, glm::vec3 size) {
    auto& object = scene.CreateObject("Wall");
    object.LocalPosition = at;
    object.AddComponent<engine::BoxCollider>().SetSize(size);
  };
  wall({side / 2, 0, -1}, {side + 2, 1, 1});
  wall({side / 2, 0, side + 1}, {side + 2, 1, 1});
  wall({-1, 0, side / 2}, {1, 1, side + 2});
  wall({side + 1, 0, side / 2}, {1, 1, side + 2});
  for (int i = 0; i < 8; ++i) {
    auto& pad = scene.CreateObject("Pad");
    pad.LocalPosition = {side * (i + 0.5f) / 8.0f, 0.0f, side / 2};
    auto& box = pad.AddComponent<engine::BoxCollider>();
    box.SetSize({3, 1, 3});
    box.SetIsTrigger(true);
  }
  const int perRow = static_cast<int>(side / 4.0f);
  for (int i = 0; i < bodies; ++i) {
    auto& object = scene.CreateObject("Mover");
    object.LocalPosition = {2.0f + 4.0f * (i % perRow), 0.0f, 2.0f + 4.0f * (i / perRow)};
    auto& body = object.AddComponent<engine::Rigidbody>();
    body.SetFreezeRotation(true);
    object.AddComponent<engine::CircleCollider>().SetRadius(0.4f);
    body.SetVelocity({std::cos(static_cast<float>(i)) * 3.0f, 0.0f, std::sin(static_cast<float>(i)) * 3.0f});
  }
  // Settle into the steady state of contacts and pairs.
  for (int i = 0; i < 50; ++i) world.Step(0.02f);
  for (auto _ : state) {
    world.Step(0.02f);
    benchmark::DoNotOptimize(world.TriggerPairCount());
  }
  state.counters["pairs"] = static_cast<double>(world.TriggerPairCount());
}
BENCHMARK(BM_PhysicsStep)->Arg(8)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

} // namespace
