/*
 * Builds the node trees of the harvester bodies, the cutter, the cabin and the wagon bodies from
 * primitive shapes, and fills the components that refer to those nodes. Draw gives a node its
 * renderer, and the colours come mostly from the tints of the single parts. The order in which
 * children are created is part of the contract, because some nodes are found by child index, so a
 * new node belongs after the existing ones. Car and wagon models start inactive and keep the
 * address of their definition, so the content must outlive them.
 */
#include "game/field/HarvesterModels.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/field/CarModel.h"
#include "game/field/GrassCutter.h"
#include "game/field/HarvesterMath.h"
#include "game/field/WagonModel.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace game {

namespace {

using engine::MeshPart;
using engine::SceneObject;

constexpr glm::vec4 Tyre{0.12f, 0.12f, 0.13f, 1.0f};
constexpr glm::vec4 Hub{0.75f, 0.75f, 0.72f, 1.0f};
constexpr glm::vec4 Glass{0.55f, 0.78f, 0.9f, 1.0f};
constexpr glm::vec4 Steel{0.45f, 0.46f, 0.48f, 1.0f};
constexpr glm::vec4 Lamp{0.95f, 0.2f, 0.15f, 1.0f};

// A cylinder whose axis runs along x, as an axle or a reel does.
const glm::quat AlongX = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f));

// Takes the parts and shapes by value and moves them into a new mesh. Each call also makes a new
// white material, so changing one node's material does not affect another's.
engine::MeshRenderer& Draw(SceneObject& object, std::vector<MeshPart> parts, std::vector<engine::BlendShape> shapes = {}) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(std::make_shared<const engine::Mesh>(std::move(parts), std::move(shapes)));
  renderer.SharedMaterial = engine::Material::Make(glm::vec4(1.0f));
  return renderer;
}

glm::vec4 Shade(glm::vec4 color, float f) { return {glm::vec3(color) * f, color.a}; }

} // namespace

CarModel& BuildCarModel(engine::Scene& scene, SceneObject& parent, const CarDef& def, int index) {
  SceneObject& root = scene.CreateObject("Car" + std::to_string(index), &parent);
  root.SetActive(false);
  auto& model = root.AddComponent<CarModel>();
  model.carSO = &def;

  const glm::vec4 paint = def.BodyColor;
  SceneObject& body = scene.CreateObject("Body", &root);
  Draw(body, {
                 MeshPart::Box({2.2f, 0.9f, 4.0f}).At({0.0f, 1.0f, -0.2f}).Tinted(paint),
                 MeshPart::Box({1.6f, 0.9f, 1.8f}).At({0.0f, 1.9f, -1.0f}).Tinted(Shade(paint, 0.85f)), // grain tank
                 MeshPart::Box({1.3f, 1.1f, 1.3f}).At({0.0f, 2.0f, 0.5f}).Tinted(Glass),                 // cabin
                 MeshPart::Box({1.4f, 0.12f, 1.4f}).At({0.0f, 2.6f, 0.5f}).Tinted(Shade(paint, 0.7f)),  // roof
                 MeshPart::Cylinder(0.12f, 0.9f).At({0.7f, 2.2f, -1.6f}).Tinted(Steel),                 // exhaust
             });

  // Each wheel's mount is turned a quarter back, so a wheel at rest stands at local yaw 90.
  SceneObject& wheels = scene.CreateObject("Wheels", &root);
  // Wheels 0 and 1 are at the front, 2 and 3 at the rear; the even ones stand at +x, the
  // harvester's left. The height is left at 0 because it depends on the radius.
  const glm::vec3 places[4] = {{1.2f, 0.0f, 1.0f}, {-1.2f, 0.0f, 1.0f}, {1.2f, 0.0f, -1.5f}, {-1.2f, 0.0f, -1.5f}};
  for (size_t i = 0; i < 4; ++i) {
    const float radius = i < 2 ? 0.55f : 0.7f;
    SceneObject& mount = scene.CreateObject("WheelMount" + std::to_string(i), &wheels);
    // Raised by its own radius, 0.55 in front and 0.7 behind, so both sizes touch the ground at y
    // 0.
    mount.LocalPosition = places[i] + glm::vec3(0.0f, radius, 0.0f);
    mount.LocalRotation = harvester_math::Yaw(-90.0f);
    SceneObject& wheel = scene.CreateObject("Wheel" + std::to_string(i), &mount);
    // Cancels the mount's -90, so the wheel points forward at rest. Its local yaw is then 90, and
    // a turn of 30 either way reads as 60 or 120, far from the wrap between 360 and 0.
    wheel.LocalRotation = harvester_math::Yaw(90.0f);
    // A node of its own below the wheel, so rolling about x and steering about y stay separate
    // rotations.
    SceneObject& spin = scene.CreateObject("Spin", &wheel);
    Draw(spin, {
                   MeshPart::Cylinder(radius, 0.45f).Turned(AlongX).Tinted(Tyre),
                   MeshPart::Box({0.5f, radius * 1.2f, 0.18f}).Tinted(Hub), // the spoke shows the spin
               });
    model.Wheels[i] = wheel.SelfRef();
  }

  SceneObject& lights = scene.CreateObject("TailLights", &root);
  // The body's rear face is at z -0.2 - 2.0 = -2.2, and the lamps, 0.1 deep and centred at -2.25,
  // sit right against it.
  lights.LocalPosition = {0.0f, 1.0f, -2.25f};
  Draw(lights, {MeshPart::Box({0.3f, 0.2f, 0.1f}).At({0.8f, 0.0f, 0.0f}).Tinted(Lamp),
                MeshPart::Box({0.3f, 0.2f, 0.1f}).At({-0.8f, 0.0f, 0.0f}).Tinted(Lamp)});

  SceneObject& hitch = scene.CreateObject("WagonConnectPos", &root);
  hitch.LocalPosition = {0.0f, 0.6f, -2.6f};
  // The bar reaches from the hitch point at z -2.6 forward to -2.1, which is 0.1 into the body, so
  // no gap shows.
  Draw(hitch, {MeshPart::Box({0.25f, 0.2f, 0.5f}).At({0.0f, 0.0f, 0.25f}).Tinted(Steel)});
  model.WagonConnectPos = hitch.SelfRef();
  return model;
}

