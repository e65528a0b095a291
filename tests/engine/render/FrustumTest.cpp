/*
 * Checks the visibility test for bounding spheres and the way a sphere follows an object's
 * transform. The first test extracts a frustum from a fixed view-projection matrix and tries
 * spheres around its planes. The second needs no camera and compares one transformed sphere with
 * values worked out by hand.
 */
#include "engine/render/Frustum.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace {

using glm::vec3;

// A camera at the origin looking down -z: 90° vertical field of view on a square screen, so at
// distance d the view reaches d to either side; near 1 m, far 100 m.
const glm::mat4 ViewProj =
    glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f) * glm::lookAt(vec3(0.0f), vec3(0, 0, -1), vec3(0, 1, 0));

// The side planes lean at 45 degrees, so a centre's distance to one is its overshoot divided by
// the square root of 2. At depth 10, x = -12 is 2 too far, 1.41 from the plane and out of reach of
// radius 1; x = -11 is 0.71 away and still seen.
TEST(FrustumTest, SpheresAreSkippedOnlyWhenWhollyOutsideOnePlane) {
  struct Case {
    vec3 Center;
    float Radius;
    bool Seen;
    const char* What;
  };
  const Case cases[] = {
      {{0, 0, -10}, 0.5f, true, "straight ahead"},
      {{0, 0, 10}, 0.5f, false, "behind the camera"},
      {{0, 0, -0.5f}, 1.0f, true, "around the camera, reaching past the near plane"},
      {{0, 0, -0.2f}, 0.5f, false, "between the camera and the near plane"},
      {{0, 0, -101}, 0.5f, false, "beyond the far plane"},
      {{0, 0, -100.3f}, 0.5f, true, "straddling the far plane"},
      {{-12, 0, -10}, 1.0f, false, "left of the view"},
      {{-11, 0, -10}, 1.0f, true, "left of the view, its edge reaching in"},
      {{0, 11, -10}, 0.5f, false, "above the view"},
      {{0, -10.5f, -10}, 1.0f, true, "on the bottom edge"},
      {{30, 0, -10}, 25.0f, true, "a large sphere whose centre is out of view"},
  };
  const engine::Frustum frustum = engine::Frustum::FromViewProjection(ViewProj);
  for (const Case& c : cases) EXPECT_EQ(frustum.Intersects({c.Center, c.Radius}), c.Seen) << c.What;
}

TEST(FrustumTest, TransformedSphereMovesAndGrowsWithTheLargestScale) {
  const engine::BoundingSphere local{{1.0f, 0.0f, 0.0f}, 2.0f};
  const glm::mat4 transform = glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, 5.0f, 0.0f}), {2.0f, 0.5f, -3.0f});
  // The centre takes the whole transform, scale before translation: (1 * 2, 0 + 5, 0). The radius
  // takes the largest absolute scale, 2 * 3 = 6, so the sphere still encloses a shape stretched
  // unevenly.
  const engine::BoundingSphere world = local.Transformed(transform);
  EXPECT_FLOAT_EQ(world.Center.x, 2.0f);
  EXPECT_FLOAT_EQ(world.Center.y, 5.0f);
  EXPECT_FLOAT_EQ(world.Center.z, 0.0f);
  EXPECT_FLOAT_EQ(world.Radius, 6.0f) << "a mirrored axis still counts by its length";
}

} // namespace
