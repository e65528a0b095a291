#pragma once
// The base's layout from content/base.json: the ground, the paths drawn on it, the farmer's start,
// and the buildings placed on it, each built from simple shapes until it has a model of its own.
// A building with a collider blocks the farmer; the ground's edge is closed all round.
#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class JsonReader;
struct GameContent;

inline constexpr std::string_view BaseFile = "base.json";

struct BuildingPartDef {
  std::string Shape = "box"; // box, cylinder, sphere, capsule, plane, cone
  glm::vec3 Size{1.0f};      // world units along x, y, z
  glm::vec3 Offset{0.0f};    // from the building's position
  glm::vec4 Color{1.0f};
};

// A solid footprint in the building's own x-z plane, turned with it.
struct FootprintDef {
  bool Circle = false;
  glm::vec2 Size{1.0f}; // a box's extent along x and z
  float Radius = 0.5f;  // a circle's
  glm::vec2 Offset{0.0f};
};

struct BuildingDef {
  std::string ID;
  glm::vec3 Position{0.0f};
  float RotationY = 0.0f; // degrees
  std::vector<BuildingPartDef> Parts;
  std::optional<FootprintDef> Collider;
};

// A flat strip on the ground from one point to another (x, z).
struct PathDef {
  glm::vec2 From{0.0f};
  glm::vec2 To{0.0f};
  float Width = 2.0f;
  glm::vec4 Color{0.85f, 0.75f, 0.55f, 1.0f};
};

struct BaseDef {
  glm::vec2 GroundSize{60.0f, 60.0f};
  glm::vec4 GroundColor{0.4f, 0.7f, 0.3f, 1.0f};
  glm::vec3 FarmerStart{0.0f};
  // World units per second before upgrades.
  float FarmerSpeed = 6.0f;
  std::vector<PathDef> Paths;
  std::vector<BuildingDef> Buildings;
};

// Reads base.json into content.Base.
void ReadBase(const JsonReader& file, GameContent& content);
// A non-empty list of model parts; the piles' units and the machines' levels are drawn from them too.
std::vector<BuildingPartDef> ReadBuildingParts(const JsonReader& node);

} // namespace game
