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

// The side of a cylinder or cone slice by slice, so that only what faces the camera is sent: a
// software renderer transforms every triangle before it culls the ones turned away. Its index
// list holds the whole shape once for each slice the side can start from ([bottom cap][the side
// from slice r on][top cap]); the caps and the arc of side in front of any eye are then one range.
struct ShapeSides {
  int ShapeIndices = 0;          // one whole shape: the first copy
  int Slices = 0;                // 0 for a shape without a side: everything is drawn
  int SliceIndices = 0;          // a slice of side: 6 for a cylinder's quad, 3 for a cone's triangle
  int BottomCap = 0;             // indices, first in each copy
  int TopCap = 0;                // last
  std::vector<glm::vec4> Planes; // each slice's face: outward normal, and its distance from the centre

  struct Range {
    int First = 0;
    int Count = 0;
    bool operator==(const Range&) const = default;
  };
  // The indices that draw every triangle facing an eye at `eye`, in the shape's own space (where
  // facing is the same as in any space an affine transform takes it to).
  Range Facing(glm::vec3 eye) const;
  Range Whole() const { return {0, ShapeIndices}; }
};

struct PrimitiveMesh {
  std::vector<MeshVertex> Vertices;
  std::vector<uint16_t> Indices; // the whole shape once
  ShapeSides Sides;

  // Round shapes come in levels of detail, 0 the finest; boxes and planes are the same at each.
  static constexpr int DetailLevels = 5;
  // Slices around a round shape at a level: 24, 12, 8, 6, 4.
  static int SlicesAt(int level);
  // The coarsest level a shape is drawn at: down to four slices for cylinders (as small on
  // screen as a stem, a square prism is within the outline's pixel), eight for spheres and cones,
  // whose normals swing too far across a wider facet and shade visibly differently.
  static int CoarsestLevel(UnitShape shape);
  static PrimitiveMesh Build(UnitShape shape, int level = 0);

  // Indices followed, for a cylinder or cone, by its copies starting the side at each further
  // slice: what ShapeSides' ranges index.
  std::vector<uint16_t> RotatedIndices() const;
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
