// The unit primitives: closed, inside the unit box, wound to face outward (so culling is safe).
#include "engine/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <string>
#include <tuple>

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