GrassCutter& BuildCutter(engine::Scene& scene, SceneObject& cutterPart, const std::vector<CutterLevelDef>& sizes) {
  SceneObject& object = scene.CreateObject("Cutter", &cutterPart);
  auto& cutter = object.AddComponent<GrassCutter>();
  // The smallest outline's width at weight 0; the largest at 100.
  const float smallest = sizes.empty() ? 1.0f : sizes.front().Outline.front().x * -2.0f;
  // The first outline point must be on the left edge, with a negative x: -1.2 gives a width of
  // 2.4. Every size needs at least one point, since front() on an empty outline is undefined.
  const float largest = sizes.empty() ? 1.0f : sizes.back().Outline.front().x * -2.0f;
  // With widths of 2.4 and 3.6 the factor is 1.5. A width that is zero or negative falls back to
  // 1, which means no widening and no division by zero.
  const float widen = smallest > 0.0f && largest > 0.0f ? largest / smallest : 1.0f;
  const std::vector<engine::BlendShape> width{{"Width", {widen, 1.0f, 1.0f}}};
  const float w = smallest > 0.0f ? smallest : 2.4f;
  cutter.CutterMesh = engine::RefOf(&Draw(object,
                                          {MeshPart::Box({w, 0.35f, 1.0f}).At({0.0f, 0.35f, 2.2f}).Tinted({0.85f, 0.2f, 0.15f, 1.0f}),
                                           MeshPart::Box({w, 0.8f, 0.1f}).At({0.0f, 0.7f, 1.75f}).Tinted(Steel)},
                                          width));
  // Created before the outline nodes so that it is child 0, where GrassCutter::SetCutter looks for
  // it. It gets the same width shape as the housing, so equal weights keep the two equally wide.
  SceneObject& reel = scene.CreateObject("Reel", &object);
  reel.LocalPosition = {0.0f, 0.9f, 2.3f};
  Draw(reel,
       {MeshPart::Cylinder(0.12f, w).Turned(AlongX).Tinted(Steel),
        MeshPart::Box({w * 0.98f, 0.8f, 0.06f}).Tinted({0.95f, 0.8f, 0.2f, 1.0f}),
        MeshPart::Box({w * 0.98f, 0.06f, 0.8f}).Tinted({0.95f, 0.8f, 0.2f, 1.0f})},
       width);

  // Outline points are x to the right and y forward; seen from above with +z forward and y up,
  // the harvester's right is -x.
  for (size_t level = 0; level < sizes.size(); ++level) {
    CutterLevel entry{.bShapeValue = sizes[level].bShapeValue, .cutters = {}};
    for (size_t k = 0; k < sizes[level].Outline.size(); ++k) {
      const glm::vec2 p = sizes[level].Outline[k];
      SceneObject& node = scene.CreateObject("Outline" + std::to_string(level) + "_" + std::to_string(k), &object);
      // The point (1.2, 2.0) becomes (-1.2, 0, 2.0): x is mirrored and the outline's y becomes z.
      node.LocalPosition = {-p.x, 0.0f, p.y};
      entry.cutters.push_back(node.SelfRef());
    }
    cutter.cutterLevels.push_back(std::move(entry));
  }
  return cutter;
}

