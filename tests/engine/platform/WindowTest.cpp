// The desktop window under SDL's offscreen driver: it opens, carries a renderer that presents
// into it, and pumps an empty event queue.
#include "engine/platform/Window.h"

#include "engine/platform/OffscreenContext.h"
#include "engine/render/GlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class WindowTest : public testing_support::EngineFixture {
protected:
  void SetUp() override {
    // Must be set before SDL starts its video, which happens in the Create call below.
    setenv("SDL_VIDEODRIVER", "offscreen", 1); // no display server in tests
    // Picks the offscreen driver and keeps SDL's video (and the GL driver) up for the whole run.
    static std::string error;
    // Released from its owner and never deleted, so it lasts until the process ends. Being static,
    // it is created on the first SetUp alone.
    static engine::OffscreenContext* keeper = engine::OffscreenContext::Create({16, 16}, &error).release();
    // If that one attempt failed, keeper stays null and each later test stops here too. The static
    // error still holds the reason, as Create does not run again.
    ASSERT_TRUE(keeper) << "no OpenGL context under SDL's offscreen video driver (Mesa is needed): " << error;
    EngineFixture::SetUp();
  }
};

TEST_F(WindowTest, OpensPortraitAndPresentsTheRenderersFrame) {
  std::string error;
  engine::WindowSettings settings;
  settings.Hidden = true;
  auto window = engine::Window::Open(settings, &error);
  ASSERT_TRUE(window) << error;
  // The size comes from the default settings, as nothing but Hidden was changed.
  EXPECT_EQ(window->DrawableSize(), glm::ivec2(540, 960));
  EXPECT_TRUE(window->Presents());

  auto renderer = engine::GlRenderer::Create(*window, &error);
  ASSERT_TRUE(renderer) << error;
  // Ownership moves to the engine next; this pointer stays usable until the engine's renderer is
  // replaced.
  engine::GlRenderer* gl = renderer.get();
  engine->SetRenderer(std::move(renderer));
  // The UI takes its screen size from the new renderer at once, before any frame has run.
  EXPECT_EQ(engine->Ui().ScreenSize(), glm::vec2(540.0f, 960.0f));
  LoadScene([](engine::Scene&) {});

  window->PumpEvents(engine->Input(), *engine);
  Frames(1);
  window->SwapBuffers();
  std::vector<uint8_t> pixels;
  glm::ivec2 size{0};
  ASSERT_TRUE(gl->ReadPixels(pixels, size));
  EXPECT_EQ(size, glm::ivec2(540, 960));
  EXPECT_FALSE(window->CloseRequested());
  // Pumping the queue must not be taken for a request to close or quit.
  EXPECT_FALSE(engine->HasQuit());
  // The renderer goes before the window it draws in.
  engine->SetRenderer(nullptr);
}

TEST_F(WindowTest, RendererOutlivingItsWindowForgetsItsObjects) {
  std::string error;
  engine::WindowSettings settings;
  settings.Hidden = true;
  auto window = engine::Window::Open(settings, &error);
  ASSERT_TRUE(window) << error;
  auto renderer = engine::GlRenderer::Create(*window, &error);
  ASSERT_TRUE(renderer) << error;
  // The opposite of the order in the other tests: the window goes first, and the renderer is left
  // to clean up with its context already gone.
  window.reset();
  renderer.reset(); // must not touch the context that went with the window
}

TEST_F(WindowTest, AResizedWindowTakesTheRenderersFrameAndTheScreenCanvasesAlong) {
  std::string error;
  engine::WindowSettings settings;
  // A title of its own, by which the native window is found below; the keeper may have a window in
  // SDL as well.
  settings.Title = "WindowTest resize";
  settings.Hidden = true;
  auto window = engine::Window::Open(settings, &error);
  ASSERT_TRUE(window) << error;
  auto renderer = engine::GlRenderer::Create(*window, &error);
  ASSERT_TRUE(renderer) << error;
  engine::GlRenderer* gl = renderer.get();
  engine->SetRenderer(std::move(renderer));
  engine::Canvas* canvas = nullptr;
  LoadScene([&canvas](engine::Scene& scene) {
    auto& root = scene.CreateObject("Canvas");
    root.AddComponent<engine::RectTransform>();
    canvas = &root.AddComponent<engine::Canvas>();
  });
  Frames(1);
  // The starting point for the resize: at 540 × 960 the layout is shown unscaled.
  ASSERT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);

  SDL_Window* native = nullptr;
  // The test has no native handle from Window, so it tries the low SDL ids until a title matches.
  // Ids without a window give null and are passed over.
  for (uint32_t id = 1; id < 64 && !native; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id); w && std::string(SDL_GetWindowTitle(w)) == settings.Title) native = w;
  ASSERT_NE(native, nullptr);
  // The resize goes through SDL, behind the engine's back, so the events have to be pumped before
  // the window's new size is checked.
  SDL_SetWindowSize(native, 720, 1280);
  window->PumpEvents(engine->Input(), *engine);
  EXPECT_EQ(window->DrawableSize(), glm::ivec2(720, 1280));
  // One frame carries the new size on to the renderer, the UI and the canvas.
  Frames(1);
  EXPECT_EQ(engine->Ui().ScreenSize(), glm::vec2(720.0f, 1280.0f));
  // 720 / 540 and 1280 / 960 are both 4/3, so the shape is unchanged and width and height ask for
  // the same scale.
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 720.0f / 540.0f) << "the 540 × 960 layout scaled to the window";
  std::vector<uint8_t> pixels;
  glm::ivec2 size{0};
  ASSERT_TRUE(gl->ReadPixels(pixels, size));
  EXPECT_EQ(size, glm::ivec2(720, 1280));
  // The renderer is let go while its window is still open, since window would otherwise be
  // destroyed first at the end of the test.
  engine->SetRenderer(nullptr);
}

} // namespace
