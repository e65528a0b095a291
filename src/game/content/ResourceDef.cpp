/*
 * Fills content.Resources from the parsed resource list and lets other readers check resource ids
 * against it. ReadResources has to run before ReadResourceId is called, because the lookup sees
 * only what is already stored. Both refuse bad input through Fail on the node that holds it, so
 * the message belongs to the field at fault.
 */
#include "game/content/ResourceDef.h"

#include "game/content/GameContent.h"
#include "game/content/JsonReader.h"

#include <spdlog/fmt/fmt.h>

#include <utility>

namespace game {

void ReadResources(const JsonReader& file, GameContent& content) {
  file.ExpectObject({"resources"});
  const JsonReader list = file.Field("resources");
  const size_t count = list.Entries();
  std::vector<ResourceDef>& resources = content.Resources;
  resources.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const JsonReader entry = list.At(i);
    entry.ExpectObject({"id", "name", "description", "baseSellPrice", "iconColor"});
    ResourceDef def;
    const JsonReader id = entry.Field("id");
    def.ID = id.Id();
    // The new entry is not in the list yet, so this compares it with earlier ones only, and the
    // second of two equal ids is refused.
    if (Contains(resources, &ResourceDef::ID, def.ID)) id.Fail(fmt::format("duplicate id \"{}\"", def.ID));
    def.Name = entry.Field("name").Text();
    def.Description = entry.Field("description").String();
    def.BaseSellPrice = entry.Field("baseSellPrice").FloatAtLeast(0.0f);
    def.IconColor = entry.Field("iconColor").Colour();
    resources.push_back(std::move(def));
  }
  // The wallet names the currencies by id, and the quests count the field crops by id.
  for (const std::string required : {"Coin", "Gem", "Wheat", "Lavender", "SunFlower"})
    if (!Contains(resources, &ResourceDef::ID, required)) list.Fail(fmt::format("missing resource \"{}\"", required));
}

std::string ReadResourceId(const JsonReader& node, const GameContent& content) {
  std::string id = node.Text();
  if (!Contains(content.Resources, &ResourceDef::ID, id)) node.Fail(fmt::format("unknown resource \"{}\"", id));
  return id;
}

} // namespace game
