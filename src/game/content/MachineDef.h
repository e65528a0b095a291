#pragma once
// A machine as authored in content/machines.json: what it turns into what, its levels, where it
// stands with its input spot, output pile and belts, and a model per level built from the
// renderer's primitives. The live machine keeps a copy; its level, input and running batch live in
// the store.
#include "game/content/BaseDef.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace game {

class JsonReader;
struct GameContent;

inline constexpr std::string_view MachinesFile = "machines.json";

// Parts of a level's model that turn while the machine works (a mill's sails, a press's screw).
struct TurningPartsDef {
  glm::vec3 Pivot{0.0f};            // from the machine's position
  glm::vec3 Axis{0.0f, 1.0f, 0.0f}; // unit length
  float DegreesPerSecond = 90.0f;
  std::vector<BuildingPartDef> Parts; // offsets from the pivot
};

struct MachineLevelDef {
  std::string UpgradeResource = "Coin"; // what the upgrade to the next level is paid in
  float UpgradeCost = 0.0f;             // ignored on the last level
  std::string UpgradeText;              // the upgrade pad's label at this level
  float ConvertSpeed = 30.0f;           // seconds per batch before the production-speed stat; at least 1
  int Capacity = 12;                    // limit of the output pile at this level
  std::vector<BuildingPartDef> Parts;   // the level's model, offsets from the machine's position
  std::vector<TurningPartsDef> Turning;
};

struct MachineDef {
  std::string MachineID; // stem of the stored keys; plain
  std::string MachineName;
  std::string InputResource;  // resource ids of resources.json
  std::string OutputResource;
  float ReqInputAmount = 1.0f; // input units per batch before the production-cost stat; at least 1
  std::vector<MachineLevelDef> MachineLevels; // index 0 first
  std::string OutputPile; // a pile id of piles.json holding OutputResource
  glm::vec3 Position{0.0f}; // in the base, world units
  glm::vec2 Footprint{3.0f}; // the body's extent along x and z
  // The deposit zone: where the farmer stands to feed the machine, and its extent along x and z.
  glm::vec3 InputSpot{0.0f};
  glm::vec2 InputVolume{2.0f};
  // Belts as paths of world x-z points: straight pieces along each leg, a corner at each bend.
  std::vector<std::vector<glm::vec2>> Belts;
};

// Reads machines.json into content.Machines; they name resources and output piles read before.
void ReadMachines(const JsonReader& file, GameContent& content);

} // namespace game
