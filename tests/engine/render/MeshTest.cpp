/*
 * Checks that a mesh's bounding sphere encloses its parts without being needlessly large. Each
 * case builds a mesh from parts, limits the radius from above and then tests the corners of every
 * part against the sphere. Both halves are needed: a huge sphere would pass the corner test, and a
 * tiny one the radius limit.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace {

using engine::MeshPart;
using glm::vec3;

TEST(MeshTest, BoundsHoldEveryCornerOfEveryPart) {
  struct Case {
    std::vector<MeshPart> Parts;
    // For the unit box this is half the diagonal, 0.866, rounded up. Two boxes 2 from the middle
    // get 2 + 0.866, which leaves room for a bound made from the parts' own spheres.
    float MaxRadius; // no looser than this
    const char* What;
  };
  const glm::quat tilt = glm::angleAxis(0.7f, glm::normalize(vec3(1, 2, 0)));
  const Case cases[] = {
      {{MeshPart::Box(vec3(1.0f))}, 0.87f, "a unit box"},
      {{MeshPart::Plane(4.0f, 2.0f)}, 2.24f, "a flat plane"},
      {{MeshPart::Box(vec3(1.0f)).At({-2, 0, 0}), MeshPart::Box(vec3(1.0f)).At({2, 0, 0})}, 2.87f, "two boxes apart"},
      {{MeshPart::Cylinder(0.3f, 3.0f).At({0, 1.5f, 0}), MeshPart::Sphere(1.0f).At({0, 3.5f, 0}).Turned(tilt),
        MeshPart::Box({3, 0.2f, 1}).At({1, 0.1f, 0}).Turned(tilt)},
       3.5f,
       "a tree-like compound with turned parts"},
  };
  for (const Case& c : cases) {
    const engine::Mesh mesh(c.Parts);
    const engine::BoundingSphere& bounds = mesh.Bounds();
    EXPECT_LE(bounds.Radius, c.MaxRadius) << c.What;
    for (const MeshPart& part : c.Parts)
      for (int corner = 0; corner < 8; ++corner) {
        // The three low bits of corner pick the sign on x, y and z, so 0 to 7 visits all eight; 5
        // gives (0.5, -0.5, 0.5).
        const vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
        // Size applies first, then the rotation about the part's own centre, then the offset.
        // Another order would put the corners of turned parts elsewhere.
        const vec3 p = part.Offset + part.Rotation * (sign * part.Size);
        EXPECT_LE(glm::distance(p, bounds.Center), bounds.Radius + 1e-5f) << c.What << ": corner " << corner;
      }
  }
}

// A default mesh and one built from an empty list must agree on a radius of exactly zero.
TEST(MeshTest, AMeshWithoutPartsHasAnEmptyBound) {
  EXPECT_EQ(engine::Mesh().Bounds().Radius, 0.0f);
  EXPECT_EQ(engine::Mesh(std::vector<MeshPart>{}).Bounds().Radius, 0.0f);
}

} // namespace
