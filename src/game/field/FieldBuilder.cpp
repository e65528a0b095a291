/*
 * Assembles the harvester with its wagon, and the farms with their panels, signs, spawn points and
 * fields, from the content definitions. Both builders create objects under the areas the assembly
 * already holds, wire the components to each other by reference or pointer, and leave the results
 * in the assembly for later steps. Harvester, wagon and fields are made through Hidden, so
 * building them does not put them in play.
 */
#include "game/field/FieldBuilder.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HitchJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/terrain/Terrain.h"
#include "engine/ui/Joystick.h"
#include "game/core/CameraManager.h"
#include "game/field/CarController.h"
#include "game/field/CarCropStorage.h"
#include "game/field/FarmController.h"
#include "game/field/FarmManager.h"
#include "game/field/FarmPanel.h"
#include "game/field/FarmSign.h"
#include "game/field/FieldSwitch.h"
#include "game/field/GrassCutter.h"
#include "game/field/HarvesterModels.h"
#include "game/field/WagonController.h"

#include <algorithm>

namespace game {

using engine::SceneObject;

// FarmArea and Canvas must exist before this call. The harvester and the wagon are siblings under
// the field area, joined only by the hitch, so the wagon does not inherit the harvester's
// transform.
void BuildHarvester(SceneAssembly& assembly) {
  engine::Scene& scene = assembly.Scene;
  const VehicleContent& vehicles = assembly.Content().Vehicles;
  SceneObject& farmArea = SceneAssembly::Need(assembly.FarmArea);
  SceneObject& harvesterObject = assembly.Hidden("Harvester", &farmArea);
  auto& car = harvesterObject.AddComponent<CarController>();
  assembly.Harvester = &car;

  // Turned by hand toward the stick, so contacts must not spin it; heavy, so the wagon trails.
  auto& body = harvesterObject.AddComponent<engine::Rigidbody>();
  body.SetFreezeRotation(true);
  body.SetMass(20.0f);
  harvesterObject.AddComponent<engine::BoxCollider>().SetSize({2.4f, 1.0f, 4.4f});
  car._rigidbody = engine::RefOf(&body);
  car.CropStorage = &harvesterObject.AddComponent<CarCropStorage>();
  auto& engineSound = harvesterObject.AddComponent<engine::AudioSource>();
  car.SoundSource = engine::RefOf(&engineSound);
  // Without a joystick on the canvas the reference simply stays unset.
  if (auto* stick = SceneAssembly::Need(assembly.Canvas).GetComponentInChildren<engine::Joystick>()) car._joystick = engine::RefOf(stick);

  SceneObject& bodies = scene.CreateObject("Cars", &harvesterObject);
  // Models are added in content order, so an index into car.Cars is also the index into
  // vehicles.Cars. The wagons below keep the same rule.
  for (size_t i = 0; i < vehicles.Cars.size(); ++i)
    car.Cars.push_back(&BuildCarModel(scene, bodies, vehicles.Cars[i], static_cast<int>(i)));

  SceneObject& cutterPart = scene.CreateObject("CutterPart", &harvesterObject);
  car.CutterPart = cutterPart.SelfRef();
  GrassCutter& cutter = BuildCutter(scene, cutterPart, vehicles.Cutters);
  auto& cutterVolume = cutter.Object().AddComponent<engine::BoxCollider>();
  cutterVolume.SetIsTrigger(true);
  // Half of the body's length of 4.4, which centres the cutting volume on the harvester's front
  // edge. As a trigger it reports overlaps without pushing anything.
  cutterVolume.SetOffset({0.0f, 0.0f, 2.2f});
  cutter.CutterCollider = engine::RefOf(&cutterVolume);
  // Cutter and car point at each other, so both links have to be set when either one is replaced.
  cutter.Car = &car;
  car.Cutter = &cutter;

  const CabinNodes cabin = BuildCabin(scene, harvesterObject);
  car.CabineCamera = cabin.CameraRig->SelfRef();
  car.CabineSteeringWheel = cabin.SteeringWheel->SelfRef();
  car.CabineJoystick = cabin.Lever->SelfRef();
  // The camera manager is looked up once, here. If the scene has none yet, the cabin lens is not
  // linked to it by this function.
  if (auto* cameras = scene.FindObjectOfType<CameraManager>()) cameras->CabinCamera = engine::RefOf(cabin.Lens);

  // Hung on the field area and not on the harvester, so the burst's object does not ride along
  // when the harvester moves.
  SceneObject& burst = scene.CreateObject("CabineCutParticle", &farmArea);
  burst.LocalPosition = {0.0f, 0.6f, 0.0f};
  auto& particles = burst.AddComponent<engine::ParticleSystem>();
  particles.Count = 10;
  particles.Lifetime = 0.45f;
  particles.Speed = 2.5f;
  particles.Size = 0.15f;
  particles.Drag = 1.5f;
  particles.Gravity = {0.0f, -5.0f, 0.0f};
  particles.Color = {0.93f, 0.82f, 0.45f, 1.0f};
  car.CabineCutParticle = engine::RefOf(&particles);

  // The wagon is a body of its own behind the hitch; its origin is the hitch point.
  SceneObject& wagonObject = assembly.Hidden("Wagon", &farmArea);
  auto& wagon = wagonObject.AddComponent<WagonController>();
  auto& wagonBody = wagonObject.AddComponent<engine::Rigidbody>();
  wagonBody.SetMass(4.0f);
  // Damping makes the wagon lose its roll and swing when the pull ends.
  wagonBody.SetLinearDamping(2.0f);
  wagonBody.SetAngularDamping(4.0f);
  auto& bed = wagonObject.AddComponent<engine::BoxCollider>();
  bed.SetSize({2.4f, 1.0f, 4.0f});
  // With a length of 4.0 the bed reaches from 0.6 to 4.6 behind the hitch point, which leaves a
  // gap to the harvester for turning.
  bed.SetOffset({0.0f, 0.0f, -2.6f});
  auto& joint = wagonObject.AddComponent<engine::HitchJoint>();
  joint.SetConnectedBody(&body);
  for (size_t i = 0; i < vehicles.Wagons.size(); ++i)
    wagon.WagonModels.push_back(&BuildWagonModel(scene, wagonObject, vehicles.Wagons[i], static_cast<int>(i)));
  car.Wagon = wagonObject.SelfRef();
}

// Farms, their fields and the sign names are all filled in the order of the content, so the same
// index means the same farm in assembly.Farms and assembly.FarmSignNames.
void BuildFarms(SceneAssembly& assembly) {
  engine::Scene& scene = assembly.Scene;
  SceneObject& baseArea = SceneAssembly::Need(assembly.BaseArea);
  SceneObject& farmsRoot = scene.CreateObject("Farms");
  farmsRoot.AddComponent<FieldSwitch>();
  SceneObject& signs = scene.CreateObject("FarmSigns", &baseArea);
  for (const FarmDef& def : assembly.Content().Farms) {
    SceneObject& farmObject = scene.CreateObject(def.FarmID, &farmsRoot);
    farmObject.LocalPosition = def.PanelPos;
    // The farm takes its own copy of the definition, and the panel built below reads that copy.
    auto& farm = farmObject.AddComponent<FarmManager>(def);
    farm.CropResource = assembly.Assets.FindResource(def.CropResource);
    farm.Vehicles = &assembly.Content().Vehicles;
    // Has to run before the fields are created: it asserts that the farm has no children yet, and
    // its pop-up must be the first one.
    BuildFarmPanel(farmObject, farm);
    assembly.FarmSignNames.push_back(&BuildFarmSign(signs, def));
    // Placed under the base area, so def.SpawnPos is not an offset from the panel.
    SceneObject& spawn = scene.CreateObject(def.FarmID + "SpawnPos", &baseArea);
    spawn.LocalPosition = def.SpawnPos;
    farm.SpawnPos = spawn.SelfRef();
    // The position in farm.Farms is the farm level the field belongs to, so the order of
    // def.Fields must be kept.
    for (size_t i = 0; i < def.Fields.size(); ++i) {
      SceneObject& fieldObject = assembly.Hidden("Field" + std::to_string(i), &farmObject);
      // The farm's object stands at its panel; the fields keep their place in the field area.
      fieldObject.LocalPosition = -def.PanelPos;
      auto& terrain = fieldObject.AddComponent<engine::Terrain>();
      terrain.Size = glm::vec2(def.Fields[i].Width);
      // Layer 0 the standing crop in its colour, layer 1 the stubble, a darker straw of it.
      const glm::vec4 stubble(glm::vec3(def.CropColor) * 0.55f + glm::vec3(0.25f, 0.2f, 0.1f), 1.0f);
      // The layout comes before the fill below, which writes into the cells of layer 0 that it
      // sets up.
      terrain.SetDetailLayout(def.Fields[i].detailResolution, {{"", def.CropColor}, {"", stubble}});
      // A field stands full until its detail files say otherwise: they are read only once a field
      // was entered, and what stands before must agree with the full counts of its first fill.
      std::ranges::fill(terrain.EditDetailLayer(0), def.CropDetailValue);
      auto& field = fieldObject.AddComponent<FarmController>(def.Fields[i]);
      // The field and its farm refer to each other by plain pointer, neither owning the other
      // through it.
      field.Farm = &farm;
      farm.Farms.push_back(&field);
    }
    assembly.Farms.push_back(&farm);
  }
}

} // namespace game
