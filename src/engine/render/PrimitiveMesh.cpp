/*
 * Builds unit-sized triangle meshes for the primitive shapes at several levels of detail and picks
 * the index range to draw for an eye position. Build fills a mesh through Builder; cylinders and
 * cones also record where their caps and side slices lie. RotatedIndices repeats the indices once
 * per starting slice, so that Facing can name an arc of the side plus a cap as one contiguous
 * range. BuildRound, SetSides, RotatedIndices and Facing all depend on the order bottom cap, side,
 * top cap. PiecesOf maps a MeshPart onto the unit shapes.
 */
#include "engine/render/PrimitiveMesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float Pi = std::numbers::pi_v<float>;

class Builder {
public:
  Builder(PrimitiveMesh& mesh, int slices) : Slices(slices), Stacks(slices * 2 / 3), _mesh(mesh) {}

  // Around a round shape; a sphere has two thirds as many from pole to pole.
  const int Slices;
  const int Stacks;

  uint16_t Vertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
    assert(_mesh.Vertices.size() < 65535 && "primitive mesh too large for 16-bit indices");
    _mesh.Vertices.push_back({position, glm::normalize(normal), uv});
    return static_cast<uint16_t>(_mesh.Vertices.size() - 1);
  }
  // Winds the triangle so it faces `outward`; slivers of no area (at the poles) are left out.
  void Triangle(uint16_t a, uint16_t b, uint16_t c, glm::vec3 outward) {
    const auto& v = _mesh.Vertices;
    const glm::vec3 face = glm::cross(v[b].Position - v[a].Position, v[c].Position - v[a].Position);
    if (glm::dot(face, face) < 1e-12f) return;
    if (glm::dot(face, outward) < 0.0f) std::swap(b, c);
    _mesh.Indices.insert(_mesh.Indices.end(), {a, b, c});
  }
  // Corners must go round the edge in order, since the split runs from a to c. Each half is tested
  // for area separately, so a quad with two corners at a pole leaves one triangle.
  void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d, glm::vec3 outward) {
    Triangle(a, b, c, outward);
    Triangle(a, c, d, outward);
  }
  const MeshVertex& At(uint16_t index) const { return _mesh.Vertices[index]; }
  size_t Count() const { return _mesh.Vertices.size(); }
  int IndexCount() const { return static_cast<int>(_mesh.Indices.size()); }
  // The side runs from index `bottomCap` on, `sliceIndices` a slice, followed by the top cap.
  void SetSides(int bottomCap, int sliceIndices) {
    ShapeSides& sides = _mesh.Sides;
    sides.Slices = Slices;
    sides.SliceIndices = sliceIndices;
    sides.BottomCap = bottomCap;
    // What follows the side: 0 for a cone, and 276 - 66 - 24 * 6 = 66 for a 24-slice cylinder.
    sides.TopCap = IndexCount() - bottomCap - Slices * sliceIndices;
    for (int j = 0; j < Slices; ++j) {
      // A slice is flat, so its first triangle gives the plane for all of it. Triangle has already
      // wound it, so the normal points outward.
      const auto* t = &_mesh.Indices[static_cast<size_t>(bottomCap + j * sliceIndices)];
      const glm::vec3 a = At(t[0]).Position, b = At(t[1]).Position, c = At(t[2]).Position;
      const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
      sides.Planes.emplace_back(n, glm::dot(n, a));
    }
  }

private:
  PrimitiveMesh& _mesh;
};

void BuildBox(Builder& b) {
  const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const glm::vec3& n : normals) {
    // Two axes across the face.
    const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 v = glm::cross(n, u);
    const glm::vec3 center = n * 0.5f;
    const uint16_t i0 = b.Vertex(center - u * 0.5f - v * 0.5f, n, {0, 0});
    const uint16_t i1 = b.Vertex(center + u * 0.5f - v * 0.5f, n, {1, 0});
    const uint16_t i2 = b.Vertex(center + u * 0.5f + v * 0.5f, n, {1, 1});
    const uint16_t i3 = b.Vertex(center - u * 0.5f + v * 0.5f, n, {0, 1});
    b.Quad(i0, i1, i2, i3, n);
  }
}

