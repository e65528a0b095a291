#pragma once
// The running engine: owns the services and runs the frame. One Engine exists at a time; a new
// one (a restart) starts with fresh class-wide state, as a new process would.
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/CoroutineRunner.h"
#include "engine/time/FrameTime.h"
#include "engine/time/Scheduler.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class Clock;

struct EngineSettings {
  std::string AppVersion = "0.0.0";
  std::filesystem::path DataFolder;
  bool Headless = true;
};

class Engine {
public:
  Engine(EngineSettings settings, std::unique_ptr<KeyValueStore> store);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();
  // Changes with every Engine made; class-wide state keyed to it resets on a restart.
  static uint64_t Epoch();

  const EngineSettings& Settings() const { return _settings; }
  FrameTime& Time() { return _time; }
  SceneManager& Scenes() { return _scenes; }
  CoroutineRunner& Coroutines() { return _coroutines; }
  Scheduler& Delays() { return _scheduler; }
  KeyValueStore& Store() { return *_store; }
  engine::Input& Input() { return _input; }

  void SetTimeScale(double scale);
  // One frame of the main loop, realSeconds of real time after the last.
  void RunFrame(double realSeconds);

  void NotifyPause(bool paused);
  void NotifyFocus(bool focused);
  // Quit notices, then everything unloads and the store is flushed.
  void Quit();
  bool HasQuit() const { return _quit; }

private:
  EngineSettings _settings;
  std::unique_ptr<KeyValueStore> _store;
  FrameTime _time;
  engine::Input _input;
  Scheduler _scheduler;
  CoroutineRunner _coroutines;
  SceneManager _scenes;
  double _fixedAccumulator = 0.0;
  bool _quit = false;
};

} // namespace engine
