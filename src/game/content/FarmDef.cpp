/*
 * Builds content.Farms from farms.json, one complete farm at a time. Each entry is read into a
 * local definition, checked against the farms already stored and the resources read earlier, and
 * appended only once its fields and upgrade costs agree in number.
 */
#include "game/content/FarmDef.h"

#include "game/content/GameContent.h"
#include "game/content/JsonReader.h"

#include <spdlog/fmt/fmt.h>

#include <utility>

namespace game {
namespace {

// A field's two detail layers are written as files of 4 bytes a cell: 4096² is already 64 MB each.
constexpr int MaxDetailResolution = 4096;

} // namespace

void ReadFarms(const JsonReader& file, GameContent& content) {
  file.ExpectObject({"farms"});
  const JsonReader list = file.Field("farms");
  const size_t count = list.Entries();
  // Refers to the content's own list, so the duplicate checks below see the farms added in earlier
  // rounds.
  std::vector<FarmDef>& farms = content.Farms;
  farms.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const JsonReader entry = list.At(i);
    entry.ExpectObject({"id", "index", "crop", "cropColor", "cropDetailValue", "cropResetMin", "reqCarLevel",
                        "spawnPos", "panelPos", "upgradeCosts", "fields"});
    FarmDef def;
    const JsonReader id = entry.Field("id");
    def.FarmID = id.Id();
    if (Contains(farms, &FarmDef::FarmID, def.FarmID)) id.Fail(fmt::format("duplicate id \"{}\"", def.FarmID));
    const JsonReader index = entry.Field("index");
    // Only uniqueness is required, not order or an unbroken run: indices 0, 5, 2 are accepted.
    def.FarmIndex = index.IntAtLeast(0);
    // The index is the suffix of the farm's stored level, so two farms would share one level.
    if (Contains(farms, &FarmDef::FarmIndex, def.FarmIndex))
      index.Fail(fmt::format("duplicate index {}", def.FarmIndex));
    def.CropResource = ReadResourceId(entry.Field("crop"), content);
    def.CropColor = entry.Field("cropColor").Colour();
    def.CropDetailValue = entry.Field("cropDetailValue").IntAtLeast(1);
    def.CropResetMin = entry.Field("cropResetMin").FloatAtLeast(0.0f);
    def.ReqCarLevel = entry.Field("reqCarLevel").IntAtLeast(0);
    def.SpawnPos = entry.Field("spawnPos").Vec3();
    def.PanelPos = entry.Field("panelPos").Vec3();
    // Kept as a reader until the fields are known, because the two lengths can only be compared
    // then. Three fields need three costs, so the last level has an entry too.
    const JsonReader upgradeCosts = entry.Field("upgradeCosts");
    def.UpgradeCosts = upgradeCosts.FloatList(0.0f);

    const JsonReader fields = entry.Field("fields");
    const size_t fieldCount = fields.Entries();
    def.Fields.reserve(fieldCount);
    for (size_t f = 0; f < fieldCount; ++f) {
      const JsonReader field = fields.At(f);
      field.ExpectObject({"width", "detailResolution"});
      FieldDef fieldDef;
      fieldDef.Width = field.Field("width").FloatAbove(0.0f);
      // The limit applies to one side of the square field, so the number of cells grows with its
      // square: doubling the resolution makes four times as many.
      fieldDef.detailResolution = field.Field("detailResolution").IntInRange(1, MaxDetailResolution);
      def.Fields.push_back(fieldDef);
    }
    // The farm's pad prices leaving each level by its index.
    if (def.UpgradeCosts.size() != def.Fields.size())
      upgradeCosts.Fail(
          fmt::format("must have the length of fields ({}), got {}", def.Fields.size(), def.UpgradeCosts.size()));
    // Moving empties the local definition's lists, so this has to stay after the last check that
    // reads them.
    farms.push_back(std::move(def));
  }
}

} // namespace game