void BuildPlane(Builder& b) {
  const glm::vec3 up{0, 1, 0};
  const uint16_t i0 = b.Vertex({-0.5f, 0, -0.5f}, up, {0, 0});
  const uint16_t i1 = b.Vertex({0.5f, 0, -0.5f}, up, {1, 0});
  const uint16_t i2 = b.Vertex({0.5f, 0, 0.5f}, up, {1, 1});
  const uint16_t i3 = b.Vertex({-0.5f, 0, 0.5f}, up, {0, 1});
  b.Quad(i0, i1, i2, i3, up);
}

glm::vec3 Ring(int slice, int slices) {
  const float phi = 2.0f * Pi * static_cast<float>(slice) / static_cast<float>(slices);
  return {std::cos(phi), 0.0f, std::sin(phi)};
}

void BuildSphere(Builder& b) {
  const int slices = b.Slices, stacks = b.Stacks;
  const size_t base = b.Count();
  // Each ring holds slices + 1 vertices: the seam is stored twice, with u 0 and u 1.
  auto index = [base, slices](int stack, int slice) {
    return static_cast<uint16_t>(base + stack * (slices + 1) + slice);
  };
  for (int i = 0; i <= stacks; ++i) {
    const float theta = Pi * static_cast<float>(i) / stacks;
    for (int j = 0; j <= slices; ++j) {
      const glm::vec3 n = Ring(j, slices) * std::sin(theta) + glm::vec3(0, std::cos(theta), 0);
      b.Vertex(n * 0.5f,
               i == 0        ? glm::vec3(0, 1, 0)
               : i == stacks ? glm::vec3(0, -1, 0)
                             : n,
               {static_cast<float>(j) / slices, static_cast<float>(i) / stacks});
    }
  }
  for (int i = 0; i < stacks; ++i)
    for (int j = 0; j < slices; ++j) {
      const uint16_t a = index(i, j), c = index(i + 1, j), d = index(i + 1, j + 1), e = index(i, j + 1);
      const glm::vec3 outward = b.At(a).Position + b.At(c).Position + b.At(d).Position + b.At(e).Position;
      b.Quad(a, c, d, e, outward);
    }
}

// A cylinder (topRadius == bottomRadius) or a cone (topRadius 0), axis y, from -0.5 to 0.5.
// Neighbouring triangles share their vertices wherever position, normal and uv agree: a software
// renderer shades every vertex it is given, and the image is the same.
void BuildRound(Builder& b, float bottomRadius, float topRadius) {
  const int slices = b.Slices;
  const float slope = bottomRadius - topRadius; // radius lost over the unit height
  const glm::vec3 down(0, -0.5f, 0), up(0, 0.5f, 0);
  // The side's rings, the seam's slice twice for its two u.
  const auto bottom = static_cast<uint16_t>(b.Count());
  for (int j = 0; j <= slices; ++j) {
    const glm::vec3 r = Ring(j, slices);
    // For a cone the radius shrinks by 0.5 over the height, so the side runs along (-0.5, 1) in
    // radius and y, and (1, 0.5) is at right angles to it. Vertex normalises.
    b.Vertex(r * bottomRadius + down, glm::vec3(r.x, slope, r.z), {static_cast<float>(j) / slices, 1});
  }
  const auto top = static_cast<uint16_t>(b.Count());
  // A cylinder's top ring repeats the seam; a cone needs no repeat, because each apex belongs to
  // one slice.
  for (int j = 0; j < slices + (topRadius > 0.0f ? 1 : 0); ++j) {
    const glm::vec3 r = Ring(j, slices);
    if (topRadius > 0.0f) {
      b.Vertex(r * topRadius + up, glm::vec3(r.x, slope, r.z), {static_cast<float>(j) / slices, 0});
    } else {
      // One apex per slice, so the side shades smoothly around the point.
      const glm::vec3 mid = r + Ring(j + 1, slices);
      b.Vertex(up, glm::vec3(mid.x, slope * 2.0f, mid.z), {(static_cast<float>(j) + 0.5f) / slices, 0});
    }
  }
  // A cap is a fan from its first rim vertex: slices - 2 triangles cover the same polygon.
  auto cap = [&b, slices](float y, float radius) {
    const glm::vec3 n{0, y > 0 ? 1.0f : -1.0f, 0};
    const auto rim = static_cast<uint16_t>(b.Count());
    for (int j = 0; j < slices; ++j) {
      const glm::vec3 r = Ring(j, slices);
      b.Vertex(r * radius + glm::vec3(0, y, 0), n, glm::vec2(r.x, r.z) * 0.5f + 0.5f);
    }
    for (int j = 1; j + 1 < slices; ++j)
      b.Triangle(rim, static_cast<uint16_t>(rim + j), static_cast<uint16_t>(rim + j + 1), n);
  };
  // The bottom cap goes in before the side and the top cap after it, as SetSides assumes. Caps
  // have their own vertices because their normals differ from the side's.
  cap(-0.5f, bottomRadius);
  const int bottomCap = b.IndexCount();
  for (int j = 0; j < slices; ++j) {
    const auto a = static_cast<uint16_t>(bottom + j), c = static_cast<uint16_t>(bottom + j + 1);
    const glm::vec3 outward = (Ring(j, slices) + Ring(j + 1, slices)) * 0.5f + glm::vec3(0, slope, 0);
    if (topRadius > 0.0f)
      b.Quad(a, c, static_cast<uint16_t>(top + j + 1), static_cast<uint16_t>(top + j), outward);
    else
      b.Triangle(a, c, static_cast<uint16_t>(top + j), outward);
  }
  // 6 for a cylinder, 3 for a cone. No side triangle may be dropped as a sliver, or the slices
  // would differ in length.
  const int sliceIndices = (b.IndexCount() - bottomCap) / slices;
  if (topRadius > 0.0f) cap(0.5f, topRadius);
  b.SetSides(bottomCap, sliceIndices);
}
} // namespace

