#pragma once
// One kind of resource as authored in content/resources.json. The wallet builds its live records
// from these; amounts and unlocked flags live in the store, never here.
#include <glm/vec4.hpp>

#include <string>
#include <string_view>

namespace game {

class JsonReader;
struct GameContent;

inline constexpr std::string_view ResourcesFile = "resources.json";

struct ResourceDef {
  std::string ID; // stem of the stored keys; compared as exact, case-sensitive text
  std::string Name;
  std::string Description;
  float BaseSellPrice = 0.0f; // coins per unit while no stored price exists
  glm::vec4 IconColor{1.0f};  // linear 0..1, alpha 1; the resource's colour where its icon is not drawn
};

// Reads resources.json into content.Resources.
void ReadResources(const JsonReader& file, GameContent& content);
// A resource id of the content, or a refusal naming the field: `unknown resource "Lavendr"`.
std::string ReadResourceId(const JsonReader& node, const GameContent& content);

} // namespace game
