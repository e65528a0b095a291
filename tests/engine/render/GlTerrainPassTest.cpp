// A terrain drawn by the OpenGL renderer under SDL's offscreen driver (Mesa's software OpenGL):
// the colours of its layers reach the pixels, and a change re-uploads only what it touched.
#include "engine/render/GlTerrainPass.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/terrain/Terrain.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using glm::ivec2;
using glm::vec3;
using glm::vec4;

constexpr ivec2 FrameSize{540, 960};
constexpr int N = 64;
constexpr float Width = 8.0f; // cells of 1/8 unit
// Far apart in hue, so a pixel's colour says which it shows whatever the shading.
constexpr vec4 CropColor{0.85f, 0.20f, 0.15f, 1.0f};
constexpr vec4 StubbleColor{0.20f, 0.30f, 0.90f, 1.0f};

enum class Ground { Crop, Stubble, Soil, Other };

// Red crop, blue stubble, brown soil (red over green over blue, and dark).
Ground Classify(glm::ivec3 p) {
  if (p.r > 2 * p.g && p.r > 2 * p.b) return Ground::Crop;
  if (p.b > p.r + 40 && p.b > p.g + 40) return Ground::Stubble;
  if (p.r > p.g && p.g > p.b && p.r < 160) return Ground::Soil;
  return Ground::Other;
}

std::string Name(Ground g) {
  switch (g) {
  case Ground::Crop:
    return "crop";
  case Ground::Stubble:
    return "stubble";
  case Ground::Soil:
    return "soil";
  case Ground::Other:
    break;
  }
  return "something else";
}

class GlTerrainPassTest : public testing_support::EngineFixture {
protected:
  static engine::OffscreenContext* SharedContext(std::string* error) {
    static engine::OffscreenContext* context = [error] {
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
      return engine::OffscreenContext::Create(FrameSize, error).release();
    }();
    return context;
  }

  void SetUp() override {
    std::string error;
    engine::OffscreenContext* context = SharedContext(&error);
    ASSERT_TRUE(context) << "no OpenGL context under SDL's offscreen video driver: " << error;
    EngineFixture::SetUp();
    auto renderer = engine::GlRenderer::Create(*context, &error);
    ASSERT_TRUE(renderer) << error;
    gl = renderer.get();
    engine->SetRenderer(std::move(renderer));
    LoadScene([this](engine::Scene& scene) {
      // About 50° down onto the field, as the field camera looks.
      auto& camera = scene.CreateObject("Camera");
      camera.LocalPosition = {4.0f, 11.0f, -5.0f};
      camera.LocalRotation = glm::quatLookAt(glm::normalize(vec3(4.0f, 0.0f, 4.0f) - camera.LocalPosition), {0, 1, 0});
      camera.AddComponent<engine::Camera>();
      auto& sun = scene.CreateObject("Sun");
      sun.LocalRotation = glm::quatLookAt(vec3(0.0f, -1.0f, 0.0f), {0, 0, 1});
      auto& light = sun.AddComponent<engine::DirectionalLight>();
      light.Color = vec3(1.0f);
      light.Intensity = 1.0f;
      light.Ambient = vec3(0.2f);
      auto& fieldObject = scene.CreateObject("Field");
      terrain = &fieldObject.AddComponent<engine::Terrain>();
      terrain->Size = glm::vec2(Width);
      terrain->SetDetailLayout(N, {{"", CropColor}, {"", StubbleColor}});
      terrain->SetDetailLayer(0, std::vector<int>(N * N, 3));
    });
  }

  // Cuts the cells of the rectangle: layer 0 to 0, layer 1 to `stubble`.
  void Cut(engine::DetailRect rect, int stubble = 3) {
    const std::vector<int> none(static_cast<size_t>(rect.Width * rect.Height), 0);
    const std::vector<int> cut(none.size(), stubble);
    terrain->SetDetailLayer(0, rect, none);
    terrain->SetDetailLayer(1, rect, cut);
  }

