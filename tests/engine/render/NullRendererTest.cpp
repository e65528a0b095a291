// The headless renderer: what the engine has until a window runner gives it another.
#include "engine/render/NullRenderer.h"

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class NullRendererTest : public testing_support::EngineFixture {};

TEST_F(NullRendererTest, EngineDrawsWithItUntilToldOtherwise) {
  LoadScene([](engine::Scene&) {});
  EXPECT_EQ(engine->Renderer().Name(), "null");
  EXPECT_EQ(engine->Renderer().Size(), glm::ivec2(540, 960));
  std::string error;
  // Having no picture to save is reported through the return value and the error text.
  EXPECT_FALSE(engine->Renderer().Screenshot("/tmp/never.png", &error));
  EXPECT_EQ(error, "no renderer");

  auto renderer = std::make_unique<engine::NullRenderer>(glm::ivec2(1080, 1920));
  // The plain pointer is taken before ownership moves to the engine, so the frame count can still
  // be read while this renderer is installed.
  auto* null = renderer.get();
  engine->SetRenderer(std::move(renderer));
  Frames(3);
  EXPECT_EQ(null->FramesRendered(), 3u) << "once a frame, at its end";
  // The size differs from the default 540 x 960, so a match shows that the interface follows the
  // new renderer.
  EXPECT_EQ(engine->Ui().ScreenSize(), glm::vec2(1080.0f, 1920.0f)) << "the interface lays out for its size";

  engine->SetRenderer(nullptr);
  EXPECT_EQ(engine->Renderer().Name(), "null") << "null puts the headless renderer back";
}

} // namespace
