// The unit primitives: closed, inside the unit box, wound to face outward (so culling is safe).
#include "engine/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using engine::PrimitiveMesh;
using engine::UnitShape;
using glm::vec3;

// A shape at a level of detail.
class PrimitiveMeshTest : public ::testing::TestWithParam<std::tuple<UnitShape, int>> {};

TEST_P(PrimitiveMeshTest, TrianglesFaceOutwardWithinTheUnitBox) {
  const PrimitiveMesh mesh = PrimitiveMesh::Build(std::get<0>(GetParam()), std::get<1>(GetParam()));
  ASSERT_FALSE(mesh.Indices.empty());
  ASSERT_EQ(mesh.Indices.size() % 3, 0u);
  for (const auto& v : mesh.Vertices) {
    EXPECT_LE(glm::max(glm::abs(v.Position.x), glm::max(glm::abs(v.Position.y), glm::abs(v.Position.z))), 0.5f + 1e-5f);
    EXPECT_NEAR(glm::length(v.Normal), 1.0f, 1e-4f);
  }
  for (size_t i = 0; i < mesh.Indices.size(); i += 3) {
    ASSERT_LT(mesh.Indices[i + 2], mesh.Vertices.size());
    const auto& a = mesh.Vertices[mesh.Indices[i]];
    const auto& b = mesh.Vertices[mesh.Indices[i + 1]];
    const auto& c = mesh.Vertices[mesh.Indices[i + 2]];
    const vec3 face = glm::cross(b.Position - a.Position, c.Position - a.Position);
    ASSERT_GT(glm::length(face), 0.0f) << "triangle " << i / 3 << " has no area";
    // Counter-clockwise seen from outside: the face normal agrees with the vertex normals.
    EXPECT_GT(glm::dot(face, a.Normal + b.Normal + c.Normal), 0.0f) << "triangle " << i / 3 << " faces inward";
  }
}

std::string ShapeName(const ::testing::TestParamInfo<std::tuple<UnitShape, int>>& info) {
  static const char* const names[] = {"Box", "Sphere", "Cylinder", "Cone", "Plane"};
  return std::string(names[static_cast<int>(std::get<0>(info.param))]) + "Level" +
         std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveMeshTest,
                         ::testing::Combine(::testing::Values(UnitShape::Box, UnitShape::Sphere, UnitShape::Cylinder,
                                                              UnitShape::Cone, UnitShape::Plane),
                                            ::testing::Range(0, PrimitiveMesh::DetailLevels)),
                         ShapeName);

TEST(PrimitiveMeshDetail, CoarserLevelsOfARoundShapeHaveFewerTriangles) {
  for (const UnitShape shape : {UnitShape::Sphere, UnitShape::Cylinder, UnitShape::Cone})
    for (int level = 1; level < PrimitiveMesh::DetailLevels; ++level)
      EXPECT_LT(PrimitiveMesh::Build(shape, level).Indices.size(),
                PrimitiveMesh::Build(shape, level - 1).Indices.size())
          << "shape " << static_cast<int>(shape) << " level " << level;
}

// How far the eye is in front of a triangle's plane.
float Facing(const PrimitiveMesh& mesh, const uint16_t* t, vec3 eye) {
  const vec3 p = mesh.Vertices[t[0]].Position;
  const vec3 face = glm::cross(mesh.Vertices[t[1]].Position - p, mesh.Vertices[t[2]].Position - p);
  return glm::dot(glm::normalize(face), eye - p);
}
std::string Name(UnitShape shape, int level, vec3 eye) {
  return "shape " + std::to_string(static_cast<int>(shape)) + " level " + std::to_string(level) + " eye (" +
         std::to_string(eye.x) + ", " + std::to_string(eye.y) + ", " + std::to_string(eye.z) + ")";
}

