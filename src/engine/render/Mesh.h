#pragma once
// What a MeshRenderer draws: one primitive shape or a small compound of them, in the object's
// local space (metres), with the named deformation shapes the model offers.
//
// Every part's Size is the extent of its bounding box: a box's width, height and depth; a
// sphere's diameters (an ellipsoid when they differ); a cylinder's, cone's or capsule's
// diameters in x and z and its full height in y; a plane's width (x) and depth (z), facing +y.
#include "engine/render/Frustum.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class MeshShape { Box, Cylinder, Sphere, Capsule, Plane, Cone };

struct MeshPart {
  MeshShape Shape = MeshShape::Box;
  glm::vec3 Size{1.0f};
  glm::vec3 Offset{0.0f};
  glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
  // Multiplies the material colour, so one material can paint a trunk brown and a crown green.
  glm::vec4 Tint{1.0f};

  static MeshPart Box(glm::vec3 size) { return {MeshShape::Box, size}; }
  static MeshPart Sphere(float radius) { return {MeshShape::Sphere, glm::vec3(radius * 2.0f)}; }
  static MeshPart Cylinder(float radius, float height) {
    return {MeshShape::Cylinder, {radius * 2.0f, height, radius * 2.0f}};
  }
  // height includes both rounded ends.
  static MeshPart Capsule(float radius, float height) {
    return {MeshShape::Capsule, {radius * 2.0f, height, radius * 2.0f}};
  }
  static MeshPart Plane(float width, float depth) { return {MeshShape::Plane, {width, 0.0f, depth}}; }
  static MeshPart Cone(float radius, float height) { return {MeshShape::Cone, {radius * 2.0f, height, radius * 2.0f}}; }

  MeshPart& At(glm::vec3 offset) {
    Offset = offset;
    return *this;
  }
  MeshPart& Turned(glm::quat rotation) {
    Rotation = rotation;
    return *this;
  }
  MeshPart& Tinted(glm::vec4 tint) {
    Tint = tint;
    return *this;
  }
};

// A named deformation. Weights run from 0 (none) to 100 (full); at full weight the whole mesh is
// scaled by FullScale about its origin, so a "Size" shape of (1.2, 1.2, 1.2) makes the model a
// fifth larger. Several shapes multiply.
struct BlendShape {
  std::string Name;
  glm::vec3 FullScale{1.0f};
};

class Mesh {
public:
  Mesh() = default;
  explicit Mesh(std::vector<MeshPart> parts, std::vector<BlendShape> shapes = {});

  static std::shared_ptr<const Mesh> Primitive(MeshPart part) {
    return std::make_shared<const Mesh>(std::vector{part});
  }

  const std::vector<MeshPart>& Parts() const { return _parts; }
  // A sphere in the mesh's local space holding every part (before blend shapes scale it).
  const BoundingSphere& Bounds() const { return _bounds; }

  int BlendShapeCount() const { return static_cast<int>(_shapes.size()); }
  const BlendShape& GetBlendShape(int index) const;
  std::string_view GetBlendShapeName(int index) const { return GetBlendShape(index).Name; }
  // The first shape of that name, or -1.
  int GetBlendShapeIndex(std::string_view name) const;

private:
  std::vector<MeshPart> _parts;
  std::vector<BlendShape> _shapes;
  BoundingSphere _bounds;
};

} // namespace engine
