#pragma once
// The running engine: owns the services and runs the frame. One Engine exists at a time; a new
// one (a restart) starts with fresh class-wide state, as a new process would.
#include "engine/audio/AudioDevice.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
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
  TweenManager& Tweens() { return _tweens; }
  KeyValueStore& Store() { return *_store; }
  engine::Input& Input() { return _input; }
  UiSystem& Ui() { return _ui; }
  // Draws at the very end of each frame; the NullRenderer (draws nothing) unless a runner sets one.
  engine::Renderer& Renderer() { return *_renderer; }
  // Null puts the NullRenderer back. The previous renderer is dropped here.
  void SetRenderer(std::unique_ptr<engine::Renderer> renderer);
  // Headless runs get the silent output; a window run falls back to it when no device opens.
  AudioDevice& Audio() { return *_audio; }
  engine::Haptics& Haptics() { return _haptics; }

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
  // Before the scenes: sources and listeners reach the device until the last one is gone.
  std::unique_ptr<AudioDevice> _audio;
  engine::Haptics _haptics;
  FrameTime _time;
  engine::Input _input;
  Scheduler _scheduler;
  TweenManager _tweens{_time};
  CoroutineRunner _coroutines;
  SceneManager _scenes;
  // After the scenes it looks into; widgets unregister while the scenes unload.
  UiSystem _ui{_scenes};
  std::unique_ptr<engine::Renderer> _renderer;
  // Refilled each frame; its elements are reused.
  std::vector<UiDrawCommand> _uiDrawCommands;
  glm::ivec2 _uiScreen{0};
  double _fixedAccumulator = 0.0;
  bool _quit = false;
};

} // namespace engine
