/*
 * Loads the cutters, harvesters and wagons together with the lists of those owned from the start.
 * The order of reading matters: a harvester's cutter size is checked against the cutters already
 * stored, wagon names against the harvesters, and each owned list against the finished list it
 * indexes. Entries are appended in file order, so their positions are the indices used elsewhere.
 */
#include "game/content/VehicleDefs.h"

#include "game/content/GameContent.h"
#include "game/content/JsonReader.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace game {
namespace {

// Twice the signed area of a closed outline; 0 for one with no inside.
float OutlineArea2(const std::vector<glm::vec2>& outline) {
  // Sums the cross product of each edge's end points. The square (0,0), (1,0), (1,1), (0,1) adds
  // 0, 1, 1 and 0, giving 2 for an area of 1; the same points in reverse order give -2.
  float area = 0.0f;
  for (size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 a = outline[i];
    // The modulo joins the last point back to the first, so the outline need not repeat its
    // starting point.
    const glm::vec2 b = outline[(i + 1) % outline.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area;
}

std::vector<int> ReadOwnedAtStart(const JsonReader& node, size_t listSize) {
  std::vector<int> owned;
  const size_t count = node.Entries();
  for (size_t i = 0; i < count; ++i) {
    const JsonReader at = node.At(i);
    // Indices count from 0, so a list of three accepts 0 to 2.
    const int index = at.IntInRange(0, static_cast<int>(listSize) - 1);
    if (std::find(owned.begin(), owned.end(), index) != owned.end()) at.Fail(fmt::format("duplicate index {}", index));
    owned.push_back(index);
  }
  return owned;
}

} // namespace

void ReadVehicles(const JsonReader& file, GameContent& content) {
  file.ExpectObject({"cutters", "cars", "carsOwnedAtStart", "wagons", "wagonsOwnedAtStart"});
  VehicleContent& vehicles = content.Vehicles;

  const JsonReader cutters = file.Field("cutters");
  for (size_t i = 0; i < cutters.Entries(); ++i) {
    const JsonReader entry = cutters.At(i);
    entry.ExpectObject({"shapeValue", "outline"});
    CutterLevelDef def;
    def.bShapeValue = entry.Field("shapeValue").FloatAtLeast(0.0f);
    // FloatAtLeast sets only the lower bound, so the upper end of the shape weight is checked
    // separately.
    if (def.bShapeValue > 100.0f) entry.Field("shapeValue").Fail("must be at most 100");
    const JsonReader outline = entry.Field("outline");
    for (size_t p = 0; p < outline.Entries(); ++p) def.Outline.push_back(outline.At(p).Vec2());
    if (def.Outline.size() < 3) outline.Fail("needs at least 3 points");
    // The sign depends only on the direction of the points, so fabs accepts either. Three points
    // do not guarantee an inside: (0,0), (1,1), (2,2) lie on one line and sum to 0. The small
    // tolerance also refuses slivers that are nearly flat.
    if (std::fabs(OutlineArea2(def.Outline)) < 1e-6f) outline.Fail("encloses no area");
    vehicles.Cutters.push_back(std::move(def));
  }

  const JsonReader cars = file.Field("cars");
  for (size_t i = 0; i < cars.Entries(); ++i) {
    const JsonReader entry = cars.At(i);
    entry.ExpectObject({"name", "speed", "capacity", "cutterSize", "level", "unlockCost", "unlockAtStart", "color"});
    CarDef def;
    const JsonReader name = entry.Field("name");
    def.CarName = name.Id();
    if (Contains(vehicles.Cars, &CarDef::CarName, def.CarName)) name.Fail(fmt::format("duplicate name \"{}\"", def.CarName));
    def.Speed = entry.Field("speed").FloatAbove(0.0f);
    def.Capacity = entry.Field("capacity").FloatAbove(0.0f);
    // Sizes count from 1, so three cutters allow 1 to 3, and size 2 means Cutters[1]. The cutters
    // must already be read for this bound to hold.
    def.CutterSize = entry.Field("cutterSize").IntInRange(1, static_cast<int>(vehicles.Cutters.size()));
    def.CarLevel = entry.Field("level").IntAtLeast(0);
    def.UnlockCost = entry.Field("unlockCost").FloatAtLeast(0.0f);
    def.UnlockAtStart = entry.Field("unlockAtStart").Bool();
    def.BodyColor = entry.Field("color").Colour();
    vehicles.Cars.push_back(std::move(def));
  }
  // Has to follow the loop, since the number of harvesters sets the highest index allowed.
  vehicles.CarsOwnedAtStart = ReadOwnedAtStart(file.Field("carsOwnedAtStart"), vehicles.Cars.size());

  const JsonReader wagons = file.Field("wagons");
  for (size_t i = 0; i < wagons.Entries(); ++i) {
    const JsonReader entry = wagons.At(i);
    entry.ExpectObject({"name", "capacity", "unlockCost", "color"});
    WagonDef def;
    const JsonReader name = entry.Field("name");
    def.WagonName = name.Id();
    // Names must be unique among the wagons and, by the next check, across both lists.
    if (Contains(vehicles.Wagons, &WagonDef::WagonName, def.WagonName))
      name.Fail(fmt::format("duplicate name \"{}\"", def.WagonName));
    // Bought harvesters and wagons are stored under their names alike.
    if (Contains(vehicles.Cars, &CarDef::CarName, def.WagonName))
      name.Fail(fmt::format("\"{}\" names a harvester too", def.WagonName));
    def.Capacity = entry.Field("capacity").FloatAbove(0.0f);
    def.UnlockCost = entry.Field("unlockCost").FloatAtLeast(0.0f);
    def.BodyColor = entry.Field("color").Colour();
    vehicles.Wagons.push_back(std::move(def));
  }
  vehicles.WagonsOwnedAtStart = ReadOwnedAtStart(file.Field("wagonsOwnedAtStart"), vehicles.Wagons.size());
}

} // namespace game
