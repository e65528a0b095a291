#include "game/presentation/BaseWorld.h"

#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

namespace {

engine::MeshShape ShapeOf(const std::string& name) {
  if (name == "cylinder") return engine::MeshShape::Cylinder;
  if (name == "sphere") return engine::MeshShape::Sphere;
  if (name == "capsule") return engine::MeshShape::Capsule;
  if (name == "plane") return engine::MeshShape::Plane;
  if (name == "cone") return engine::MeshShape::Cone;
  return engine::MeshShape::Box;
}

glm::quat LookRotation(glm::vec3 direction) { return glm::quatLookAt(glm::normalize(direction), glm::vec3(0, 1, 0)); }

} // namespace

void BuildBaseWorld(engine::Scene& scene, engine::SceneObject& baseArea, const BaseDef& base) {
  auto& cameraObject = scene.CreateObject("MainCamera");
  cameraObject.LocalPosition = {0.0f, 24.0f, 20.0f};
  cameraObject.LocalRotation = LookRotation(glm::vec3(0.0f, -20.0f, -15.0f));
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.FieldOfView = 55.0f;

  auto& sun = scene.CreateObject("Sun");
  sun.LocalRotation = LookRotation(glm::vec3(0.4f, -1.0f, -0.6f));
  sun.AddComponent<engine::DirectionalLight>();

  auto& ground = scene.CreateObject("Ground", &baseArea);
  auto& groundMesh = ground.AddComponent<engine::MeshRenderer>();
  groundMesh.SetMesh(engine::Mesh::Primitive(engine::MeshPart::Plane(base.GroundSize.x, base.GroundSize.y)));
  groundMesh.SharedMaterial = engine::Material::Make(base.GroundColor);

  for (const BuildingDef& def : base.Buildings) {
    auto& building = scene.CreateObject(def.ID, &baseArea);
    building.LocalPosition = def.Position;
    building.LocalRotation = glm::angleAxis(glm::radians(def.RotationY), glm::vec3(0, 1, 0));
    std::vector<engine::MeshPart> parts;
    for (const BuildingPartDef& part : def.Parts) {
      engine::MeshPart mesh{ShapeOf(part.Shape), part.Size};
      parts.push_back(mesh.At(part.Offset).Tinted(part.Color));
    }
    auto& renderer = building.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(std::make_shared<const engine::Mesh>(std::move(parts)));
    renderer.SharedMaterial = engine::Material::Make(glm::vec4(1.0f));
  }
}

void DressPlayer(engine::SceneObject& player) {
  auto& renderer = player.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(std::make_shared<const engine::Mesh>(std::vector<engine::MeshPart>{
      engine::MeshPart::Capsule(0.4f, 1.2f).At({0.0f, 0.9f, 0.0f}).Tinted({0.2f, 0.45f, 0.85f, 1.0f}),
      engine::MeshPart::Sphere(0.3f).At({0.0f, 1.75f, 0.0f}).Tinted({0.96f, 0.8f, 0.66f, 1.0f}),
      engine::MeshPart::Cylinder(0.42f, 0.12f).At({0.0f, 2.02f, 0.0f}).Tinted({0.9f, 0.75f, 0.3f, 1.0f}),
  }));
  renderer.SharedMaterial = engine::Material::Make(glm::vec4(1.0f));
}

} // namespace game
