// Growth of the scene core's costs with what is idle, removed or deep: each case runs N from 250
// to 8000, so a cost that follows only what is active stays flat, and a per-object cost stays
// linear.
#include "engine/scene/Scene.h"
#include "engine/time/FrameTime.h"
#include "engine/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct Ticker : engine::Component {
  int ticks = 0;
  void Update() override { ++ticks; }
  void LateUpdate() override { ++ticks; }
};

// Overrides no per-frame pass.
struct Idle : engine::Component {
  bool woke = false;
  void Awake() override { woke = true; }
};

// The scene share of a frame, in the engine's order.
void Frame(engine::Scene& scene) {
  scene.RunStarts();
  scene.RunFixedUpdate();
  scene.RunUpdate();
  scene.RunLateUpdate();
  scene.CollectDestroyed();
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int n : {250, 500, 1000, 2000, 4000, 8000}) b->Arg(n);
  b->Complexity(benchmark::oN);
}

// One frame with N inactive objects, each holding a component that would update were it active.
void BM_IdleFrameWithInactiveObjects(benchmark::State& state) {
  engine::Scene scene(0, "Bench");
  for (int64_t i = 0; i < state.range(0); ++i) {
    auto& object = scene.CreateObject("Sleeper");
    object.AddComponent<Ticker>();
    object.SetActive(false);
  }
  scene.Activate();
  Frame(scene);
  for (auto _ : state) Frame(scene);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_IdleFrameWithInactiveObjects)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

// One frame with N active components that override no per-frame pass.
void BM_FrameWithActiveComponentsWithoutUpdate(benchmark::State& state) {
  engine::Scene scene(0, "Bench");
  for (int64_t i = 0; i < state.range(0); ++i) scene.CreateObject("Still").AddComponent<Idle>();
  scene.Activate();
  Frame(scene);
  for (auto _ : state) Frame(scene);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FrameWithActiveComponentsWithoutUpdate)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

// Destroying N objects (children of one parent, two components each) in one frame, oldest first,
// and the end-of-frame collection.
void BM_DestroyObjectsInOneFrame(benchmark::State& state) {
  engine::Scene scene(0, "Bench");
  scene.Activate();
  std::vector<engine::SceneObject*> objects;
  for (auto _ : state) {
    state.PauseTiming();
    auto& parent = scene.CreateObject("Container");
    objects.clear();
    for (int64_t i = 0; i < state.range(0); ++i) {
      auto& object = scene.CreateObject("Doomed", &parent);
      object.AddComponent<Ticker>();
      object.AddComponent<Idle>();
      objects.push_back(&object);
    }
    Frame(scene);
    state.ResumeTiming();
    for (auto* object : objects) scene.Destroy(*object);
    Frame(scene);
    state.PauseTiming();
    scene.Destroy(parent);
    scene.CollectDestroyed();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DestroyObjectsInOneFrame)->Apply(Sizes)->Unit(benchmark::kMillisecond);

// Ending the tweens of one target among N targets of two tweens each, then giving it new ones;
// 64 targets an iteration, with the tween update that frees their slots left out of the timing.
void BM_KillTweensOfOneTarget(benchmark::State& state) {
  constexpr size_t Batch = 64;
  engine::FrameTime time;
  engine::TweenManager tweens(time);
  engine::Scene scene(0, "Bench");
  std::vector<engine::SceneObject*> targets;
  for (int64_t i = 0; i < state.range(0); ++i) {
    auto& object = scene.CreateObject("Target");
    targets.push_back(&object);
    tweens.LocalMove(object, {1.0f, 0.0f, 0.0f}, 10.0);
    tweens.Scale(object, 2.0f, 10.0);
  }
  size_t next = 0;
  for (auto _ : state) {
    for (size_t k = 0; k < Batch; ++k) {
      engine::SceneObject& target = *targets[next];
      next = (next + 1) % targets.size();
      benchmark::DoNotOptimize(tweens.Kill(target));
      tweens.LocalMove(target, {1.0f, 0.0f, 0.0f}, 10.0);
      tweens.Scale(target, 2.0f, 10.0);
    }
    state.PauseTiming();
    tweens.Update();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * Batch));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_KillTweensOfOneTarget)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

// Activating, then deactivating, the root of a chain of N nested objects with a component each.
void BM_ActivateDeepChain(benchmark::State& state) {
  engine::Scene scene(0, "Bench");
  engine::SceneObject* root = &scene.CreateObject("Link");
  engine::SceneObject* tip = root;
  for (int64_t i = 1; i < state.range(0); ++i) {
    tip = &scene.CreateObject("Link", tip);
    tip->AddComponent<Ticker>();
  }
  root->SetActive(false);
  scene.Activate();
  Frame(scene);
  for (auto _ : state) {
    root->SetActive(true);
    root->SetActive(false);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ActivateDeepChain)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

} // namespace
