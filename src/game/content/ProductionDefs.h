#pragma once
// Gardens and fruit trees as authored in content/gardens.json. Positions are world metres in the
// base; offsets are metres in the owner's own space.
#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace game {

class JsonReader;
struct GameContent;

inline constexpr std::string_view GardensFile = "gardens.json";

// How a garden's plants look; each draws a bed of its own kind.
enum class GardenLook { Grape, Pepper, Strawberry };

struct GardenCropDef {
  std::string CropID;             // stem of the crop's stored key
  glm::vec3 Offset{0.0f};         // in the garden's space
  std::vector<glm::vec3> Produce; // where produce objects appear when cut, in the crop's space
};

struct GardenDef {
  std::string GardenID; // stem of the stored key
  std::string Resource; // a resources.json id
  int ResetSeconds = 1; // regrowth before the production-speed stat, >= 1
  glm::vec3 Position{0.0f};
  GardenLook Look = GardenLook::Grape;
  std::vector<GardenCropDef> Crops; // laid out in rows from the layout fields
};

struct TreeDef {
  std::string TreeID;
  std::string Resource;
  int ResetSeconds = 1;
  glm::vec3 Position{0.0f};
  int ResourceCount = 1;          // the yield shown; equals Fruits.size()
  std::vector<glm::vec3> Fruits;  // where the fruits hang, in the tree's space
  glm::vec4 FruitColorFrom{1.0f}; // the fruit's colour as it starts to grow...
  glm::vec4 FruitColorTo{1.0f};   // ...and when ripe
};

struct ProductionContent {
  std::vector<GardenDef> Gardens;
  std::vector<TreeDef> Trees;
};

// Reads gardens.json into content.Production; the gardens and trees name resources read before.
void ReadGardens(const JsonReader& file, GameContent& content);

} // namespace game
