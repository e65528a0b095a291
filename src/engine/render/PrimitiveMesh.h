#pragma once
// Triangle meshes of the unit primitives, built once and shared by every part of that shape.
// Each fits the box [-0.5, 0.5]^3 (the plane lies at y = 0, facing +y); a part's Size scales it.
// Triangles wind counter-clockwise seen from outside, so back faces can be culled. A capsule
// is not a unit primitive: it is drawn as a cylinder between two spheres (see CapsulePieces).
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

struct MeshVertex {
  glm::vec3 Position{0.0f};
  glm::vec3 Normal{0.0f, 1.0f, 0.0f};
  glm::vec2 Uv{0.0f};
};

enum class UnitShape { Box, Sphere, Cylinder, Cone, Plane };
inline constexpr int UnitShapeCount = 5;

struct PrimitiveMesh {
  std::vector<MeshVertex> Vertices;
  std::vector<uint16_t> Indices;
  // A cylinder or cone lists its bottom cap's triangles first and its top cap's last, so a cap
  // turned away from the camera can be left out of a draw: how many indices each takes.
  int BottomCapIndices = 0;
  int TopCapIndices = 0;

  // Round shapes come in levels of detail, 0 the finest; boxes and planes are the same at each.
  static constexpr int DetailLevels = 3;
  // Slices around a round shape at a level: 24, 12, 8.
  static int SlicesAt(int level);
  static PrimitiveMesh Build(UnitShape shape, int level = 0);
};

// One unit primitive placed within a part: drawn as the part's transform × this.
struct PrimitivePiece {
  UnitShape Shape = UnitShape::Box;
  glm::mat4 Transform{1.0f};
};

// The unit primitives that draw one part of a mesh, in the part's own space (Size included).
// Answers how many of `out` it filled (at most 3).
int PiecesOf(const MeshPart& part, std::array<PrimitivePiece, 3>& out);

} // namespace engine