int PrimitiveMesh::SlicesAt(int level) {
  assert(level >= 0 && level < DetailLevels && "a detail level of the unit primitives");
  // Keep these at 32 or below: Facing holds one bit per slice in 32 bits.
  constexpr std::array<int, DetailLevels> Slices{24, 12, 8, 6, 4};
  return Slices[static_cast<size_t>(level)];
}

int PrimitiveMesh::CoarsestLevel(UnitShape shape) {
  return shape == UnitShape::Sphere || shape == UnitShape::Cone ? 2 : DetailLevels - 1;
}

PrimitiveMesh PrimitiveMesh::Build(UnitShape shape, int level) {
  PrimitiveMesh mesh;
  Builder b(mesh, SlicesAt(level));
  switch (shape) {
  case UnitShape::Box:
    BuildBox(b);
    break;
  case UnitShape::Plane:
    BuildPlane(b);
    break;
  case UnitShape::Sphere:
    BuildSphere(b);
    break;
  case UnitShape::Cylinder:
    BuildRound(b, 0.5f, 0.5f);
    break;
  case UnitShape::Cone:
    BuildRound(b, 0.5f, 0.0f);
    break;
  }
  // Also the distance between the copies RotatedIndices makes, so it is taken once all indices are
  // in.
  mesh.Sides.ShapeIndices = static_cast<int>(mesh.Indices.size());
  return mesh;
}

// Copy r holds the bottom cap, slices r to the last, slices 0 to r - 1, then the top cap; copy 0
// is Indices itself. A 24-slice cylinder comes to 24 * 276 = 6624 indices.
std::vector<uint16_t> PrimitiveMesh::RotatedIndices() const {
  const ShapeSides& s = Sides;
  std::vector<uint16_t> all(Indices);
  const auto side = Indices.begin() + s.BottomCap;
  for (int r = 1; r < s.Slices; ++r) {
    all.insert(all.end(), Indices.begin(), side);
    all.insert(all.end(), side + r * s.SliceIndices, side + s.Slices * s.SliceIndices);
    all.insert(all.end(), side, side + r * s.SliceIndices);
    all.insert(all.end(), Indices.end() - s.TopCap, Indices.end());
  }
  return all;
}

