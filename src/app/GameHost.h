#pragma once
// Runs one game on one data folder: boots the engine and the game's scenes, steps frames, and
// restarts or "crashes" the game as a new process would see it.
#include "engine/core/Engine.h"
#include "engine/platform/GlSurface.h"
#include "engine/render/IconAtlas.h"
#include "engine/time/Clock.h"
#include "game/content/GameContent.h"
#include "game/core/GameAssets.h"
#include "game/scene/GameScenes.h"

#include <filesystem>
#include <memory>
#include <string>

namespace app {

class CaptureRenderer;

struct HostSettings {
  std::filesystem::path DataFolder;
  std::filesystem::path ContentFolder;
  std::string AppVersion;
  bool Headless = true;
  engine::DateTime StartTime;
  // The colour font icons are drawn from; read only by runs that draw.
  std::filesystem::path IconFont = ACREFIELD_ICON_FONT_PATH;
  // The engine's random seed; every boot (restart, crash) starts from it again.
  uint64_t Seed = DefaultSeed;
  // Pixels of the window, or of the headless screen the layout and screenshots use.
  glm::ivec2 ScreenSize{540, 960};
  // A first start goes straight into play, as the content's skipCinematic would have it: the
  // quests start and the intro is marked done without playing.
  bool SkipIntro = false;

  static constexpr uint64_t DefaultSeed = 20260101;
};

class GameHost {
public:
  static constexpr int FramesPerSecond = 60;
  static constexpr double FrameSeconds = 1.0 / FramesPerSecond;
  static constexpr const char* StoreFileName = "state.sqlite";

  // Reads the content and boots; null with a message when the game cannot start. A surface (the
  // desktop window) gets a renderer at every boot, and a game whose icons the font cannot draw does
  // not start.
  static std::unique_ptr<GameHost> Create(HostSettings settings, std::string* error,
                                          std::unique_ptr<engine::GlSurface> surface = nullptr);
  ~GameHost();

  engine::Engine& Engine() { return *_engine; }
  game::GameAssets& Assets() { return *_assets; }
  engine::VirtualClock& VirtualClock() { return _virtualClock; }
  // The wall clock of this game's date stamps: the virtual clock in headless runs, the system's with
  // a window. The engine and the store read it; it outlives both.
  engine::Clock& Clock() {
    if (_settings.Headless) return _virtualClock;
    return _systemClock;
  }
  const HostSettings& Settings() const { return _settings; }

  // One frame of FrameSeconds. In headless runs the virtual wall clock moves with it, exactly
  // 1/60 s a frame to the tick (216 000 frames are one hour).
  void Frame();
  // A frame of the real seconds the window measured; only for runs with a window, whose wall
  // clock is the system's.
  void Frame(double realSeconds);
  // Quit notices and a flush, then a fresh start on the same data folder.
  bool Restart(std::string* error);
  // Dropped without quit or flush, then a fresh start: what a killed process leaves behind.
  bool Crash(std::string* error);
  // Quits cleanly (quit notices, flush).
  void Quit();
  // Why some writes have not reached the disk (the store's error), or empty when all have.
  std::string UnsavedReason();
  // Headless runs draw nothing until a picture is asked for; from then on, across restarts, an
  // offscreen OpenGL context (no display needed) is ready, and draws only the frames captured.
  bool EnsureRenderer(std::string* error);
  // Runs and draws one frame and writes it as a PNG: a new file, or over a regular file, never
  // anything inside the data folder (see engine/files/OutputFile.h). A refused name runs no frame.
  bool Screenshot(const std::filesystem::path& file, std::string* error);

private:
  GameHost(HostSettings settings, game::GameContent content);
  bool Boot(std::string* error);
  // An OpenGL renderer on the surface; a CaptureRenderer in headless runs.
  std::unique_ptr<engine::Renderer> MakeRenderer(std::string* error);
  // Draws the content's icons the first time a renderer needs them; false with the icon at fault.
  bool EnsureIcons(std::string* error);
  bool InGameScene() const;
  void Shutdown(bool clean);

  HostSettings _settings;
  game::GameContent _content;
  // Kept across restarts: the content and the font do not change while the process runs.
  std::shared_ptr<const engine::IconAtlas> _icons;
  engine::VirtualClock _virtualClock;
  engine::SystemClock _systemClock;
  std::unique_ptr<game::GameAssets> _assets;
  // Declared before the engine: the renderer the engine holds draws into it. The window is owned;
  // the headless offscreen context is shared by the whole process.
  std::unique_ptr<engine::GlSurface> _ownedSurface;
  engine::GlSurface* _surface = nullptr;
  std::unique_ptr<engine::Engine> _engine;
  // The engine's renderer when it is one (headless runs after the first screenshot).
  CaptureRenderer* _capture = nullptr;
};

} // namespace app
