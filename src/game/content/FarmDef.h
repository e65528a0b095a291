#pragma once
// One farm from content/farms.json: a crop and one field per farm level. The farm and its fields
// are built from these and keep them as their editor data.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace game {

class JsonReader;
struct GameContent;

inline constexpr std::string_view FarmsFile = "farms.json";

struct FieldDef {
  float Width = 0.0f;        // world units along x and z (fields are square)
  int detailResolution = 0;  // detail cells along each side
};

struct FarmDef {
  std::string FarmID;      // stored-key prefix and detail-file folder name, so letters, digits and _ only
  int FarmIndex = 0;       // suffix of the "FarmLevel<index>" key; unique across farms
  std::string CropResource; // id of the crop resource
  glm::vec4 CropColor{1.0f};
  int CropDetailValue = 1;   // density of a standing cell
  float CropResetMin = 0.0f; // minutes from a bare field to its regrowth
  int ReqCarLevel = 0;       // lowest harvester CarLevel (counted from 0) that may enter
  glm::vec3 SpawnPos{0.0f};  // where the player stands after a run on this farm
  glm::vec3 PanelPos{0.0f};  // the foot of the farm's panel in the base; its volume is around it
  std::vector<float> UpgradeCosts; // coins to leave each farm level; one per field
  std::vector<FieldDef> Fields;    // one per farm level, in level order
};

// Reads farms.json into content.Farms; the crops name resources read before.
void ReadFarms(const JsonReader& file, GameContent& content);

} // namespace game