// The eye is in the unit shape's space, and the range refers to the list from RotatedIndices. An
// eye inside a cylinder or cone, clear of every face, gets an empty range.
ShapeSides::Range ShapeSides::Facing(glm::vec3 eye) const {
  if (Slices == 0) return Whole();
  // A face is left out only when the eye is clearly behind its plane: one seen almost edge-on
  // could go either way in the rasteriser's arithmetic.
  const float margin = 1e-4f * (1.0f + glm::length(eye));
  auto faces = [&](glm::vec4 plane) { return glm::dot(glm::vec3(plane), eye) - plane.w > -margin; };
  const bool bottom = BottomCap > 0 && faces({0.0f, -1.0f, 0.0f, 0.5f});
  const bool top = TopCap > 0 && faces({0.0f, 1.0f, 0.0f, 0.5f});
  if (bottom && top) return Whole();
  // The slices facing the eye: the shortest arc holding them all, the rest of the ring after the
  // longest run turned away.
  uint32_t front = 0;
  for (int j = 0; j < Slices; ++j)
    if (faces(Planes[static_cast<size_t>(j)])) front |= 1u << j;
  int start = 0, count = Slices;
  if (front == 0) {
    count = 0;
  } else if (front != (Slices == 32 ? ~0u : (1u << Slices) - 1u)) {
    int longest = 0, run = 0;
    // Two laps let a run cross the end of the ring. With 8 slices and 6, 7, 0 and 1 facing, slices
    // 2 to 5 make a run of 4, so start is 6 and count 4.
    for (int j = 0; j < 2 * Slices; ++j) {
      const int k = j % Slices;
      run = (front >> k) & 1u ? 0 : run + 1;
      if (run > longest && run < Slices) {
        longest = run;
        start = (k + 1) % Slices;
      }
    }
    count = Slices - longest;
  }
  if (top) {
    // The copy whose side ends with the arc, just before its top cap.
    const int copy = (start + count) % Slices;
    // With start 6 and count 4 on an 8-slice cylinder (18 indices a cap, 6 a slice, 84 in all),
    // copy is 2, whose side ends in slices 6, 7, 0, 1. The offset is 2 * 84 + 18 + 4 * 6 = 210 and
    // the length 24 + 18 = 42, reaching the copy's end at 252.
    return {copy * ShapeIndices + BottomCap + (Slices - count) * SliceIndices, count * SliceIndices + TopCap};
  }
  // Here the side of the copy begins with the arc, so the bottom cap before it joins on: offset 6
  // * 84 = 504, length 18 + 24 = 42.
  return {start * ShapeIndices + (bottom ? 0 : BottomCap), (bottom ? BottomCap : 0) + count * SliceIndices};
}

// Returns how many entries of out were filled, from the front; the rest are untouched. The part's
// Offset and Rotation are not applied here.
int PiecesOf(const MeshPart& part, std::array<PrimitivePiece, 3>& out) {
  auto scaled = [](glm::vec3 offset, glm::vec3 size) {
    return glm::scale(glm::translate(glm::mat4(1.0f), offset), size);
  };
  const glm::vec3 size = part.Size;
  switch (part.Shape) {
  case MeshShape::Box:
    out[0] = {UnitShape::Box, scaled({}, size)};
    return 1;
  case MeshShape::Sphere:
    out[0] = {UnitShape::Sphere, scaled({}, size)};
    return 1;
  case MeshShape::Cylinder:
    out[0] = {UnitShape::Cylinder, scaled({}, size)};
    return 1;
  case MeshShape::Cone:
    out[0] = {UnitShape::Cone, scaled({}, size)};
    return 1;
  case MeshShape::Plane:
    // MeshPart::Plane sets Size.y to 0, which would make the matrix singular, so y is scaled by 1.
    out[0] = {UnitShape::Plane, scaled({}, {size.x, 1.0f, size.z})};
    return 1;
  case MeshShape::Capsule: {
    // Size (1, 3, 1) gives radius 0.5 and body 2: spheres of diameter 1 at y 1 and -1, with a
    // cylinder 2 high between them.
    const float radius = 0.5f * std::min(size.x, size.z);
    const float body = std::max(0.0f, size.y - 2.0f * radius);
    const glm::vec3 cap{size.x, 2.0f * radius, size.z};
    out[0] = {UnitShape::Sphere, scaled({0, body * 0.5f, 0}, cap)};
    out[1] = {UnitShape::Sphere, scaled({0, -body * 0.5f, 0}, cap)};
    // With no body the two spheres coincide, and a cylinder of no height is left out.
    if (body <= 0.0f) return 2;
    out[2] = {UnitShape::Cylinder, scaled({}, {size.x, body, size.z})};
    return 3;
  }
  }
  return 0;
}

} // namespace engine
