// The desktop window under SDL's offscreen driver: it opens, carries a renderer that presents
// into it, and pumps an empty event queue.
#include "engine/platform/Window.h"

#include "engine/platform/OffscreenContext.h"
#include "engine/render/GlRenderer.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class WindowTest : public testing_support::EngineFixture {
protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1); // no display server in tests
    // Picks the offscreen driver and keeps SDL's video (and the GL driver) up for the whole run.
    static std::string error;
    static engine::OffscreenContext* keeper = engine::OffscreenContext::Create({16, 16}, &error).release();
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
  EXPECT_EQ(window->DrawableSize(), glm::ivec2(540, 960));
  EXPECT_TRUE(window->Presents());

  auto renderer = engine::GlRenderer::Create(*window, &error);
  ASSERT_TRUE(renderer) << error;
  engine::GlRenderer* gl = renderer.get();
  engine->SetRenderer(std::move(renderer));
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
  window.reset();
  renderer.reset(); // must not touch the context that went with the window
}

} // namespace