  // What the last frame shows at a world point of the ground.
  Ground At(float x, float z) {
    engine::Camera& camera = *Active().Find("Camera")->GetComponent<engine::Camera>();
    const vec3 p = camera.WorldToScreenPoint({x, 0.0f, z}, glm::vec2(FrameSize));
    std::vector<uint8_t> rgba;
    ivec2 size{0};
    EXPECT_TRUE(gl->ReadPixels(rgba, size));
    const ivec2 pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    if (pixel.x < 0 || pixel.y < 0 || pixel.x >= size.x || pixel.y >= size.y) return Ground::Other;
    const size_t i = (static_cast<size_t>(pixel.y) * size.x + pixel.x) * 4;
    return Classify({rgba[i], rgba[i + 1], rgba[i + 2]});
  }

  engine::GlRenderer* gl = nullptr;
  engine::Terrain* terrain = nullptr;
};

TEST_F(GlTerrainPassTest, LayersShowAsCropStubbleAndSoil) {
  Cut({8, 8, 16, 16});                 // world [1, 3] on x and z
  Cut({40, 8, 16, 16}, /*stubble=*/0); // neither layer: bare soil, world [5, 7] × [1, 3]
  Frames(1);
  struct Case {
    float x, z;
    Ground want;
  };
  const Case cases[] = {
      {6.0f, 6.0f, Ground::Crop},          {1.5f, 6.5f, Ground::Crop}, {2.0f, 2.0f, Ground::Stubble},
      {1.4f, 2.6f, Ground::Stubble},       {6.0f, 2.0f, Ground::Soil}, {-0.12f, 6.0f, Ground::Soil},
      {4.0f, Width + 0.12f, Ground::Soil},
  };
  for (const Case& c : cases) EXPECT_EQ(Name(At(c.x, c.z)), Name(c.want)) << "at world (" << c.x << ", " << c.z << ")";
}

TEST_F(GlTerrainPassTest, AChangeUploadsOnlyItsRectangle) {
  Frames(1);
  EXPECT_EQ(gl->LastFrame().TerrainCellsUploaded, static_cast<size_t>(N * N)) << "the first frame sends it all";
  Frames(1);
  EXPECT_EQ(gl->LastFrame().TerrainCellsUploaded, 0u) << "nothing changed";

  Cut({30, 30, 6, 4});
  Frames(1);
  EXPECT_EQ(gl->LastFrame().TerrainCellsUploaded, 24u);
  EXPECT_EQ(Name(At(33.0f / 8, 32.0f / 8)), Name(Ground::Stubble));

  // Two changes between frames: the one rectangle holding both.
  Cut({10, 40, 2, 2});
  Cut({13, 44, 2, 2});
  Frames(1);
  EXPECT_EQ(gl->LastFrame().TerrainCellsUploaded, 5u * 6u);

  // A terrain that leaves the registry and comes back is sent whole again.
  terrain->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(gl->LastFrame().TerrainCellsUploaded, 0u);
  EXPECT_EQ(gl->LastFrame().DrawCalls, 0);
  terrain->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(gl->LastFrame().TerrainCellsUploaded, static_cast<size_t>(N * N));
  EXPECT_EQ(Name(At(33.0f / 8, 32.0f / 8)), Name(Ground::Stubble));
}

TEST(GlTerrainPassTexels, TwoBytesACellFromTheTwoLayers) {
  engine::Terrain terrain;
  terrain.SetDetailLayout(4, {{}, {}});
  terrain.SetDetailLayer(0, std::vector<int>{1, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2});
  terrain.SetDetailLayer(1, std::vector<int>{0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1});
  std::vector<uint8_t> texels(2 * 2 * engine::GlTerrainPass::TexelBytes);
  // Cells (2, 2) … (3, 3), then (0, 0) … (1, 0).
  engine::GlTerrainPass::PackTexels(terrain, {2, 2, 2, 2}, texels);
  EXPECT_EQ(texels, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 255, 0}));
  texels.resize(2 * engine::GlTerrainPass::TexelBytes);
  engine::GlTerrainPass::PackTexels(terrain, {0, 0, 2, 1}, texels);
  EXPECT_EQ(texels, (std::vector<uint8_t>{255, 0, 0, 255}));
}

} // namespace
