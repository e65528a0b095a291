#pragma once
// Runs one game on one data folder: boots the engine and the game's scenes, steps frames, and
// restarts or "crashes" the game as a new process would see it.
#include "engine/core/Engine.h"
#include "engine/platform/GlSurface.h"
#include "engine/time/Clock.h"
#include "game/content/GameContent.h"
#include "game/scene/GameAssets.h"
#include "game/scene/GameScenes.h"

#include <filesystem>
#include <memory>
#include <string>

namespace app {

struct HostSettings {
  std::filesystem::path DataFolder;
  std::filesystem::path ContentFolder;
  std::string AppVersion;
  bool Headless = true;
  engine::DateTime StartTime;
  // The engine's random seed; every boot (restart, crash) starts from it again.
  uint64_t Seed = DefaultSeed;

  static constexpr uint64_t DefaultSeed = 20260101;
};

class GameHost {
public:
  static constexpr double FrameSeconds = 1.0 / 60.0;
  static constexpr const char* StoreFileName = "state.sqlite";

  // Reads the content and boots; null with a message when the game cannot start. A surface (the
  // desktop window) gets a renderer at every boot.
  static std::unique_ptr<GameHost> Create(HostSettings settings, std::string* error,
                                          std::unique_ptr<engine::GlSurface> surface = nullptr);
  ~GameHost();

  engine::Engine& Engine() { return *_engine; }
  game::GameAssets& Assets() { return *_assets; }
  engine::VirtualClock& VirtualClock() { return _virtualClock; }
  const HostSettings& Settings() const { return _settings; }

  // One frame of FrameSeconds; in headless runs the virtual wall clock moves with it.
  void Frame() { Frame(FrameSeconds); }
  void Frame(double realSeconds);
  // Quit notices and a flush, then a fresh start on the same data folder.
  bool Restart(std::string* error);
  // Dropped without quit or flush, then a fresh start: what a killed process leaves behind.
  bool Crash(std::string* error);
  // Quits cleanly (quit notices, flush).
  void Quit();
  // Why some writes have not reached the disk (the store's error), or empty when all have.
  std::string UnsavedReason();
  // Headless runs draw nothing until a picture is asked for; then an offscreen OpenGL context
  // (no display needed) renders every frame from here on, across restarts.
  bool EnsureRenderer(std::string* error);
  // Renders a frame and writes it as a PNG.
  bool Screenshot(const std::filesystem::path& file, std::string* error);

private:
  GameHost(HostSettings settings, game::GameContent content);
  bool Boot(std::string* error);
  bool InGameScene() const;
  void Shutdown(bool clean);

  HostSettings _settings;
  game::GameContent _content;
  engine::VirtualClock _virtualClock;
  std::unique_ptr<game::GameAssets> _assets;
  // Declared before the engine: the renderer the engine holds draws into it. The window is owned;
  // the headless offscreen context is shared by the whole process.
  std::unique_ptr<engine::GlSurface> _ownedSurface;
  engine::GlSurface* _surface = nullptr;
  std::unique_ptr<engine::Engine> _engine;
};

} // namespace app
