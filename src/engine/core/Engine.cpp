#include "engine/core/Engine.h"

#include "engine/audio/SdlAudio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/haptics/RecordingHaptics.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/time/Clock.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
std::unique_ptr<AudioDevice> OpenAudio(bool headless) {
  if (headless) return std::make_unique<SilentAudio>();
  std::string error;
  if (auto device = SdlAudio::Open(&error)) return device;
  LogWarning("audio: no output device ({}); the game plays silent", error);
  return std::make_unique<SilentAudio>();
}
} // namespace

Engine::Engine(EngineSettings settings, std::unique_ptr<KeyValueStore> store)
    : _settings(std::move(settings)), _store(std::move(store)), _audio(OpenAudio(_settings.Headless)),
      // Desktops have no vibration motor: what is felt is recorded.
      _haptics(std::make_unique<RecordingHaptics>()), _random(_settings.Seed) {
  assert(_store && "the engine needs a store");
  _services.SetStore(_store.get())
      .SetFiles(&_files)
      .SetUi(&_ui)
      .SetTweens(&_tweens)
      .SetAudio(_audio.get())
      .SetHaptics(&_haptics)
      .SetInput(&_input)
      .SetClock(_settings.WallClock)
      .SetTime(&_time)
      .SetCoroutines(&_coroutines)
      .SetDelays(&_scheduler)
      .SetScenes(&_scenes)
      .SetRenderRegistry(&_renderRegistry)
      .SetRandom(&_random)
      .SetLocals(&_locals)
      .SetSettings(&_settings);
  SetRenderer(nullptr);
  _inputOnAtLoad = _scenes.ActiveSceneReplaced.Subscribe([this] { _ui.SetEnabled(true); });
  // World-space widgets are hit through the camera that draws them.
  _ui.SetWorldToScreen([this](glm::vec3 world) -> std::optional<glm::vec2> {
    const Camera* camera = Camera::Main(_renderRegistry);
    if (camera == nullptr) return std::nullopt;
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    if (screen.z <= 0.0f) return std::nullopt;
    return glm::vec2(screen);
  });
}

Engine::~Engine() {
  // A crash is an Engine dropped without Quit: nothing more reaches the store.
  _coroutines.StopAll();
  _scheduler.CancelAll();
  _tweens.KillAll();
  _scenes.UnloadAll();
}

void Engine::SetTimeScale(double scale) { _time.TimeScale = std::max(0.0, scale); }

void Engine::RunFrame(double realSeconds) {
  FrameTime& t = _time;
  t.UnscaledDeltaTime = realSeconds;
  t.DeltaTime = std::min(realSeconds, t.MaximumDeltaTime) * t.TimeScale;
  t.UnscaledTime += realSeconds;
  t.Time += t.DeltaTime;
  ++t.FrameCount;

  // The interface lays out for the frame the renderer draws, once more whenever the window is
  // resized.
  if (const glm::ivec2 size = _renderer->Size(); size != _uiScreen) {
    _uiScreen = size;
    _ui.SetScreenSize(size.x, size.y);
  }
  _input.BeginFrame();
  _ui.SetTime(t.UnscaledTime);
  _ui.ProcessInput(_input);

  // Components that woke since the last frame start before anything steps them.
  _scenes.ForEachScene([](Scene& s) { s.RunStarts(); });

  if (t.FixedDeltaTime > 0.0) {
    _fixedAccumulator += t.DeltaTime;
    while (_fixedAccumulator + TimeEpsilon >= t.FixedDeltaTime) {
      _fixedAccumulator -= t.FixedDeltaTime;
      const auto dt = static_cast<float>(t.FixedDeltaTime);
      _scenes.ForEachScene([dt](Scene& s) {
        if (PhysicsWorld* world = s.Services().FindPhysics()) world->Step(dt);
        s.RunFixedUpdate();
      });
    }
  }

  _scenes.ForEachScene([](Scene& s) { s.RunUpdate(); });
  _coroutines.Run(t.Time, t.UnscaledTime);
  _scheduler.Run(t.Time, t.UnscaledTime);
  _tweens.Update();
  _scenes.ForEachScene([](Scene& s) { s.RunLateUpdate(); });
  _audio->Update(t.UnscaledDeltaTime);

  _scenes.ApplyPendingLoad();
  _scenes.ForEachScene([](Scene& s) { s.CollectDestroyed(); });
  // A file is written only once the stored state it agrees with is committed.
  if (_store->CommitFrame()) ReleaseFiles();

  if (_renderer->Draws()) _ui.CollectDrawCommands(_uiDrawCommands);
  _renderer->Render(_renderRegistry, _uiDrawCommands);
}

void Engine::SetRenderer(std::unique_ptr<engine::Renderer> renderer) {
  _renderer = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
  _services.SetRenderer(_renderer.get());
  _scenes.RefreshServices();
  _uiScreen = _renderer->Size();
  _ui.SetScreenSize(_uiScreen.x, _uiScreen.y);
}

void Engine::AddWorld(Scene& scene, engine::Services& record) {
  record.SetPhysics(_worlds.emplace_back(std::make_unique<PhysicsWorld>(scene)).get());
}

void Engine::DropWorld(engine::Services& record) {
  PhysicsWorld* world = record.FindPhysics();
  record.SetPhysics(nullptr);
  std::erase_if(_worlds, [world](const auto& w) { return w.get() == world; });
}

void Engine::ReleaseFiles() {
  // The store made its folder again: the files that were in it come back with it.
  if (const uint64_t madeAgain = _store->TimesMadeAgain(); madeAgain != _storeMadeAgain) {
    _storeMadeAgain = madeAgain;
    _files.WriteAllAgain();
  }
  _files.Release();
}

void Engine::SettleFiles() {
  if (_store->CommitFrame()) ReleaseFiles();
  _files.Wait();
}

// Going to the background may be the last the process sees: its files are written before it goes on.
void Engine::NotifyPause(bool paused) {
  if (paused) SettleFiles();
  _scenes.ForEachScene([paused](Scene& s) { s.NotifyPause(paused); });
  // The platform makes the store durable when the application goes to the background.
  if (paused) _store->Flush();
}

void Engine::NotifyFocus(bool focused) {
  if (!focused) SettleFiles();
  _scenes.ForEachScene([focused](Scene& s) { s.NotifyFocus(focused); });
  // Losing focus may be the last the process sees, as going to the background: the store is made
  // durable and what the notices handed over (a field run's files) is written before it goes on.
  if (!focused) {
    if (_store->Flush()) ReleaseFiles();
    _files.Wait();
  }
}

void Engine::Quit() {
  if (_quit) return;
  _quit = true;
  SettleFiles();
  _scenes.ForEachScene([](Scene& s) { s.NotifyQuit(); });
  _coroutines.StopAll();
  _scheduler.CancelAll();
  _tweens.KillAll();
  _scenes.UnloadAll();
  if (_store->Flush()) ReleaseFiles();
  _files.Wait();
}

} // namespace engine
