/*
 * Maps each part's shape name to an engine shape, then sizes, places and tints it into one shared,
 * read-only mesh.
 */
#include "game/core/PartsMesh.h"

#include <string>

namespace game {

namespace {

engine::MeshShape ShapeOf(const std::string& name) {
  if (name == "cylinder") return engine::MeshShape::Cylinder;
  if (name == "sphere") return engine::MeshShape::Sphere;
  if (name == "capsule") return engine::MeshShape::Capsule;
  if (name == "plane") return engine::MeshShape::Plane;
  if (name == "cone") return engine::MeshShape::Cone;
  // Any unmatched name, even "Sphere" with a capital, silently becomes a box.
  return engine::MeshShape::Box;
}

} // namespace

std::shared_ptr<const engine::Mesh> MeshFromParts(const std::vector<BuildingPartDef>& parts) {
  std::vector<engine::MeshPart> mesh;
  mesh.reserve(parts.size());
  for (const BuildingPartDef& part : parts)
    mesh.push_back(engine::MeshPart{ShapeOf(part.Shape), part.Size}.At(part.Offset).Tinted(part.Color));
  // An empty list still yields a mesh, never null.
  return std::make_shared<const engine::Mesh>(std::move(mesh));
}

} // namespace game
