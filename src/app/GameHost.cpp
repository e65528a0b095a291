#include "app/GameHost.h"

#include "app/CaptureRenderer.h"
#include "engine/files/DataFolder.h"
#include "engine/files/OutputFile.h"
#include "engine/files/TemporaryFiles.h"
#include "engine/log/Log.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/store/SqliteStore.h"
#include "engine/ui/UiSystem.h"
#include "game/content/ContentLoader.h"

#include <cassert>

namespace app {

// The clock reads the start time from _settings, not from the moved-from parameter; this relies on
// _settings being declared first.
GameHost::GameHost(HostSettings settings, game::GameContent content)
    : _settings(std::move(settings)), _content(std::move(content)), _virtualClock(_settings.StartTime) {}

GameHost::~GameHost() {
  if (_engine && !_engine->HasQuit()) Quit();
  _engine.reset();
}

std::unique_ptr<GameHost> GameHost::Create(HostSettings settings, std::string* error,
                                           std::unique_ptr<engine::GlSurface> surface) {
  auto content = game::LoadContent(settings.ContentFolder, error);
  if (!content) return nullptr;
  if (settings.SkipIntro) content->Settings.SkipCinematic = true;
  std::unique_ptr<GameHost> host(new GameHost(std::move(settings), std::move(*content)));
  host->_ownedSurface = std::move(surface);
  host->_surface = host->_ownedSurface.get();
  if (!host->Boot(error)) return nullptr;
  return host;
}

bool GameHost::Boot(std::string* error) {
  if (!engine::EnsureFolder(_settings.DataFolder, error)) return false;
  auto store = engine::SqliteStore::Open(_settings.DataFolder / StoreFileName, Clock(), error);
  if (!store) return false;
  // The store's lock keeps every other copy of the game out, and this one's writer has not started:
  // a temporary file found now is what a killed game left behind.
  if (const int stale = engine::RemoveStaleTemporaryFiles(_settings.DataFolder); stale > 0)
    engine::LogInfo("data folder: removed {} temporary files left by interrupted writes", stale);

  // Asset records live for one run of the game: a restart makes them anew.
  _assets = std::make_unique<game::GameAssets>(_content);
  engine::EngineSettings engineSettings{.AppVersion = _settings.AppVersion,
                                        .DataFolder = _settings.DataFolder,
                                        .Headless = _settings.Headless,
                                        .Seed = _settings.Seed,
                                        .WallClock = &Clock()};
  _capture = nullptr;
  _engine = std::make_unique<engine::Engine>(std::move(engineSettings), std::move(store));
  if (!_surface) _engine->SetRenderer(std::make_unique<engine::NullRenderer>(_settings.ScreenSize));
  if (_surface) {
    if (!EnsureIcons(error)) return false;
    std::string renderError;
    auto renderer = MakeRenderer(&renderError);
    if (renderer) _engine->SetRenderer(std::move(renderer));
    else engine::LogWarning("renderer: {}", renderError);
  }
  game::RegisterGameScenes(_engine->Scenes(), *_assets);
  _engine->Scenes().LoadNow(game::StartupSceneIndex);
  // The start-up scene hands over to the game scene within a few frames; callers begin once the
  // game scene has run its first frame, so its start-up steps are done, and the input it holds
  // off while it settles (the quests' panel pops in) is back.
  constexpr int MaxStartupFrames = 600;
  for (int i = 0; i < MaxStartupFrames && !InGameScene(); ++i) Frame();
  if (!InGameScene()) {
    if (error) *error = "the start-up scene did not load the game scene";
    return false;
  }
  Frame();
  constexpr int MaxSettleFrames = FramesPerSecond / 2;
  for (int i = 0; i < MaxSettleFrames && !_engine->Services().Ui().IsEnabled(); ++i) Frame();
  return true;
}

bool GameHost::InGameScene() const {
  const auto* scene = _engine->Scenes().ActiveScene();
  return scene && scene->BuildIndex() == game::GameSceneIndex;
}

void GameHost::Frame() {
  // The clock moves before the engine runs, so the frame already sees its own new time.
  if (_settings.Headless) _virtualClock.AdvanceFraction(engine::TicksPerSecond, FramesPerSecond);
  _engine->RunFrame(FrameSeconds);
}

void GameHost::Frame(double realSeconds) {
  assert(!_settings.Headless && "a headless frame is FrameSeconds on the virtual clock");
  _engine->RunFrame(realSeconds);
}

void GameHost::Quit() {
  if (_engine) _engine->Quit();
}

std::string GameHost::UnsavedReason() {
  if (!_engine) return {};
  const engine::StoreHealth& health = _engine->Store().Health();
  return health.Ok ? std::string() : "writes not saved: " + health.Error;
}

bool GameHost::EnsureIcons(std::string* error) {
  // A failed build leaves _icons null, so the next call tries again; a built atlas is reused.
  if (!_icons) _icons = game::BuildIconAtlas(_content, _settings.IconFont, error);
  return _icons != nullptr;
}

std::unique_ptr<engine::Renderer> GameHost::MakeRenderer(std::string* error) {
  if (!EnsureIcons(error)) return nullptr;
  auto gl = engine::GlRenderer::Create(*_surface, error, {.Icons = _icons});
  if (!gl || !_settings.Headless) return gl;
  auto capture = std::make_unique<CaptureRenderer>(std::move(gl));
  // A borrowed pointer: the engine will own the renderer, so Shutdown clears this before it drops
  // the engine.
  _capture = capture.get();
  return capture;
}

bool GameHost::EnsureRenderer(std::string* error) {
  // CaptureRenderer passes on the name of the renderer it wraps, so a headless game that can
  // already draw stops here too.
  if (_engine->Renderer().Name() == "opengl") return true;
  // Before any context is made: a game whose icons cannot be drawn draws nothing.
  if (!EnsureIcons(error)) return false;
  if (!_surface) {
    // Made once and kept for the process: GL drivers keep state past a context's end, and a
    // second game in the same process reuses it.
    static engine::OffscreenContext* shared = engine::OffscreenContext::Create({540, 960}, error).release();
    if (!shared) {
      if (error && error->empty()) *error = "no offscreen OpenGL context could be made";
      return false;
    }
    _surface = shared;
  }
  // The shared context may still have the size of another game in this process; a window is left
  // as it is.
  if (auto* offscreen = dynamic_cast<engine::OffscreenContext*>(_surface)) offscreen->SetSize(_settings.ScreenSize);
  auto renderer = MakeRenderer(error);
  if (!renderer) return false;
  _engine->SetRenderer(std::move(renderer));
  return true;
}

bool GameHost::Screenshot(const std::filesystem::path& file, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (auto problem = engine::OutputFileProblem(file)) return fail(std::move(*problem));
  // The save and its journal live there: a picture over them would lose the player's progress.
  const auto inside = engine::IsInsideFolder(file, _settings.DataFolder);
  // An empty answer means the check itself failed, which is refused just like a file inside the
  // folder.
  if (!inside) return fail("cannot tell whether " + file.string() + " is inside the data folder");
  if (*inside) return fail("will not write " + file.string() + ": it is inside the game's data folder");
  if (!EnsureRenderer(error)) return false;
  // Must come before Frame, since Render draws only when the flag is set and then clears it. With
  // a window there is no capture renderer to tell.
  if (_capture) _capture->CaptureNextFrame();
  Frame();
  return _engine->Renderer().Screenshot(file, error);
}

void GameHost::Shutdown(bool clean) {
  if (clean) Quit();
  _capture = nullptr;
  // The engine goes before the assets, because its scenes were registered with a reference to
  // them.
  _engine.reset();
  _assets.reset();
}

bool GameHost::Restart(std::string* error) {
  Shutdown(true);
  return Boot(error);
}

bool GameHost::Crash(std::string* error) {
  Shutdown(false);
  return Boot(error);
}

} // namespace app
