#pragma once
// A storage pile as authored in content/piles.json: where it stands, how its units stack, and the
// unit model of its resource. The live pile keeps a copy; its amount lives in its pile file.
#include "game/content/BaseDef.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace game {

class JsonReader;
struct GameContent;

inline constexpr std::string_view PilesFile = "piles.json";

struct PileDef {
  std::string ID;           // names the pile file and is the store key of its limit; plain, unlike any resource id
  std::string Resource;     // a resource id of resources.json
  glm::vec3 Position{0.0f}; // in the base, world units
  // The slots of one layer, in the pile's own x-z plane; SortCount of them are used.
  std::vector<glm::vec2> resourcePositions;
  int SortCount = 1;
  int VisiualLimit = 0;       // 0: every unit visible and "FULL" at the limit; above 0: at most this many visible
  int DefaultLimit = 12;      // the limit while none was ever stored
  glm::vec2 VolumeSize{2.0f}; // the pick-up volume's extent along x and z
  // One unit: its shape from the renderer's primitives, and the height of one layer of it.
  std::vector<BuildingPartDef> UnitParts;
  float UnitPosY = 0.25f;
};

struct PileContent {
  std::vector<PileDef> Piles;
  // What the sell panel lists, in display order (resource ids).
  std::vector<std::string> Sellable;
  // The volume that opens the sell panel: where it stands and its extent along x and z.
  glm::vec3 SellSpotPosition{0.0f};
  glm::vec2 SellSpotVolume{2.0f};
};

// Reads piles.json into content.Storage; piles and the sell list name resources read before.
void ReadPiles(const JsonReader& file, GameContent& content);

} // namespace game
