/*
 * Turns the machine list into checked MachineDef values, appended to the content in file order.
 * ReadMachines handles the machine's own fields and its links to resources and piles, and passes
 * the nested parts to ReadBelt and ReadMachineLevel. Resources and piles must be in the content
 * beforehand, since ids are looked up there as they are read. A definition is appended only once
 * it is complete, so the duplicate checks compare it with earlier machines and blame the later
 * entry. The first problem throws and ends the reading.
 */
#include "game/content/MachineDef.h"

#include "game/content/GameContent.h"
#include "game/content/JsonReader.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <utility>

namespace game {
namespace {

// Reads one level; last tells it whether a further level follows, which decides the lowest price
// allowed.
MachineLevelDef ReadMachineLevel(const JsonReader& node, const GameContent& content, bool last) {
  node.ExpectObject({"upgradeResource", "upgradeCost", "upgradeText", "convertSpeed", "capacity", "parts", "turning"});
  MachineLevelDef level;
  level.UpgradeResource = ReadResourceId(node.Field("upgradeResource"), content);
  // The last level has no upgrade, so its price is never asked.
  level.UpgradeCost = last ? node.Field("upgradeCost").FloatAtLeast(0.0f) : node.Field("upgradeCost").FloatAtLeast(1.0f);
  // May be empty, unlike the machine's name, which is read with Text.
  level.UpgradeText = node.Field("upgradeText").String();
  // The catch-up counts whole intervals: an interval under a second is not one it can count.
  level.ConvertSpeed = node.Field("convertSpeed").FloatAtLeast(1.0f);
  level.Capacity = node.Field("capacity").IntAtLeast(1);
  level.Parts = ReadBuildingParts(node.Field("parts"));
  const JsonReader turning = node.Field("turning");
  // A level without moving parts still has to write the field, as an empty array.
  for (size_t t = 0; t < turning.EntriesOrNone(); ++t) {
    const JsonReader entry = turning.At(t);
    entry.ExpectObject({"pivot", "axis", "degreesPerSecond", "parts"});
    TurningPartsDef def;
    def.Pivot = entry.Field("pivot").Vec3();
    const JsonReader axis = entry.Field("axis");
    def.Axis = axis.Vec3();
    // Must come before normalize, which would divide by a length of zero and yield NaN. Nearly
    // zero vectors are refused as well: [0, 0.0005, 0] fails, while [0, 2, 0] passes and becomes
    // [0, 1, 0].
    if (glm::length(def.Axis) < 1e-3f) axis.Fail("must not be the zero vector");
    def.Axis = glm::normalize(def.Axis);
    // Zero and negative speeds pass; only the float range is checked.
    def.DegreesPerSecond = entry.Field("degreesPerSecond").Float();
    def.Parts = ReadBuildingParts(entry.Field("parts"));
    level.Turning.push_back(std::move(def));
  }
  return level;
}

std::vector<glm::vec2> ReadBelt(const JsonReader& node) {
  // An empty array is already refused by Entries with its own message, so this catches a single
  // point, which has no leg to lay a belt along.
  if (node.Entries() < 2) node.Fail("a belt needs at least 2 points");
  std::vector<glm::vec2> points;
  for (size_t p = 0; p < node.Entries(); ++p) {
    const JsonReader point = node.At(p);
    points.push_back(point.Vec2());
    // Only neighbouring points are compared, so a belt may come back near an earlier point. After
    // [0, 0], the point [0.2, 0] is refused and [0.25, 0] is accepted.
    if (p > 0 && glm::distance(points[p - 1], points[p]) < 0.25f) point.Fail("is less than 0.25 from the point before it");
  }
  return points;
}

} // namespace

void ReadMachines(const JsonReader& file, GameContent& content) {
  file.ExpectObject({"machines"});
  const JsonReader list = file.Field("machines");
  const std::vector<PileDef>& piles = content.Storage.Piles;
  std::vector<MachineDef>& machines = content.Machines;
  machines.reserve(list.Entries());
  for (size_t i = 0; i < list.Entries(); ++i) {
    const JsonReader entry = list.At(i);
    entry.ExpectObject({"id", "name", "input", "output", "reqInputAmount", "outputPile", "position", "footprint", "inputSpot",
                        "inputVolume", "belts", "levels"});
    MachineDef def;
    const JsonReader id = entry.Field("id");
    def.MachineID = id.Id();
    if (Contains(machines, &MachineDef::MachineID, def.MachineID)) id.Fail(fmt::format("duplicate id \"{}\"", def.MachineID));
    def.MachineName = entry.Field("name").Text();
    def.InputResource = ReadResourceId(entry.Field("input"), content);
    const JsonReader output = entry.Field("output");
    def.OutputResource = ReadResourceId(output, content);
    if (def.OutputResource == def.InputResource) output.Fail("must differ from the input");
    def.ReqInputAmount = entry.Field("reqInputAmount").FloatAtLeast(1.0f);
    const JsonReader pileNode = entry.Field("outputPile");
    def.OutputPile = pileNode.Text();
    // Finds the pile itself rather than just testing for it, because its resource is needed next.
    // The end check has to stay ahead of that access.
    const auto pile = std::find_if(piles.begin(), piles.end(), [&](const PileDef& p) { return p.ID == def.OutputPile; });
    if (pile == piles.end()) pileNode.Fail(fmt::format("unknown pile \"{}\"", def.OutputPile));
    if (pile->Resource != def.OutputResource)
      pileNode.Fail(fmt::format("pile \"{}\" holds {}, not {}", def.OutputPile, pile->Resource, def.OutputResource));
    // Each machine sets its pile's limit to its level's capacity: two would fight over it.
    if (Contains(machines, &MachineDef::OutputPile, def.OutputPile))
      pileNode.Fail(fmt::format("pile \"{}\" already takes another machine's output", def.OutputPile));
    def.Position = entry.Field("position").Vec3();
    const JsonReader footprint = entry.Field("footprint");
    def.Footprint = footprint.Vec2();
    // The second component is the extent along z, though the vector calls it y; the same holds for
    // the input volume below.
    if (def.Footprint.x <= 0.0f || def.Footprint.y <= 0.0f) footprint.Fail("must be above 0 on both sides");
    def.InputSpot = entry.Field("inputSpot").Vec3();
    const JsonReader inputVolume = entry.Field("inputVolume");
    def.InputVolume = inputVolume.Vec2();
    if (def.InputVolume.x <= 0.0f || def.InputVolume.y <= 0.0f) inputVolume.Fail("must be above 0 on both sides");
    const JsonReader belts = entry.Field("belts");
    for (size_t b = 0; b < belts.Entries(); ++b) def.Belts.push_back(ReadBelt(belts.At(b)));
    const JsonReader levels = entry.Field("levels");
    const size_t levelCount = levels.Entries();
    // With three levels, the first two must cost at least 1 and the third may cost 0. A machine
    // with a single level is on its last one from the start.
    for (size_t l = 0; l < levelCount; ++l)
      def.MachineLevels.push_back(ReadMachineLevel(levels.At(l), content, l + 1 == levelCount));
    machines.push_back(std::move(def));
  }
}

} // namespace game
