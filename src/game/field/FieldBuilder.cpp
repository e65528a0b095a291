#include "game/field/FieldBuilder.h"

#include "engine/audio/AudioSource.h"
#include "engine/terrain/Terrain.h"
#include "game/field/CarController.h"
#include "game/field/FarmController.h"
#include "game/field/FarmManager.h"
#include "game/field/FarmPanel.h"
#include "game/presentation/SoundManager.h"

namespace game {

using engine::SceneObject;

void BuildHarvester(SceneAssembly& assembly) {
  SceneObject& harvesterObject = assembly.Hidden("Harvester", &SceneAssembly::Need(assembly.FarmArea));
  assembly.Harvester = &harvesterObject.AddComponent<CarController>();
  SceneAssembly::Need(assembly.Sound).HarvesterSoundSourceField = engine::RefOf(&harvesterObject.AddComponent<engine::AudioSource>());
}

void BuildFarms(SceneAssembly& assembly) {
  engine::Scene& scene = assembly.Scene;
  SceneObject& baseArea = SceneAssembly::Need(assembly.BaseArea);
  SceneObject& farmsRoot = scene.CreateObject("Farms");
  for (const FarmDef& def : assembly.Content().Farms) {
    SceneObject& farmObject = scene.CreateObject(def.FarmID, &farmsRoot);
    farmObject.LocalPosition = def.PanelPos;
    auto& farm = farmObject.AddComponent<FarmManager>(def);
    farm.CropResource = assembly.Assets.FindResource(def.CropResource);
    farm.Vehicles = &assembly.Content().Vehicles;
    BuildFarmPanel(farmObject, farm);
    SceneObject& spawn = scene.CreateObject(def.FarmID + "SpawnPos", &baseArea);
    spawn.LocalPosition = def.SpawnPos;
    farm.SpawnPos = spawn.SelfRef();
    for (size_t i = 0; i < def.Fields.size(); ++i) {
      SceneObject& fieldObject = assembly.Hidden("Field" + std::to_string(i), &farmObject);
      // The farm's object stands at its panel; the fields keep their place in the field area.
      fieldObject.LocalPosition = -def.PanelPos;
      auto& terrain = fieldObject.AddComponent<engine::Terrain>();
      terrain.Size = glm::vec2(def.Fields[i].Width);
      // Layer 0 the standing crop in its colour, layer 1 the stubble, a darker straw of it.
      const glm::vec4 stubble(glm::vec3(def.CropColor) * 0.55f + glm::vec3(0.25f, 0.2f, 0.1f), 1.0f);
      terrain.SetDetailLayout(def.Fields[i].detailResolution, {{"", def.CropColor}, {"", stubble}});
      auto& field = fieldObject.AddComponent<FarmController>(def.Fields[i]);
      field.Farm = &farm;
      farm.Farms.push_back(&field);
    }
    assembly.Farms.push_back(&farm);
  }
}

} // namespace game
