#include "game/content/PileDef.h"

#include "game/content/GameContent.h"
#include "game/content/JsonReader.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <utility>

namespace game {
namespace {

// A pile's slots are one layer of units; more than this is a typo, not a layout.
constexpr int MaxPileSlotsPerSide = 40;

// Slots laid out as a grid of columns along x and rows along z, centred on the pile.
std::vector<glm::vec2> ReadSlots(const JsonReader& node, int& sortCount) {
  node.ExpectObject({"columns", "rows", "spacing"});
  const int columns = node.Field("columns").IntInRange(1, MaxPileSlotsPerSide);
  const int rows = node.Field("rows").IntInRange(1, MaxPileSlotsPerSide);
  const float spacing = node.Field("spacing").FloatAbove(0.0f);
  std::vector<glm::vec2> slots;
  slots.reserve(static_cast<size_t>(columns * rows));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      slots.push_back({(static_cast<float>(c) - static_cast<float>(columns - 1) * 0.5f) * spacing,
                       (static_cast<float>(r) - static_cast<float>(rows - 1) * 0.5f) * spacing});
  sortCount = columns * rows;
  return slots;
}

} // namespace

void ReadPiles(const JsonReader& file, GameContent& content) {
  file.ExpectObject({"sellSpot", "sellable", "piles"});
  PileContent& storage = content.Storage;
  const JsonReader spot = file.Field("sellSpot");
  spot.ExpectObject({"position", "volume"});
  storage.SellSpotPosition = spot.Field("position").Vec3();
  const JsonReader spotVolume = spot.Field("volume");
  storage.SellSpotVolume = spotVolume.Vec2();
  if (storage.SellSpotVolume.x <= 0.0f || storage.SellSpotVolume.y <= 0.0f) spotVolume.Fail("must be above 0 on both sides");
  const JsonReader sellable = file.Field("sellable");
  for (size_t i = 0; i < sellable.Entries(); ++i) {
    const JsonReader entry = sellable.At(i);
    std::string id = ReadResourceId(entry, content);
    if (std::find(storage.Sellable.begin(), storage.Sellable.end(), id) != storage.Sellable.end())
      entry.Fail(fmt::format("duplicate resource \"{}\"", id));
    storage.Sellable.push_back(std::move(id));
  }

  const JsonReader list = file.Field("piles");
  const size_t count = list.Entries();
  storage.Piles.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const JsonReader entry = list.At(i);
    entry.ExpectObject({"id", "resource", "position", "slots", "visualLimit", "limit", "volume", "unit"});
    PileDef def;
    // Plain ids only: the id names the pile's file inside the data folder.
    const JsonReader id = entry.Field("id");
    def.ID = id.Id();
    if (Contains(storage.Piles, &PileDef::ID, def.ID)) id.Fail(fmt::format("duplicate id \"{}\"", def.ID));
    // The id alone is the key of the pile's limit, as a resource id alone is the key of its amount.
    if (Contains(content.Resources, &ResourceDef::ID, def.ID))
      id.Fail(fmt::format("\"{}\" is also a resource id, and both are stored under their id alone", def.ID));
    const JsonReader resource = entry.Field("resource");
    def.Resource = ReadResourceId(resource, content);
    // A field trip's tally and the fill animation are owed to the one pile of their resource.
    if (Contains(storage.Piles, &PileDef::Resource, def.Resource))
      resource.Fail(fmt::format("\"{}\" already has a pile", def.Resource));
    def.Position = entry.Field("position").Vec3();
    def.resourcePositions = ReadSlots(entry.Field("slots"), def.SortCount);
    def.VisiualLimit = entry.Field("visualLimit").IntAtLeast(0);
    def.DefaultLimit = entry.Field("limit").IntAtLeast(1);
    const JsonReader volume = entry.Field("volume");
    def.VolumeSize = volume.Vec2();
    if (def.VolumeSize.x <= 0.0f || def.VolumeSize.y <= 0.0f) volume.Fail("must be above 0 on both sides");
    const JsonReader unit = entry.Field("unit");
    unit.ExpectObject({"layerHeight", "parts"});
    def.UnitPosY = unit.Field("layerHeight").FloatAbove(0.0f);
    def.UnitParts = ReadBuildingParts(unit.Field("parts"));
    storage.Piles.push_back(std::move(def));
  }
}

} // namespace game
