#pragma once
// The running engine: owns the services and runs the frame. Its scenes reach the services through
// the record it hands them (Services()); nothing reaches the engine itself through a global, and
// all per-engine state is held here, so a restart or a second engine starts clean.
#include "engine/audio/AudioDevice.h"
#include "engine/core/EngineSettings.h"
#include "engine/files/FileWriter.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/ApplicationNotices.h"
#include "engine/random/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/EngineLocals.h"
#include "engine/scene/RenderRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/CoroutineRunner.h"
#include "engine/time/FrameTime.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine final : public ApplicationNotices {
public:
  Engine(EngineSettings settings, std::unique_ptr<KeyValueStore> store);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The record every scene of this engine gets a copy of, with its own physics world set.
  const engine::Services& Services() const { return _services; }
  const EngineSettings& Settings() const { return _settings; }
  FrameTime& Time() { return _time; }
  SceneManager& Scenes() { return _scenes; }
  CoroutineRunner& Coroutines() { return _coroutines; }
  Scheduler& Delays() { return _scheduler; }
  TweenManager& Tweens() { return _tweens; }
  KeyValueStore& Store() { return *_store; }
  FileWriter& Files() { return _files; }
  engine::Input& Input() { return _input; }
  UiSystem& Ui() { return _ui; }
  // Draws at the very end of each frame; the NullRenderer (draws nothing) unless a runner sets one.
  engine::Renderer& Renderer() { return *_renderer; }
  // Null puts the NullRenderer back. The previous renderer is dropped here.
  void SetRenderer(std::unique_ptr<engine::Renderer> renderer);
  // Headless runs get the silent output; a window run falls back to it when no device opens.
  AudioDevice& Audio() { return *_audio; }
  engine::Haptics& Haptics() { return _haptics; }
  engine::RenderRegistry& RenderRegistry() { return _renderRegistry; }
  // What the last frame drew of the interface, in order.
  const std::vector<UiDrawCommand>& UiDrawCommands() const { return _uiDrawCommands; }
  engine::Random& Random() { return _random; }

  void SetTimeScale(double scale);
  // One frame of the main loop, realSeconds of real time after the last.
  void RunFrame(double realSeconds);

  void NotifyPause(bool paused) override;
  void NotifyFocus(bool focused) override;
  // Pending files are written first, so the notices see them done (see SettleFiles); then quit
  // notices, everything unloads, the store is flushed and what the unloading wrote is written.
  void Quit() override;
  bool HasQuit() const { return _quit; }

private:
  // After a commit that held: files handed over so far may be written.
  void ReleaseFiles();
  // Commits the store and, once that holds, writes every file handed over so far, waiting for it.
  void SettleFiles();
  void AddWorld(Scene& scene, engine::Services& record);
  void DropWorld(engine::Services& record);

  EngineSettings _settings;
  std::unique_ptr<KeyValueStore> _store;
  // Before the scenes, which hand it files while they unload; after the store it waits for.
  // Each write first makes the store's commits durable, on the writer's thread.
  FileWriter _files{FileWriter::DefaultInterval, std::chrono::steady_clock::now,
                    [this](std::string* error) { return _store->MakeDurable(error); }};
  // Before the scenes: sources and listeners reach the device until the last one is gone.
  std::unique_ptr<AudioDevice> _audio;
  engine::Haptics _haptics;
  FrameTime _time;
  engine::Input _input;
  Scheduler _scheduler;
  TweenManager _tweens{_time};
  CoroutineRunner _coroutines;
  engine::Random _random;
  // Before the scenes: drawables leave the registry and components reach their locals while the
  // scenes unload.
  engine::RenderRegistry _renderRegistry;
  EngineLocals _locals;
  engine::Services _services;
  // One per scene, made before its builder runs and dropped once it has unloaded.
  std::vector<std::unique_ptr<PhysicsWorld>> _worlds;
  SceneManager _scenes{&_services, {.Made = [this](Scene& s, engine::Services& r) { AddWorld(s, r); },
                                    .Unloaded = [this](Scene&, engine::Services& r) { DropWorld(r); }}};
  // After the scenes it looks into; widgets unregister while the scenes unload.
  UiSystem _ui{_scenes};
  // The input switch belongs to the scene that set it: a reload starts with input on.
  Subscription _inputOnAtLoad;
  std::unique_ptr<engine::Renderer> _renderer;
  // Refilled each frame; its elements are reused.
  std::vector<UiDrawCommand> _uiDrawCommands;
  glm::ivec2 _uiScreen{0};
  double _fixedAccumulator = 0.0;
  uint64_t _storeMadeAgain = 0; // the store's count when the files were last put back
  bool _quit = false;
};

} // namespace engine
