#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
Engine* g_current = nullptr;
uint64_t g_epoch = 0;
} // namespace

Engine::Engine(EngineSettings settings, std::unique_ptr<KeyValueStore> store)
    : _settings(std::move(settings)), _store(std::move(store)) {
  assert(g_current == nullptr && "one Engine at a time");
  assert(_store && "the engine needs a store");
  g_current = this;
  ++g_epoch;
}

Engine::~Engine() {
  // A crash is an Engine dropped without Quit: nothing more reaches the store.
  _coroutines.StopAll();
  _scheduler.CancelAll();
  _scenes.UnloadAll();
  g_current = nullptr;
}

Engine& Engine::Current() {
  assert(g_current && "no engine is running");
  return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }
uint64_t Engine::Epoch() { return g_epoch; }

void Engine::SetTimeScale(double scale) { _time.TimeScale = std::max(0.0, scale); }

void Engine::RunFrame(double realSeconds) {
  FrameTime& t = _time;
  t.UnscaledDeltaTime = realSeconds;
  t.DeltaTime = std::min(realSeconds, t.MaximumDeltaTime) * t.TimeScale;
  t.UnscaledTime += realSeconds;
  t.Time += t.DeltaTime;
  ++t.FrameCount;

  _input.BeginFrame();

  // Components that woke since the last frame start before anything steps them.
  _scenes.ForEachScene([](Scene& s) { s.RunStarts(); });

  if (t.FixedDeltaTime > 0.0) {
    _fixedAccumulator += t.DeltaTime;
    while (_fixedAccumulator + TimeEpsilon >= t.FixedDeltaTime) {
      _fixedAccumulator -= t.FixedDeltaTime;
      _scenes.ForEachScene([](Scene& s) { s.RunFixedUpdate(); });
    }
  }

  _scenes.ForEachScene([](Scene& s) { s.RunUpdate(); });
  _coroutines.Run(t.Time, t.UnscaledTime);
  _scheduler.Run(t.Time, t.UnscaledTime);
  _scenes.ForEachScene([](Scene& s) { s.RunLateUpdate(); });

  _scenes.ApplyPendingLoad();
  _scenes.ForEachScene([](Scene& s) { s.CollectDestroyed(); });
  _store->CommitFrame();
}

void Engine::NotifyPause(bool paused) {
  _scenes.ForEachScene([paused](Scene& s) { s.NotifyPause(paused); });
  // The platform makes the store durable when the application goes to the background.
  if (paused) _store->Flush();
}

void Engine::NotifyFocus(bool focused) {
  _scenes.ForEachScene([focused](Scene& s) { s.NotifyFocus(focused); });
}

void Engine::Quit() {
  if (_quit) return;
  _quit = true;
  _scenes.ForEachScene([](Scene& s) { s.NotifyQuit(); });
  _coroutines.StopAll();
  _scheduler.CancelAll();
  _scenes.UnloadAll();
  _store->Flush();
}

} // namespace engine
