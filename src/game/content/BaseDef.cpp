/*
 * Turns the parsed base.json into content.Base, checking values as they are read so that a bad
 * layout is refused before anything is built from it. ReadBase takes the ground first, because the
 * farmer's start is checked against its size, then the farmer, the paths and the buildings. Paths,
 * building parts and colliders each go through a small reader of their own, which returns a
 * finished definition to be stored.
 */
#include "game/content/BaseDef.h"

#include "game/content/GameContent.h"
#include "game/content/JsonReader.h"

#include <spdlog/fmt/fmt.h>

#include <cmath>
#include <iterator>
#include <utility>

namespace game {
namespace {

BuildingPartDef ReadBuildingPart(const JsonReader& node) {
  node.ExpectObject({"shape", "size", "offset", "color"});
  BuildingPartDef part;
  const JsonReader shape = node.Field("shape");
  part.Shape = shape.String();
  static constexpr std::string_view shapes[] = {"box", "cylinder", "sphere", "capsule", "plane", "cone"};
  if (std::find(std::begin(shapes), std::end(shapes), part.Shape) == std::end(shapes))
    shape.Fail(fmt::format("unknown shape \"{}\" (box, cylinder, sphere, capsule, plane or cone)", part.Shape));
  const JsonReader size = node.Field("size");
  part.Size = size.Vec3();
  // Zero passes, so a part may be flat along an axis: a size of {2, 0, 3} is accepted, {2, -1, 3}
  // is refused.
  if (part.Size.x < 0.0f || part.Size.y < 0.0f || part.Size.z < 0.0f) size.Fail("must not be negative");
  part.Offset = node.Field("offset").Vec3();
  part.Color = node.Field("color").Colour();
  return part;
}

FootprintDef ReadFootprint(const JsonReader& node) {
  node.ExpectObject({"box", "circle", "offset"});
  FootprintDef footprint;
  // Equal answers mean that both shapes are given or neither is, so one test covers the two
  // mistakes. After it exactly one key is present, and the else branch can read the circle without
  // asking again.
  if (node.Has("box") == node.Has("circle")) node.Fail("expected one of \"box\": [width, depth] or \"circle\": radius");
  if (node.Has("box")) {
    const JsonReader box = node.Field("box");
    footprint.Size = box.Vec2();
    if (footprint.Size.x <= 0.0f || footprint.Size.y <= 0.0f) box.Fail("must be above 0");
  } else {
    footprint.Circle = true;
    footprint.Radius = node.Field("circle").FloatAbove(0.0f);
  }
  if (node.Has("offset")) footprint.Offset = node.Field("offset").Vec2();
  return footprint;
}

PathDef ReadPath(const JsonReader& node) {
  node.ExpectObject({"from", "to", "width", "color"});
  PathDef path;
  path.From = node.Field("from").Vec2();
  const JsonReader to = node.Field("to");
  path.To = to.Vec2();
  // Equal ends would leave the strip without a length or a direction. The comparison is exact, so
  // ends that are merely very close still pass.
  if (path.From == path.To) to.Fail("must differ from \"from\"");
  path.Width = node.Field("width").FloatAbove(0.0f);
  path.Color = node.Field("color").Colour();
  return path;
}

} // namespace

std::vector<BuildingPartDef> ReadBuildingParts(const JsonReader& node) {
  std::vector<BuildingPartDef> parts;
  for (size_t p = 0; p < node.Entries(); ++p) parts.push_back(ReadBuildingPart(node.At(p)));
  return parts;
}

void ReadBase(const JsonReader& file, GameContent& content) {
  file.ExpectObject({"groundSize", "groundColor", "farmer", "paths", "buildings"});
  BaseDef& base = content.Base;
  const JsonReader ground = file.Field("groundSize");
  if (ground.Entries() != 2) ground.Fail("expected [width, depth]");
  base.GroundSize = {ground.At(0).FloatAbove(0.0f), ground.At(1).FloatAbove(0.0f)};
  base.GroundColor = file.Field("groundColor").Colour();

  const JsonReader farmer = file.Field("farmer");
  farmer.ExpectObject({"start", "speed"});
  const JsonReader start = farmer.Field("start");
  base.FarmerStart = start.Vec3();
  // The ground is centred on the origin, and GroundSize.y holds its depth along z. On a ground of
  // 60 by 60, x and z must both lie strictly between -30 and 30, so a start at exactly 30 is
  // refused. The height is not checked.
  if (std::abs(base.FarmerStart.x) >= base.GroundSize.x / 2 || std::abs(base.FarmerStart.z) >= base.GroundSize.y / 2)
    start.Fail("must stand on the ground");
  base.FarmerSpeed = farmer.Field("speed").FloatAbove(0.0f);

  const JsonReader paths = file.Field("paths");
  for (size_t i = 0; i < paths.Entries(); ++i) base.Paths.push_back(ReadPath(paths.At(i)));

  const JsonReader list = file.Field("buildings");
  for (size_t i = 0; i < list.Entries(); ++i) {
    const JsonReader entry = list.At(i);
    entry.ExpectObject({"id", "position", "rotationY", "parts", "collider"});
    BuildingDef def;
    const JsonReader id = entry.Field("id");
    def.ID = id.Id();
    // The new building is not in the list yet, so a match is always an earlier entry.
    if (Contains(base.Buildings, &BuildingDef::ID, def.ID)) id.Fail(fmt::format("duplicate id \"{}\"", def.ID));
    def.Position = entry.Field("position").Vec3();
    def.RotationY = entry.Field("rotationY").Float();
    def.Parts = ReadBuildingParts(entry.Field("parts"));
    if (entry.Has("collider")) def.Collider = ReadFootprint(entry.Field("collider"));
    base.Buildings.push_back(std::move(def));
  }
}

} // namespace game