CabinNodes BuildCabin(engine::Scene& scene, SceneObject& harvester) {
  CabinNodes nodes;
  SceneObject& rig = scene.CreateObject("CabineCamera", &harvester);
  rig.LocalPosition = {0.0f, 2.3f, 0.4f};
  // An empty node that takes child index 0, so that Head becomes child 1, the one that turns with
  // the stick.
  scene.CreateObject("Seat", &rig);
  SceneObject& head = scene.CreateObject("Head", &rig);
  SceneObject& lens = scene.CreateObject("Lens", &head);
  // A camera looks along its -z: turned round to the harvester's forward, and a little down.
  lens.LocalRotation = harvester_math::Yaw(180.0f) * harvester_math::AboutX(-12.0f);
  // The pitch applies first: -z tilted by -12 becomes about (0, -0.21, -0.98), and the half turn
  // makes it (0, -0.21, 0.98), forward and slightly down.
  auto& camera = lens.AddComponent<engine::Camera>();
  camera.FieldOfView = 70.0f;
  camera.NearClip = 0.1f;
  // Hidden until the camera switch shows the cabin view.
  lens.SetActive(false);
  nodes.CameraRig = &rig;
  nodes.Lens = &camera;

  SceneObject& wheel = scene.CreateObject("CabineSteeringWheel", &harvester);
  wheel.LocalPosition = {0.0f, 2.0f, 0.9f};
  // The cylinder is left upright, so the wheel lies flat and turns about y; the crossbar makes the
  // turn visible on the round disc.
  Draw(wheel, {MeshPart::Cylinder(0.22f, 0.04f).Tinted(Tyre), MeshPart::Box({0.4f, 0.05f, 0.05f}).Tinted(Steel)});
  nodes.SteeringWheel = &wheel;

  SceneObject& lever = scene.CreateObject("CabineJoystick", &harvester);
  lever.LocalPosition = {0.45f, 1.55f, 0.6f};
  // The rod is 0.4 high and centred at 0.2, so it starts at the node's origin and the lever tilts
  // about its foot.
  Draw(lever, {MeshPart::Cylinder(0.03f, 0.4f).At({0.0f, 0.2f, 0.0f}).Tinted(Steel),
               MeshPart::Sphere(0.06f).At({0.0f, 0.42f, 0.0f}).Tinted(Lamp)});
  nodes.Lever = &lever;
  return nodes;
}

WagonModel& BuildWagonModel(engine::Scene& scene, SceneObject& wagon, const WagonDef& def, int index) {
  SceneObject& root = scene.CreateObject("Wagon" + std::to_string(index), &wagon);
  root.SetActive(false);
  auto& model = root.AddComponent<WagonModel>();
  model.WagonSO = &def;
  // Refers to the model's own root, the node made inactive above, and not to the wagon's object.
  model.Parent = root.SelfRef();

  const glm::vec4 paint = def.BodyColor;
  SceneObject& body = scene.CreateObject("Body", &root);
  // The tongue spans z from 0, the hitch, to -0.7 and so overlaps the floor, which begins at -0.6.
  // The wheels' centres are at 0.45, equal to their radius, which puts them on the ground.
  Draw(body, {
                 MeshPart::Box({2.4f, 0.2f, 4.0f}).At({0.0f, 0.9f, -2.6f}).Tinted(paint),                 // floor
                 MeshPart::Box({0.12f, 0.7f, 4.0f}).At({1.15f, 1.3f, -2.6f}).Tinted(Shade(paint, 0.85f)),  // sides
                 MeshPart::Box({0.12f, 0.7f, 4.0f}).At({-1.15f, 1.3f, -2.6f}).Tinted(Shade(paint, 0.85f)),
                 MeshPart::Box({2.4f, 0.7f, 0.12f}).At({0.0f, 1.3f, -0.65f}).Tinted(Shade(paint, 0.75f)), // front
                 MeshPart::Box({2.4f, 0.7f, 0.12f}).At({0.0f, 1.3f, -4.55f}).Tinted(Shade(paint, 0.75f)), // back
                 MeshPart::Box({0.15f, 0.15f, 0.7f}).At({0.0f, 0.6f, -0.35f}).Tinted(Steel),             // tongue
                 MeshPart::Cylinder(0.45f, 0.35f).Turned(AlongX).At({1.3f, 0.45f, -2.6f}).Tinted(Tyre),
                 MeshPart::Cylinder(0.45f, 0.35f).Turned(AlongX).At({-1.3f, 0.45f, -2.6f}).Tinted(Tyre),
             });

  // The heap grows from the bed's floor; weight 100 flattens it to an even layer.
  SceneObject& heap = scene.CreateObject("Heap", &root);
  // The floor is 0.2 thick around 0.9, so its top is at 1.0. The heap's parts start at local y 0,
  // so scaling the height keeps the heap on the floor.
  heap.LocalPosition = {0.0f, 1.0f, -2.6f};
  // The parts have no tint of their own, so the material alone decides the heap's colour. The
  // shape shrinks only the height, to 0.6 at full weight.
  auto& heapMesh = Draw(heap,
                        {MeshPart::Box({2.2f, 0.5f, 3.8f}).At({0.0f, 0.25f, 0.0f}),
                         MeshPart{engine::MeshShape::Sphere, {2.1f, 1.0f, 3.6f}}.At({0.0f, 0.5f, 0.0f})},
                        {{"Flat", {1.0f, 0.6f, 1.0f}}});
  // The heap's own material, so the crop colour reaches it alone.
  heapMesh.SharedMaterial = engine::Material::Make(glm::vec4(1.0f));
  model.CropMesh = engine::RefOf(&heapMesh);
  return model;
}

} // namespace game
