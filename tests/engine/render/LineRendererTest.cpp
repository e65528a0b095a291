// The guide line's triangles, worked out without any graphics context.
#include "engine/render/LineRenderer.h"

#include "engine/scene/RenderRegistry.h"
#include "engine/scene/SceneObject.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using glm::vec3;

// Checks the corners a guide line works out for itself against positions computed by hand. SetUp
// puts one line in a fresh scene; each geometry test then sets its width, ends, head and dashes
// and calls Corners(), which fills the shared array and returns how many entries count. Corners()
// must be called again after a change, since the array holds the last result. The final test
// leaves geometry aside and follows the line in and out of the render registry.
class LineRendererTest : public testing_support::EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadScene(
        [this](engine::Scene& scene) { line = &scene.CreateObject("Line").AddComponent<engine::LineRenderer>(); });
  }
  size_t Corners() { return line->Triangles(corners); }

  engine::LineRenderer* line = nullptr;
  std::array<engine::LineVertex, engine::LineRenderer::MaxVertices> corners{};
};

TEST_F(LineRendererTest, ARibbonLiesFlatBetweenItsPointsWidthAcross) {
  line->Width = 0.4f;
  line->SetPosition(0, {0.0f, 0.1f, 0.0f});
  line->SetPosition(1, {6.0f, 0.1f, 8.0f});
  ASSERT_EQ(Corners(), 6u) << "two triangles, no head";
  // The line runs (6, 0, 8), length 10, so this is (0.8, 0, -0.6). Point 0 has x = z = 0, so a
  // plain dot with a corner measures from the line itself.
  const vec3 across = glm::normalize(vec3(8.0f, 0.0f, -6.0f)); // square to the line, on the ground
  float nearest = 1e9f, farthest = 0.0f;
  for (size_t i = 0; i < 6; ++i) {
    const vec3 p = corners[i].Position;
    EXPECT_FLOAT_EQ(p.y, 0.1f) << "flat at the points' height";
    EXPECT_NEAR(std::abs(glm::dot(p, across)), 0.2f, 1e-5f) << "half the width to each side";
    const float along = glm::dot(p, glm::normalize(vec3(6.0f, 0.0f, 8.0f)));
    EXPECT_NEAR(corners[i].Along, along, 1e-4f) << "counted from point 0";
    nearest = std::min(nearest, along);
    farthest = std::max(farthest, along);
  }
  EXPECT_NEAR(nearest, 0.0f, 1e-5f);
  EXPECT_NEAR(farthest, 10.0f, 1e-4f);
  // Both triangles face the same way, so together they make the whole quad.
  const vec3 n0 = glm::cross(corners[1].Position - corners[0].Position, corners[2].Position - corners[0].Position);
  const vec3 n1 = glm::cross(corners[4].Position - corners[3].Position, corners[5].Position - corners[3].Position);
  EXPECT_GT(glm::dot(n0, n1), 0.0f);
  // A cross product is twice a triangle's area, so the two lengths add up to twice 10 x 0.4, which
  // is 8.
  EXPECT_NEAR(glm::length(n0) + glm::length(n1), 2.0f * 10.0f * 0.4f, 1e-3f) << "the area of the strip";
}

TEST_F(LineRendererTest, TheArrowHeadPointsAtPointZeroAndTheDashesStartBehindIt) {
  line->Width = 0.3f;
  line->ArrowLength = 1.0f;
  line->DashLength = 0.5f;
  line->SetPosition(0, {2.0f, 0.1f, 0.0f});
  line->SetPosition(1, {2.0f, 0.1f, 5.0f});
  ASSERT_EQ(Corners(), 9u);
  EXPECT_EQ(corners[0].Position, vec3(2.0f, 0.1f, 0.0f)) << "the tip on the target";
  EXPECT_LT(corners[0].Along, 0.0f) << "the head is never cut into dashes";
  EXPECT_NEAR(std::abs(corners[1].Position.x - corners[2].Position.x), 0.6f, 1e-5f) << "twice the width";
  EXPECT_FLOAT_EQ(corners[1].Position.z, 1.0f);
  for (size_t i = 3; i < 9; ++i) {
    EXPECT_GE(corners[i].Position.z, 1.0f - 1e-5f) << "the ribbon starts at the head's base";
    EXPECT_FLOAT_EQ(corners[i].DashLength, 0.5f);
  }

  // The ends are now 0.6 apart and the head is 1 long, so the head shrinks to the line and no
  // ribbon is left.
  line->SetPosition(1, {2.0f, 0.1f, 0.6f});
  EXPECT_EQ(Corners(), 3u) << "shorter than the head: all head";
  EXPECT_FLOAT_EQ(corners[1].Position.z, 0.6f);
}

TEST_F(LineRendererTest, NothingIsDrawnWithoutGroundToLieOn) {
  const struct {
    const char* name;
    vec3 from, to;
    float width;
  } cases[] = {
      {"one point", {1.0f, 0.1f, 1.0f}, {1.0f, 0.1f, 1.0f}, 0.3f},
      {"a hair apart", {1.0f, 0.1f, 1.0f}, {1.005f, 0.1f, 1.0f}, 0.3f},
      {"straight up", {1.0f, 0.1f, 1.0f}, {1.0f, 4.0f, 1.0f}, 0.3f},
      {"no width", {0.0f, 0.1f, 0.0f}, {5.0f, 0.1f, 0.0f}, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    line->Width = c.width;
    line->SetPosition(0, c.from);
    line->SetPosition(1, c.to);
    EXPECT_EQ(Corners(), 0u);
  }
}

TEST_F(LineRendererTest, OnlyAnActiveLineIsListedForTheRenderer) {
  const auto listed = [this] { return Services().RenderRegistry().Lines.Items().size(); };
  EXPECT_EQ(listed(), 1u);
  line->Object().SetActive(false);
  EXPECT_EQ(listed(), 0u);
  line->Object().SetActive(true);
  EXPECT_EQ(listed(), 1u);
  Active().Destroy(line->Object());
  // The frame lets a destruction that waits for the frame's end take effect before counting.
  Frames(1);
  EXPECT_EQ(listed(), 0u);
}

} // namespace