// Eyes all around, near and far, level with the caps and the side's faces, and inside the shape:
// the range a round shape draws for an eye holds every triangle facing it (the rest would be
// culled anyway) and nothing clearly turned away.
TEST(PrimitiveMeshFacing, TheRangeForAnEyeHoldsEveryTriangleFacingIt) {
  std::vector<vec3> eyes = {{0.0f, 0.0f, 0.0f}, {0.0f, 5.0f, 0.0f},   {0.0f, -5.0f, 0.0f}, {0.3f, 0.5f, 0.1f},
                            {3.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -0.51f}, {0.49f, 0.2f, 0.0f}, {1e4f, 2e4f, -3e4f}};
  for (int i = 0; i < 200; ++i) {
    const float a = 0.731f * static_cast<float>(i), r = 0.4f + 0.05f * static_cast<float>(i % 60);
    eyes.push_back({r * std::cos(a), 2.0f * std::sin(1.37f * static_cast<float>(i)), r * std::sin(a)});
  }
  for (const UnitShape shape : {UnitShape::Cylinder, UnitShape::Cone, UnitShape::Box, UnitShape::Sphere})
    for (int level = 0; level < PrimitiveMesh::DetailLevels; ++level) {
      const PrimitiveMesh mesh = PrimitiveMesh::Build(shape, level);
      const std::vector<uint16_t> all = mesh.RotatedIndices();
      ASSERT_EQ(all.size(), mesh.Indices.size() * static_cast<size_t>(std::max(1, mesh.Sides.Slices)));
      for (const vec3 eye : eyes) {
        const engine::ShapeSides::Range range = mesh.Sides.Facing(eye);
        ASSERT_GE(range.First, 0);
        ASSERT_LE(static_cast<size_t>(range.First + range.Count), all.size());
        ASSERT_EQ(range.Count % 3, 0);
        auto sorted = [](const uint16_t* t) {
          std::array<uint16_t, 3> v{t[0], t[1], t[2]};
          std::sort(v.begin(), v.end());
          return v;
        };
        std::set<std::array<uint16_t, 3>> drawn;
        for (int k = range.First; k < range.First + range.Count; k += 3) {
          const uint16_t* t = &all[static_cast<size_t>(k)];
          drawn.insert(sorted(t));
          // Of a round shape, anything else drawn is seen almost edge-on, where the rasteriser's
          // sums could go either way; boxes and spheres are drawn whole.
          if (mesh.Sides.Slices > 0) {
            EXPECT_GT(Facing(mesh, t, eye), -1e-3f * (1.0f + glm::length(eye)))
                << Name(shape, level, eye) << ": triangle drawn though turned away";
          }
        }
        for (size_t k = 0; k < mesh.Indices.size(); k += 3) {
          if (Facing(mesh, &mesh.Indices[k], eye) > 0.0f) {
            EXPECT_TRUE(drawn.contains(sorted(&mesh.Indices[k])))
                << Name(shape, level, eye) << ": triangle " << k / 3 << " faces the eye but is not drawn";
          }
        }
      }
    }
}

TEST(PrimitivePieces, CapsuleIsACylinderBetweenTwoSpheres) {
  std::array<engine::PrimitivePiece, 3> pieces;
  // Radius 0.5, height 3: a body of 2 between the rounded ends.
  ASSERT_EQ(engine::PiecesOf(engine::MeshPart::Capsule(0.5f, 3.0f), pieces), 3);
  EXPECT_EQ(pieces[0].Shape, UnitShape::Sphere);
  EXPECT_EQ(vec3(pieces[0].Transform[3]), vec3(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(vec3(pieces[1].Transform[3]), vec3(0.0f, -1.0f, 0.0f));
  EXPECT_EQ(pieces[2].Shape, UnitShape::Cylinder);
  EXPECT_EQ(pieces[2].Transform[1][1], 2.0f);
  // Shorter than its width: just a ball.
  EXPECT_EQ(engine::PiecesOf(engine::MeshPart::Capsule(0.5f, 0.5f), pieces), 2);
  EXPECT_EQ(vec3(pieces[0].Transform[3]), vec3(0.0f));
}

TEST(PrimitivePieces, SizeIsTheBoundingBox) {
  std::array<engine::PrimitivePiece, 3> pieces;
  ASSERT_EQ(engine::PiecesOf(engine::MeshPart::Cylinder(0.25f, 2.0f), pieces), 1);
  const glm::vec4 rim = pieces[0].Transform * glm::vec4(0.5f, 0.5f, 0.0f, 1.0f);
  EXPECT_EQ(vec3(rim), vec3(0.25f, 1.0f, 0.0f));
  ASSERT_EQ(engine::PiecesOf(engine::MeshPart::Plane(4.0f, 6.0f), pieces), 1);
  EXPECT_EQ(vec3(pieces[0].Transform * glm::vec4(0.5f, 0.0f, 0.5f, 1.0f)), vec3(2.0f, 0.0f, 3.0f));
}

} // namespace
