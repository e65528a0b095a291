/*
 * Reads gardens.json into content.Production, gardens first and then trees, building each entry as
 * a local definition that joins its list only after its fields have passed. A garden's rows,
 * columns and spacing are expanded here into one crop per plant, each with its own id and offset;
 * the layout numbers themselves are not kept. Resource ids are looked up in content, so resources
 * must be loaded first. A bad value ends the read through JsonReader's Fail, which does not
 * return.
 */
#include "game/content/ProductionDefs.h"

#include "game/content/GameContent.h"
#include "game/content/JsonReader.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <utility>

namespace game {
namespace {

// A bed holds a few dozen plants at most: each is an object with a trigger and a stored flag.
constexpr int MaxCropsPerGarden = 64;

// Garden and tree ids, and the crop ids made from them, all become stored keys: one namespace.
void RequireNewProductionId(const JsonReader& node, const std::string& id, std::vector<std::string>& taken) {
  if (std::find(taken.begin(), taken.end(), id) != taken.end()) node.Fail(fmt::format("duplicate id \"{}\"", id));
  taken.push_back(id);
}

// Keeps the file's order. For a tree an empty list is refused later, because its count is at least
// 1 and has to equal the number of fruits.
std::vector<glm::vec3> ReadPoints(const JsonReader& node) {
  std::vector<glm::vec3> points;
  for (size_t i = 0; i < node.Entries(); ++i) points.push_back(node.At(i).Vec3());
  return points;
}

GardenLook ReadLook(const JsonReader& node) {
  const std::string look = node.String();
  if (look == "grape") return GardenLook::Grape;
  if (look == "pepper") return GardenLook::Pepper;
  if (look == "strawberry") return GardenLook::Strawberry;
  // Ends the function without a value, which is sound only because Fail never returns.
  node.Fail(fmt::format("unknown look \"{}\" (grape, pepper or strawberry)", look));
}

} // namespace

void ReadGardens(const JsonReader& file, GameContent& content) {
  file.ExpectObject({"gardens", "trees"});
  ProductionContent& production = content.Production;
  // Shared by both loops, so a tree cannot take the id of a garden or of a crop made from one.
  std::vector<std::string> ids;

  const JsonReader gardens = file.Field("gardens");
  for (size_t i = 0; i < gardens.Entries(); ++i) {
    const JsonReader entry = gardens.At(i);
    entry.ExpectObject({"id", "resource", "resetSeconds", "position", "look", "rows", "columns", "spacing", "produce"});
    GardenDef def;
    const JsonReader id = entry.Field("id");
    def.GardenID = id.Id();
    RequireNewProductionId(id, def.GardenID, ids);
    def.Resource = ReadResourceId(entry.Field("resource"), content);
    def.ResetSeconds = entry.Field("resetSeconds").IntAtLeast(1);
    def.Position = entry.Field("position").Vec3();
    def.Look = ReadLook(entry.Field("look"));
    const int rows = entry.Field("rows").IntInRange(1, MaxCropsPerGarden);
    const JsonReader columnsNode = entry.Field("columns");
    const int columns = columnsNode.IntInRange(1, MaxCropsPerGarden);
    // Each factor may pass alone and the product still be too large: 8 rows of 9 columns make 72.
    // With both capped at 64 the product cannot overflow an int.
    if (rows * columns > MaxCropsPerGarden)
      columnsNode.Fail(fmt::format("rows x columns must be at most {}, got {}", MaxCropsPerGarden, rows * columns));
    const glm::vec2 spacing = entry.Field("spacing").Vec2();
    if (spacing.x <= 0.0f || spacing.y <= 0.0f) entry.Field("spacing").Fail("must be above 0");
    const std::vector<glm::vec3> produce = ReadPoints(entry.Field("produce"));
    // Rows run along x, centred on the garden.
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        GardenCropDef crop;
        // Numbered row by row: with 3 columns, row 1 and column 2 give Crop5. Since the id is the
        // stem of a stored key, changing the column count ties existing keys to other places in
        // the bed.
        crop.CropID = fmt::format("{}Crop{}", def.GardenID, r * columns + c);
        RequireNewProductionId(id, crop.CropID, ids);
        // Centres the bed on the garden: 4 columns spaced 2 apart stand at x -3, -1, 1 and 3, and
        // a single column at 0.
        crop.Offset = {(c - (columns - 1) * 0.5f) * spacing.x, 0.0f, (r - (rows - 1) * 0.5f) * spacing.y};
        crop.Produce = produce;
        def.Crops.push_back(std::move(crop));
      }
    }
    production.Gardens.push_back(std::move(def));
  }

  const JsonReader trees = file.Field("trees");
  for (size_t i = 0; i < trees.Entries(); ++i) {
    const JsonReader entry = trees.At(i);
    entry.ExpectObject({"id", "resource", "resetSeconds", "position", "resourceCount", "fruits", "fruitColor"});
    TreeDef def;
    const JsonReader id = entry.Field("id");
    def.TreeID = id.Id();
    RequireNewProductionId(id, def.TreeID, ids);
    def.Resource = ReadResourceId(entry.Field("resource"), content);
    def.ResetSeconds = entry.Field("resetSeconds").IntAtLeast(1);
    def.Position = entry.Field("position").Vec3();
    const JsonReader count = entry.Field("resourceCount");
    def.ResourceCount = count.IntAtLeast(1);
    def.Fruits = ReadPoints(entry.Field("fruits"));
    // The label and the skip pop-up promise the count; each fruit yields one unit.
    if (static_cast<size_t>(def.ResourceCount) != def.Fruits.size())
      count.Fail(fmt::format("must equal the number of fruits ({}), got {}", def.Fruits.size(), def.ResourceCount));
    const JsonReader colour = entry.Field("fruitColor");
    if (colour.Entries() != 2) colour.Fail("expected [growing colour, ripe colour]");
    def.FruitColorFrom = colour.At(0).Colour();
    def.FruitColorTo = colour.At(1).Colour();
    production.Trees.push_back(std::move(def));
  }
}

} // namespace game
