#pragma once
// Harvesters, wagons and cutters from content/vehicles.json. A harvester's index in the list is
// the "CurrentCarIndex" the game stores; a wagon's index is the "CurrentWagonIndex".
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace game {

class JsonReader;
struct GameContent;

inline constexpr std::string_view VehiclesFile = "vehicles.json";

struct CarDef {
  std::string CarName;     // names the stored ownership key, so letters, digits and _ only
  float Speed = 0.0f;      // top speed, world units a second
  float Capacity = 0.0f;   // crop units before the doubling of the run
  int CutterSize = 1;      // 1 for the smallest cutter; an index + 1 into the cutters
  int CarLevel = 0;        // counted from 0; a farm's ReqCarLevel compares with it
  float UnlockCost = 0.0f; // coins
  bool UnlockAtStart = false;
  glm::vec4 BodyColor{1.0f};
};

struct WagonDef {
  std::string WagonName;
  float Capacity = 0.0f;
  float UnlockCost = 0.0f;
  glm::vec4 BodyColor{1.0f};
};

// One cutter size: the outline the field cuts inside, as points in the cutter's own frame (x to the
// harvester's right, y forward, world units), in order around the polygon.
struct CutterLevelDef {
  float bShapeValue = 0.0f; // the cutter mesh's shape weight for this size, 0 to 100
  std::vector<glm::vec2> Outline;
};

struct VehicleContent {
  std::vector<CarDef> Cars;
  std::vector<WagonDef> Wagons;
  std::vector<CutterLevelDef> Cutters; // by CutterSize - 1
  // Harvesters and wagons owned from the start whatever their flags say.
  std::vector<int> CarsOwnedAtStart;
  std::vector<int> WagonsOwnedAtStart;
};

// Reads vehicles.json into content.Vehicles.
void ReadVehicles(const JsonReader& file, GameContent& content);

} // namespace game
