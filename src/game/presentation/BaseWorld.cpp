/*
 * Builds the walkable base from its definition: cameras, sun, ground, paths, edge walls and
 * buildings. BuildBaseWorld runs the steps in turn. Ground, paths, walls and buildings become
 * children of the base area, while the camera rig and the sun stand at the scene's root, so hiding
 * the area leaves view and light in place. Definitions give flat positions as x and y, and y
 * becomes the world's z.
 */
#include "game/presentation/BaseWorld.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/CameraManager.h"
#include "game/core/PartsMesh.h"

#include <glm/gtc/quaternion.hpp>

#include <cassert>
#include <cmath>

namespace game {

namespace {

// Paths lie just above the ground so the two never fight for the same pixels.
constexpr float PathLift = 0.01f;
// The walls' inner faces lie on the ground's edge whatever the thickness; a larger value grows
// them outward only.
constexpr float EdgeWallThickness = 2.0f;

// Turns an object's -z onto the direction. The direction must be neither zero, which cannot be
// normalized, nor straight up or down, where it is parallel to the up vector.
glm::quat LookRotation(glm::vec3 direction) { return glm::quatLookAt(glm::normalize(direction), glm::vec3(0, 1, 0)); }
// A positive angle turns +z toward +x: 90 degrees puts +z exactly on +x.
glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// Size and Offset are flat, so their y goes to z. A circle reads only Radius and a box only Size;
// both use Offset.
void AddFootprint(engine::SceneObject& object, const FootprintDef& footprint) {
  const glm::vec3 offset{footprint.Offset.x, 0.0f, footprint.Offset.y};
  if (footprint.Circle) {
    auto& circle = object.AddComponent<engine::CircleCollider>();
    circle.SetRadius(footprint.Radius);
    circle.SetOffset(offset);
  } else {
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize({footprint.Size.x, 1.0f, footprint.Size.y});
    box.SetOffset(offset);
  }
}

// The position is relative to the rig, so -at points back to the rig's origin. At (0, 17, 13) the
// base camera is about 21.4 away and looks down at about 53 degrees. A position at the origin or
// straight above it gives no usable rotation.
engine::Camera& AddCamera(engine::Scene& scene, const char* name, engine::SceneObject& rig, glm::vec3 at) {
  auto& object = scene.CreateObject(name, &rig);
  object.LocalPosition = at;
  object.LocalRotation = LookRotation(-at);
  auto& camera = object.AddComponent<engine::Camera>();
  camera.FieldOfView = 55.0f;
  return camera;
}

// The rig stands where the base camera's target will be; the cameras look at its origin.
void BuildCameraRig(engine::Scene& scene, const BaseDef& base) {
  // The manager must already be in the scene, as each assignment below goes through this pointer.
  auto* cameras = scene.FindObjectOfType<CameraManager>();
  assert(cameras != nullptr && "the camera manager is built before the base");
  auto& rig = scene.CreateObject("CameraParent");
  rig.LocalPosition = base.FarmerStart;
  cameras->CameraParent = rig.SelfRef();
  cameras->BaseCamera = engine::RefOf(&AddCamera(scene, "BaseCamera", rig, {0.0f, BaseCameraHeight, BaseCameraBack}));
  // Behind the harvester, which drives along its own +z.
  engine::Camera& field = AddCamera(scene, "FarmCamera", rig, {0.0f, 13.0f, -11.0f});
  cameras->FarmCamera = engine::RefOf(&field);
  // Called last, once the manager has the rig and both cameras.
  cameras->ChangeCam(false);
}

// Joins all paths into one mesh on one object; each strip carries its own colour as a tint, under
// a plain white material.
void BuildPaths(engine::Scene& scene, engine::SceneObject& baseArea, const BaseDef& base) {
  auto& paths = scene.CreateObject("Paths", &baseArea);
  std::vector<engine::MeshPart> strips;
  for (const PathDef& path : base.Paths) {
    const glm::vec2 along = path.To - path.From;
    const glm::vec2 middle = (path.From + path.To) * 0.5f;
    // A plane's depth runs along z: turn it from +z onto the path.
    const float yaw = glm::degrees(std::atan2(along.x, along.y));
    // The extra width adds half a width beyond each end, so paths that share an end point fill the
    // corner between them. A path 2 wide from (0, 0) to (6, 0) gets a yaw of 90 degrees and a
    // strip 2 by 8 around (3, 0), covering x from -1 to 7. Equal end points give a square patch.
    strips.push_back(engine::MeshPart::Plane(path.Width, glm::length(along) + path.Width)
                         .At({middle.x, PathLift, middle.y})
                         .Turned(Yaw(yaw))
                         .Tinted(path.Color));
  }
  auto& renderer = paths.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(std::make_shared<const engine::Mesh>(std::move(strips)));
  renderer.SharedMaterial = engine::Material::Make(glm::vec4(1.0f));
}

// Solid walls just outside the ground, so nothing walks off it.
void BuildEdge(engine::Scene& scene, engine::SceneObject& baseArea, const BaseDef& base) {
  auto& edge = scene.CreateObject("Edge", &baseArea);
  // For a ground of 40 by 30 and a thickness of 2, the north wall is centred at z = 16 and 44
  // long, and the east wall at x = 21 and 30 long. The longer north and south walls close the four
  // corners.
  const glm::vec2 half = base.GroundSize * 0.5f;
  const float t = EdgeWallThickness;
  const struct {
    const char* Name;
    glm::vec3 At;
    glm::vec3 Size;
  } walls[] = {
      {"North", {0.0f, 0.0f, half.y + t / 2}, {base.GroundSize.x + 2 * t, 1.0f, t}},
      {"South", {0.0f, 0.0f, -half.y - t / 2}, {base.GroundSize.x + 2 * t, 1.0f, t}},
      {"East", {half.x + t / 2, 0.0f, 0.0f}, {t, 1.0f, base.GroundSize.y}},
      {"West", {-half.x - t / 2, 0.0f, 0.0f}, {t, 1.0f, base.GroundSize.y}},
  };
  for (const auto& wall : walls) {
    auto& object = scene.CreateObject(wall.Name, &edge);
    object.LocalPosition = wall.At;
    // A collider without a mesh: the wall blocks but is not drawn.
    object.AddComponent<engine::BoxCollider>().SetSize(wall.Size);
  }
}

} // namespace

void BuildBaseWorld(engine::Scene& scene, engine::SceneObject& baseArea, const BaseDef& base) {
  BuildCameraRig(scene, base);

  auto& sun = scene.CreateObject("Sun");
  // Faces down, leaning toward +x and -z. Only the vector's direction counts, since it is
  // normalized.
  sun.LocalRotation = LookRotation(glm::vec3(0.4f, -1.0f, -0.6f));
  sun.AddComponent<engine::DirectionalLight>();

  auto& ground = scene.CreateObject("Ground", &baseArea);
  auto& groundMesh = ground.AddComponent<engine::MeshRenderer>();
  groundMesh.SetMesh(engine::Mesh::Primitive(engine::MeshPart::Plane(base.GroundSize.x, base.GroundSize.y)));
  groundMesh.SharedMaterial = engine::Material::Make(base.GroundColor);
  BuildPaths(scene, baseArea, base);
  BuildEdge(scene, baseArea, base);

  for (const BuildingDef& def : base.Buildings) {
    auto& building = scene.CreateObject(def.ID, &baseArea);
    building.LocalPosition = def.Position;
    building.LocalRotation = Yaw(def.RotationY);
    auto& renderer = building.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(MeshFromParts(def.Parts));
    renderer.SharedMaterial = engine::Material::Make(glm::vec4(1.0f));
    // The footprint is optional; a building without one gets no collider from here.
    if (def.Collider) AddFootprint(building, *def.Collider);
  }
}

} // namespace game
