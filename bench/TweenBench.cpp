// One tween update of 200 running tweens, the tween share of a busy frame (500 widgets and 200
// tweens in 100 µs).
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_TweenUpdate200(benchmark::State& state) {
  constexpr int TweenCount = 200;
  engine::FrameTime time;
  engine::TweenManager tweens(time);
  engine::Scene scene(0, "Bench");
  std::vector<float> values(TweenCount / 4, 0.0f);
  for (int i = 0; i < TweenCount / 4; ++i) {
    // Endless loops so every tween keeps running: the steady state of a frame.
    engine::SceneObject& object = scene.CreateObject("Unit");
    tweens.LocalMove(object, {1.0f, 0.0f, 0.0f}, 0.5).SetLoops(-1, engine::LoopType::Yoyo);
    tweens.Scale(object, glm::vec3(0.1f), 0.4)
        .SetRelative()
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutQuad);
    tweens.LocalRotate(object, glm::vec3(0.0f, 360.0f, 0.0f), 1.0)
        .SetRelative()
        .SetLoops(-1, engine::LoopType::Incremental)
        .SetEase(engine::Ease::Linear);
    float* value = &values[static_cast<size_t>(i)];
    tweens.To<float>([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 0.8, object)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(engine::TimeBase::Real);
  }
  for (auto _ : state) {
    time.DeltaTime = time.UnscaledDeltaTime = 1.0 / 60.0;
    time.Time += time.DeltaTime;
    time.UnscaledTime += time.UnscaledDeltaTime;
    tweens.Update();
    benchmark::DoNotOptimize(values.data());
  }
  state.counters["tweens"] = static_cast<double>(tweens.TweenCount());
}
BENCHMARK(BM_TweenUpdate200)->Unit(benchmark::kMicrosecond);

} // namespace
