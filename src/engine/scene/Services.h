#pragma once
// What the engine lends each scene: one record of pointers to its services. A component reaches
// it with Services() (its object's scene's record); the engine fills it and the scene manager
// hands every scene it makes a copy, in which the scene's own services (its physics world) are set. A test may fill one by hand with only what it needs.
// Asking for a service the record lacks is a wiring fault: the error names the service, logged
// and asserted where it is asked for.
#include <cstdint>

namespace engine {

class AudioDevice;
class Clock;
class CoroutineRunner;
class EngineLocals;
class FileWriter;
class Haptics;
class Input;
class KeyValueStore;
class Random;
class PhysicsWorld;
class Renderer;
class Scheduler;
class SceneManager;
class TweenManager;
class UiSystem;
struct EngineSettings;
struct FrameTime;
struct RenderRegistry;

class Services {
public:
  KeyValueStore& Store() const { return Need(_store, "store"); }
  // Files written atomically off the frame, after the store commit they must agree with.
  FileWriter& Files() const { return Need(_files, "file writer"); }
  UiSystem& Ui() const { return Need(_ui, "ui"); }
  TweenManager& Tweens() const { return Need(_tweens, "tweens"); }
  AudioDevice& Audio() const { return Need(_audio, "audio"); }
  engine::Haptics& Haptics() const { return Need(_haptics, "haptics"); }
  engine::Input& Input() const { return Need(_input, "input"); }
  // The local wall clock behind date stamps.
  engine::Clock& Clock() const { return Need(_clock, "clock"); }
  FrameTime& Time() const { return Need(_time, "frame time"); }
  CoroutineRunner& Coroutines() const { return Need(_coroutines, "coroutines"); }
  // Delayed calls in game or real time.
  Scheduler& Delays() const { return Need(_delays, "delays"); }
  SceneManager& Scenes() const { return Need(_scenes, "scenes"); }
  engine::Renderer& Renderer() const { return Need(_renderer, "renderer"); }
  engine::RenderRegistry& RenderRegistry() const { return Need(_renderRegistry, "render registry"); }
  // The one seeded random source; the host picks the seed, so a headless run repeats.
  engine::Random& Random() const { return Need(_random, "random"); }
  // Per-engine state of classes (singleton caches, quit flags, logs kept since the start).
  EngineLocals& Locals() const { return Need(_locals, "engine locals"); }
  const EngineSettings& Settings() const { return Need(_settings, "settings"); }
  // The scene's own physics world; null when none was made for it (a scene without bodies).
  PhysicsWorld* FindPhysics() const { return _physics; }

  Services& SetStore(KeyValueStore* s) { return Set(_store, s); }
  Services& SetFiles(FileWriter* s) { return Set(_files, s); }
  Services& SetUi(UiSystem* s) { return Set(_ui, s); }
  Services& SetTweens(TweenManager* s) { return Set(_tweens, s); }
  Services& SetAudio(AudioDevice* s) { return Set(_audio, s); }
  Services& SetHaptics(engine::Haptics* s) { return Set(_haptics, s); }
  Services& SetInput(engine::Input* s) { return Set(_input, s); }
  Services& SetClock(engine::Clock* s) { return Set(_clock, s); }
  Services& SetTime(FrameTime* s) { return Set(_time, s); }
  Services& SetCoroutines(CoroutineRunner* s) { return Set(_coroutines, s); }
  Services& SetDelays(Scheduler* s) { return Set(_delays, s); }
  Services& SetScenes(SceneManager* s) { return Set(_scenes, s); }
  Services& SetRenderer(engine::Renderer* s) { return Set(_renderer, s); }
  Services& SetRenderRegistry(engine::RenderRegistry* s) { return Set(_renderRegistry, s); }
  Services& SetRandom(engine::Random* s) { return Set(_random, s); }
  Services& SetLocals(EngineLocals* s) { return Set(_locals, s); }
  Services& SetSettings(const EngineSettings* s) { return Set(_settings, s); }
  Services& SetPhysics(PhysicsWorld* s) { return Set(_physics, s); }

private:
  template <typename T> static T& Need(T* service, const char* name) {
    if (service == nullptr) ReportMissing(name);
    return *service;
  }
  template <typename T> Services& Set(T*& slot, T* service) {
    slot = service;
    return *this;
  }
  // Logs, asserts and aborts: a scene asked for what its host never gave it.
  [[noreturn]] static void ReportMissing(const char* name);

  KeyValueStore* _store = nullptr;
  FileWriter* _files = nullptr;
  UiSystem* _ui = nullptr;
  TweenManager* _tweens = nullptr;
  AudioDevice* _audio = nullptr;
  engine::Haptics* _haptics = nullptr;
  engine::Input* _input = nullptr;
  engine::Clock* _clock = nullptr;
  FrameTime* _time = nullptr;
  CoroutineRunner* _coroutines = nullptr;
  Scheduler* _delays = nullptr;
  SceneManager* _scenes = nullptr;
  engine::Renderer* _renderer = nullptr;
  engine::RenderRegistry* _renderRegistry = nullptr;
  engine::Random* _random = nullptr;
  EngineLocals* _locals = nullptr;
  const EngineSettings* _settings = nullptr;
  PhysicsWorld* _physics = nullptr;
};

} // namespace engine
