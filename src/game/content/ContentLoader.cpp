/*
 * Turns a folder of JSON files into one checked GameContent, or into a single message naming the
 * file and the field at fault. LoadContent runs the readers in dependency order: resources first,
 * piles before machines, and pads after farms, machines and gardens, because later readers look up
 * ids the earlier ones produced. The readers walk the JSON through Node, whose accessors check
 * type and range and throw ContentError at the first problem. LoadContent catches that, logs it
 * and returns nothing, so no half-filled content gets out. BuildIconAtlas is a separate step that
 * works on icons already loaded.
 */
#include "game/content/ContentLoader.h"

#include "engine/log/Log.h"

#include <nlohmann/json.hpp>
#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <set>
#include <sstream>
#include <string_view>
#include <system_error>
#include <utility>

namespace game {
namespace {

using Json = nlohmann::json;

// These names serve twice: as the path below the content folder and as the start of each message.
// Node keeps a view of them without copying, so they must stay constants that live as long as the
// program.
constexpr std::string_view ResourcesFile = "resources.json";
constexpr std::string_view LevelsFile = "levels.json";
constexpr std::string_view StatsFile = "stats.json";
constexpr std::string_view FarmsFile = "farms.json";
constexpr std::string_view GameFile = "game.json";
constexpr std::string_view BaseFile = "base.json";
constexpr std::string_view VehiclesFile = "vehicles.json";
constexpr std::string_view PilesFile = "piles.json";
constexpr std::string_view MachinesFile = "machines.json";
constexpr std::string_view GardensFile = "gardens.json";
constexpr std::string_view PadsFile = "pads.json";

// A pile's slots are one layer of units; more than this is a typo, not a layout.
constexpr int MaxPileSlotsPerSide = 40;
constexpr std::string_view IconsFile = "icons.json";

// A field's two detail layers are written as files of 4 bytes a cell: 4096² is already 64 MB each.
constexpr int MaxDetailResolution = 4096;

// Thrown by the readers below and caught by LoadContent alone: the first problem ends the load.
struct ContentError {
  // The finished text with file and path already in it, such as "farms.json: farms[1].index:
  // duplicate index 0".
  std::string Message;
};

// An empty path means the problem concerns the file as a whole, so that part of the message is
// left out. Being noreturn, it lets callers use a value straight after a failed check without a
// return of their own.
[[noreturn]] void Raise(std::string_view file, std::string_view path, std::string_view what) {
  if (path.empty()) throw ContentError{fmt::format("{}: {}", file, what)};
  throw ContentError{fmt::format("{}: {}: {}", file, path, what)};
}

// A value inside one content file with the path that leads to it, so every message names both.
class Node {
public:
  // Stores the address of the value and a view of the file name. The parsed document must
  // therefore outlive each Node made from it, including the child nodes that Field and At hand
  // out.
  Node(std::string_view file, const Json& value, std::string path)
      : _file(file), _value(&value), _path(std::move(path)) {}

  [[noreturn]] void Fail(std::string_view what) const { Raise(_file, _path, what); }

  // An object holding no field outside the given ones; unknown fields are usually misspelt ones.
  void ExpectObject(std::initializer_list<std::string_view> fields) const {
    // The type is tested first because an iterator has a key only when it walks an object.
    if (!_value->is_object()) FailType("an object");
    // Looks for extra fields only; an absent one is found later by Field. An optional field must
    // therefore be listed here as well, as "showQuests", "collider" and a footprint's "offset"
    // are, or using it would be refused.
    for (auto it = _value->begin(); it != _value->end(); ++it)
      if (std::find(fields.begin(), fields.end(), it.key()) == fields.end())
        Raise(_file, ChildPath(it.key()), "unknown field");
  }

  // False for a value that is not an object, rather than an error. Readers ask this for optional
  // fields after ExpectObject has settled the type.
  bool Has(std::string_view key) const { return _value->is_object() && _value->contains(key); }

  Node Field(std::string_view key) const {
    // On a value that is not an object the search finds nothing, so it is reported as a missing
    // field. ReadPads relies on this when it asks for "kind" before it has called ExpectObject.
    const auto it = _value->find(std::string(key));
    if (it == _value->end()) Raise(_file, ChildPath(key), "missing required field");
    return Node(_file, *it, ChildPath(key));
  }

  // The length of a non-empty array.
  size_t Entries() const {
    // Several loops call this in their condition. The first call does the checking before any
    // element is read, and the later calls merely repeat a cheap test.
    if (!_value->is_array()) FailType("an array");
    if (_value->empty()) Fail("must not be empty");
    return _value->size();
  }

  // The length of an array that may be empty.
  size_t EntriesOrNone() const {
    // For lists where nothing is a valid answer, such as the turning parts of a machine level. The
    // field itself must still be present if it was reached through Field.
    if (!_value->is_array()) FailType("an array");
    return _value->size();
  }

  // Checks neither the type nor the bound: the caller must have tested the array and its size
  // first. Element 0 of "farms" gets the path "farms[0]", and its id then "farms[0].id".
  Node At(size_t index) const { return Node(_file, (*_value)[index], fmt::format("{}[{}]", _path, index)); }

  // The field names of a non-empty object, in the order the reader keeps them (sorted).
  std::vector<std::string> Keys() const {
    if (!_value->is_object()) FailType("an object");
    if (_value->empty()) Fail("must not be empty");
    std::vector<std::string> keys;
    for (auto it = _value->begin(); it != _value->end(); ++it) keys.push_back(it.key());
    return keys;
  }

  // An empty string passes here, which suits a description or an upgrade text that may be blank.
  // Text is the stricter form for names and references.
  std::string String() const {
    if (!_value->is_string()) FailType("a string");
    return _value->get<std::string>();
  }

  std::string Text() const {
    std::string text = String();
    if (text.empty()) Fail("must not be empty");
    return text;
  }

  // Ids become stored keys and folder names, so they stay plain.
  std::string Id() const {
    std::string id = Text();
    if (!IsPlain(id)) Fail(fmt::format("may hold only letters, digits and _, got \"{}\"", id));
    return id;
  }

  // Static because ReadIcons also needs it for field names, which are keys and have no Node of
  // their own.
  static bool IsPlain(std::string_view id) {
    // The cast matters for bytes above 127: where char is signed they are negative, and isalnum is
    // undefined for such values.
    const auto plain = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; };
    return !id.empty() && std::all_of(id.begin(), id.end(), plain);
  }

  bool Bool() const {
    if (!_value->is_boolean()) FailType("true or false");
    return _value->get<bool>();
  }

  int Int() const {
    // A number with a fraction part is refused even when it is whole: 2.0 gives "expected a whole
    // number, got 2.0". Values that are no number at all go to FailType, which names their type
    // instead.
    if (!_value->is_number_integer()) {
      if (_value->is_number()) Fail(fmt::format("expected a whole number, got {}", _value->dump()));
      FailType("a whole number");
    }
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each is
    // compared in its own type. Read as signed, 18446744073709551615 would turn into -1 and slip
    // through the range test.
    const bool inRange = _value->is_number_unsigned()
                             ? _value->get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<int>::max()}
                             : _value->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                   _value->get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!inRange) Fail(fmt::format("{} is out of range", _value->dump()));
    return static_cast<int>(_value->get<std::int64_t>());
  }

  float Float() const {
    if (!_value->is_number()) FailType("a number");
    const double value = _value->get<double>();
    // A double can hold what a float cannot: 1e39 is finite here but above the largest float,
    // about 3.4e38. It must be refused before the cast below, which is undefined for values out of
    // range.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
      Fail(fmt::format("{} is out of range", _value->dump()));
    return static_cast<float>(value);
  }

  // The bound itself is allowed. Type and int range are settled by Int first, so a comparison
  // never sees a wrapped value.
  int IntAtLeast(int min) const {
    const int value = Int();
    if (value < min) FailBelow(value, min);
    return value;
  }

  // Both ends are allowed. For the range 1 to 40, 0 gives "must be at least 1, got 0" and 41 gives
  // "must be at most 40, got 41".
  int IntInRange(int min, int max) const {
    const int value = IntAtLeast(min);
    if (value > max) Fail(fmt::format("must be at most {}, got {}", max, value));
    return value;
  }

  float FloatAtLeast(float min) const {
    const float value = Float();
    if (value < min) FailBelow(value, min);
    return value;
  }

  // The bound itself is refused, unlike in FloatAtLeast: FloatAbove(0) rejects 0. It serves
  // widths, speeds and spacings, where zero would leave nothing to draw, move or separate.
  float FloatAbove(float min) const {
    const float value = Float();
    if (value <= min) Fail(fmt::format("must be above {}, got {}", min, value));
    return value;
  }

  // The list must hold at least one number. Each element is read through its own Node, so a bad
  // one is named by position, such as "levelXPReqlist[3]".
  std::vector<int> IntList(int min) const {
    const size_t count = Entries();
    std::vector<int> values;
    values.reserve(count);
    for (size_t i = 0; i < count; ++i) values.push_back(At(i).IntAtLeast(min));
    return values;
  }

  // Same rules as IntList: not empty, and the minimum itself is allowed for each element.
  std::vector<float> FloatList(float min) const {
    const size_t count = Entries();
    std::vector<float> values;
    values.reserve(count);
    for (size_t i = 0; i < count; ++i) values.push_back(At(i).FloatAtLeast(min));
    return values;
  }

  // "#RRGGBB" to an opaque colour with channels in 0..1.
  glm::vec4 Colour() const {
    const std::string text = String();
    const auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    // The order of the tests matters: the length is known to be 7 before the first character is
    // read and before the search starts one past the beginning.
    if (text.size() != 7 || text[0] != '#' || !std::all_of(text.begin() + 1, text.end(), hex))
      Fail(fmt::format("expected a colour \"#RRGGBB\", got \"{}\"", text));
    // Takes two hex digits starting at the given position. "#FF8000" gives 255/255 = 1, 128/255 =
    // about 0.5 and 0. The digits were checked above, so stoi has nothing to throw about.
    const auto channel = [&text](size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0f; };
    return {channel(1), channel(3), channel(5), 1.0f};
  }

  glm::vec2 Vec2() const {
    // Tests the array type directly instead of calling Entries, so that an empty array is answered
    // with "expected 2 numbers, got 0".
    if (!_value->is_array()) FailType("an array of 2 numbers");
    if (_value->size() != 2) Fail(fmt::format("expected 2 numbers, got {}", _value->size()));
    return {At(0).Float(), At(1).Float()};
  }

  glm::vec3 Vec3() const {
    // Follows Vec2: exactly 3 numbers, each checked on its own, so a bad one is named as element
    // 0, 1 or 2.
    if (!_value->is_array()) FailType("an array of 3 numbers");
    if (_value->size() != 3) Fail(fmt::format("expected 3 numbers, got {}", _value->size()));
    return {At(0).Float(), At(1).Float(), At(2).Float()};
  }

private:
  // The root has an empty path, so its fields start without a leading dot: "farms", not ".farms".
  std::string ChildPath(std::string_view key) const {
    return _path.empty() ? std::string(key) : fmt::format("{}.{}", _path, key);
  }

  [[noreturn]] void FailType(std::string_view expected) const {
    Fail(fmt::format("expected {}, got {}", expected, _value->type_name()));
  }

  // Both arguments must have the same type, int with int or float with float. A minimum of 0 gets
  // its own wording: -2 gives "must not be negative, got -2", while 0 against a minimum of 1 gives
  // "must be at least 1, got 0".
  template <typename T>
  [[noreturn]] void FailBelow(T value, T min) const {
    if (min == T{0}) Fail(fmt::format("must not be negative, got {}", value));
    Fail(fmt::format("must be at least {}, got {}", min, value));
  }

  std::string_view _file;
  // Not owned: it points into the document held by the reader's caller. Copying a Node copies the
  // pointer, not the value behind it.
  const Json* _value;
  std::string _path;
};

// Reads the whole file into memory and parses it. A file that is absent, cannot be opened or does
// not parse ends in a ContentError, so callers need no check of the result.
Json ReadJsonFile(const std::filesystem::path& dir, std::string_view fileName) {
  const std::filesystem::path path = dir / fileName;
  // Selects the overloads that do not throw. A file system error then makes the test false and is
  // reported as an ordinary content problem; a thrown filesystem_error would pass both handlers in
  // LoadContent.
  std::error_code ignored;
  if (!std::filesystem::exists(path, ignored)) Raise(fileName, "", fmt::format("file not found: {}", path.string()));
  // On some platforms a folder can be opened as a stream and fails only when read, so it is ruled
  // out by name here.
  if (!std::filesystem::is_regular_file(path, ignored))
    Raise(fileName, "", fmt::format("not a regular file: {}", path.string()));
  std::ifstream in(path, std::ios::binary);
  if (!in) Raise(fileName, "", fmt::format("cannot open {}", path.string()));
  std::ostringstream text;
  // An empty file leaves an empty text, which the parser then refuses as not valid JSON.
  text << in.rdbuf();
  if (in.bad()) Raise(fileName, "", fmt::format("cannot read {}", path.string()));
  // The reader would keep the last of two equal field names silently: the first would be lost.
  std::vector<std::set<std::string>> objects;
  // The parser calls this at each step. The vector is a stack with one set of names per open
  // object, so equal names clash only within the same object: in {"a": {"id": 1}, "b": {"id": 2}}
  // the two ids go into different sets. When an inner object ends, its parent's set is on top
  // again.
  const auto once = [&](int, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) objects.emplace_back();
    else if (event == Json::parse_event_t::object_end) objects.pop_back();
    else if (event == Json::parse_event_t::key && !objects.back().insert(parsed.get<std::string>()).second)
      Raise(fileName, "", fmt::format("duplicate field \"{}\"", parsed.get<std::string>()));
    // True keeps the value just parsed; false would drop it from the result.
    return true;
  };
  // The handler below takes syntax errors only. A ContentError raised by the callback for a
  // duplicate field passes through it unchanged on its way to LoadContent.
  try {
    return Json::parse(text.str(), once);
  } catch (const Json::parse_error& e) {
    Raise(fileName, "", fmt::format("not valid JSON: {}", e.what()));
  }
}

// The member pointer chooses which field to compare, so one linear search serves ids, names,
// indexes, stats and pile references. Key is deduced from both arguments, so the key must have
// exactly the member's type: a string literal would not compile against a std::string member.
template <typename Def, typename Key>
bool Contains(const std::vector<Def>& defs, Key Def::*member, const Key& key) {
  return std::any_of(defs.begin(), defs.end(), [&](const Def& def) { return def.*member == key; });
}

// Runs first, because farms, piles, machines, gardens, pads and icons check their resource ids
// against this result.
std::vector<ResourceDef> ReadResources(const Json& json) {
  const Node root(ResourcesFile, json, "");
  root.ExpectObject({"resources"});
  const Node list = root.Field("resources");
  const size_t count = list.Entries();
  std::vector<ResourceDef> resources;
  resources.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const Node entry = list.At(i);
    entry.ExpectObject({"id", "name", "description", "baseSellPrice", "iconColor"});
    ResourceDef def;
    const Node id = entry.Field("id");
    def.ID = id.Id();
    // Compared with the entries read so far, before this one joins them. The first use of an id
    // stands and the message points at the second.
    if (Contains(resources, &ResourceDef::ID, def.ID)) id.Fail(fmt::format("duplicate id \"{}\"", def.ID));
    def.Name = entry.Field("name").Text();
    def.Description = entry.Field("description").String();
    // A price of 0 is allowed.
    def.BaseSellPrice = entry.Field("baseSellPrice").FloatAtLeast(0.0f);
    def.IconColor = entry.Field("iconColor").Colour();
    resources.push_back(std::move(def));
  }
  // The wallet names the currencies by id, and the quests count the field crops by id.
  for (const std::string required : {"Coin", "Gem", "Wheat", "Lavender", "SunFlower"})
    if (!Contains(resources, &ResourceDef::ID, required)) list.Fail(fmt::format("missing resource \"{}\"", required));
  return resources;
}

// Produces two lists that run side by side: entry i of the rewards belongs to entry i of the
// requirements, which is why their lengths are compared at the end.
ExperienceTable ReadLevels(const Json& json) {
  const Node root(LevelsFile, json, "");
  root.ExpectObject({"levelXPReqlist", "levelMoneyRewards"});
  ExperienceTable table;
  // Each level needs at least 1 point; a requirement of 0 is refused, while a reward of 0 below is
  // fine.
  table.LevelXPReqlist = root.Field("levelXPReqlist").IntList(1);
  const Node rewards = root.Field("levelMoneyRewards");
  table.LevelMoneyRewards = rewards.IntList(0);
  // The level-up panel pays a reward for every level the player can leave.
  if (table.LevelMoneyRewards.size() != table.LevelXPReqlist.size())
    rewards.Fail(fmt::format("must have the length of levelXPReqlist ({}), got {}", table.LevelXPReqlist.size(),
                             table.LevelMoneyRewards.size()));
  return table;
}

// A stat of the given family ("Skin_" or "Incremental_") that the list does not hold yet.
template <typename Def>
StatEnum ReadStat(const Node& node, std::string_view family, const std::vector<Def>& earlier) {
  // Three questions in turn: is the name a stat at all, does it belong to this list's family, and
  // has the list used it already. Each has its own message, because a known stat in the wrong list
  // would otherwise look like a spelling mistake.
  const std::string name = node.Text();
  const std::optional<StatEnum> stat = ParseStatEnum(name);
  if (!stat) node.Fail(fmt::format("unknown stat \"{}\"", name));
  if (!name.starts_with(family)) node.Fail(fmt::format("\"{}\" is not one of the {} stats", name, family));
  if (Contains(earlier, &Def::StatEnum, *stat)) node.Fail(fmt::format("duplicate stat \"{}\"", name));
  return *stat;
}

// Every caller asks for its stat by member, so each member of the family must be listed.
template <typename Def>
void RequireWholeFamily(const Node& list, std::string_view family, const std::vector<Def>& defs) {
  // The position of a name is cast straight to its enum value, so StatEnumNames must stay in the
  // order of the enum. Out of step, this would look for one stat and name another in the message.
  for (size_t i = 0; i < StatEnumNames.size(); ++i)
    if (StatEnumNames[i].starts_with(family) && !Contains(defs, &Def::StatEnum, static_cast<StatEnum>(i)))
      list.Fail(fmt::format("missing stat \"{}\"", StatEnumNames[i]));
}

// The upgrades page fills {0} (and {1}) in itself; any other brace would break that formatting.
std::string ReadFormat(const Node& node, char lastPlaceholder) {
  // Neither placeholder has to appear; the check only refuses braces that are something else. The
  // last argument sets how far the digit may go: '0' allows {0}, '1' allows {0} and {1}.
  std::string text = node.Text();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{' && text[i] != '}') continue;
    // The length test keeps a text that ends in "{0" from being read past its end. The closing
    // brace must come exactly two characters on, so "{10}" fails, and so does a doubled "{{",
    // whose second character is no allowed digit.
    const bool placeholder = text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '0' &&
                             text[i + 1] <= lastPlaceholder;
    if (!placeholder)
      node.Fail(lastPlaceholder == '0' ? fmt::format("only {{0}} may stand in braces, got \"{}\"", text)
                                       : fmt::format("only {{0}} and {{1}} may stand in braces, got \"{}\"", text));
    // Moves onto the closing brace, and the loop's own step then passes it. Without this the brace
    // would be examined alone and refused, so even "+{0}" would fail.
    i += 2;
  }
  return text;
}

// Fills two lists of the content in place, so it takes the content instead of returning a value.
// It touches only Stats and Incrementals and expects both to be empty.
void ReadStats(const Json& json, GameContent& content) {
  const Node root(StatsFile, json, "");
  root.ExpectObject({"stats", "incrementals"});

  const Node stats = root.Field("stats");
  const size_t statCount = stats.Entries();
  for (size_t i = 0; i < statCount; ++i) {
    const Node entry = stats.At(i);
    entry.ExpectObject({"stat", "name"});
    StatDef def;
    // Passes the list as filled so far, which is how a repeated stat is noticed.
    def.StatEnum = ReadStat(entry.Field("stat"), "Skin_", content.Stats);
    def.StatName = entry.Field("name").Text();
    content.Stats.push_back(std::move(def));
  }
  // Has to wait until the list is complete, since it asks which stats of the family never came.
  RequireWholeFamily(stats, "Skin_", content.Stats);

  const Node incrementals = root.Field("incrementals");
  const size_t incrementalCount = incrementals.Entries();
  for (size_t i = 0; i < incrementalCount; ++i) {
    const Node entry = incrementals.At(i);
    entry.ExpectObject(
        {"stat", "name", "eventName", "description", "maxDescription", "iconColor", "values", "costs"});
    IncrementalDef def;
    def.StatEnum = ReadStat(entry.Field("stat"), "Incremental_", content.Incrementals);
    def.IncrementalName = entry.Field("name").Text();
    def.IncrementalEventName = entry.Field("eventName").Text();
    def.IncrementalDescription = ReadFormat(entry.Field("description"), '1');
    def.IncrementalMaxDescription = ReadFormat(entry.Field("maxDescription"), '0');
    def.IconColor = entry.Field("iconColor").Colour();
    // Values and costs may both be 0 but not negative, and each list needs at least one entry.
    def.StatValues = entry.Field("values").FloatList(0.0f);
    def.StatCosts = entry.Field("costs").FloatList(0.0f);
    content.Incrementals.push_back(std::move(def));
  }
  RequireWholeFamily(incrementals, "Incremental_", content.Incrementals);
}

// Needs the resources already read, for the crop each farm grows. The finished farms are later
// searched by ReadPads for the owners of farm pads.
std::vector<FarmDef> ReadFarms(const Json& json, const std::vector<ResourceDef>& resources) {
  const Node root(FarmsFile, json, "");
  root.ExpectObject({"farms"});
  const Node list = root.Field("farms");
  const size_t count = list.Entries();
  std::vector<FarmDef> farms;
  farms.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const Node entry = list.At(i);
    entry.ExpectObject({"id", "index", "crop", "cropColor", "cropDetailValue", "cropResetMin", "reqCarLevel",
                        "spawnPos", "panelPos", "upgradeCosts", "fields"});
    FarmDef def;
    const Node id = entry.Field("id");
    def.FarmID = id.Id();
    if (Contains(farms, &FarmDef::FarmID, def.FarmID)) id.Fail(fmt::format("duplicate id \"{}\"", def.FarmID));
    const Node index = entry.Field("index");
    def.FarmIndex = index.IntAtLeast(0);
    // The index is the suffix of the farm's stored level, so two farms would share one level.
    if (Contains(farms, &FarmDef::FarmIndex, def.FarmIndex))
      index.Fail(fmt::format("duplicate index {}", def.FarmIndex));
    const Node crop = entry.Field("crop");
    def.CropResource = crop.Text();
    // The crop is stored as an id, not as a pointer to the resource, so it has to be checked here
    // against the resource list.
    if (!Contains(resources, &ResourceDef::ID, def.CropResource))
      crop.Fail(fmt::format("unknown resource \"{}\"", def.CropResource));
    def.CropColor = entry.Field("cropColor").Colour();
    def.CropDetailValue = entry.Field("cropDetailValue").IntAtLeast(1);
    def.CropResetMin = entry.Field("cropResetMin").FloatAtLeast(0.0f);
    def.ReqCarLevel = entry.Field("reqCarLevel").IntAtLeast(0);
    def.SpawnPos = entry.Field("spawnPos").Vec3();
    def.PanelPos = entry.Field("panelPos").Vec3();
    // Kept as a Node because its length can be judged only after the fields are read, and the
    // message should then point at "upgradeCosts". A farm with 3 fields needs exactly 3 costs.
    const Node upgradeCosts = entry.Field("upgradeCosts");
    def.UpgradeCosts = upgradeCosts.FloatList(0.0f);

    const Node fields = entry.Field("fields");
    const size_t fieldCount = fields.Entries();
    def.Fields.reserve(fieldCount);
    for (size_t f = 0; f < fieldCount; ++f) {
      const Node field = fields.At(f);
      field.ExpectObject({"width", "detailResolution"});
      FieldDef fieldDef;
      // A width of 0 is refused: such a field would have no area.
      fieldDef.Width = field.Field("width").FloatAbove(0.0f);
      fieldDef.detailResolution = field.Field("detailResolution").IntInRange(1, MaxDetailResolution);
      def.Fields.push_back(fieldDef);
    }
    // The farm's pad prices leaving each level by its index.
    if (def.UpgradeCosts.size() != def.Fields.size())
      upgradeCosts.Fail(
          fmt::format("must have the length of fields ({}), got {}", def.Fields.size(), def.UpgradeCosts.size()));
    farms.push_back(std::move(def));
  }
  return farms;
}

// A flat object without lists. "showQuests" is the one field that may be left out, in which case
// the default of the settings stands.
GameSettingsDef ReadGameSettings(const Json& json) {
  const Node root(GameFile, json, "");
  root.ExpectObject({"skipCinematic", "tutorialActive", "showQuests"});
  GameSettingsDef settings;
  settings.SkipCinematic = root.Field("skipCinematic").Bool();
  // Optional: quests are on unless a build switches them off.
  if (root.Has("showQuests")) settings.ShowQuests = root.Field("showQuests").Bool();
  // Stays a number, 0 or 1: true and false are refused here, although the two neighbouring
  // settings are booleans.
  settings.TutorialActive = root.Field("tutorialActive").IntInRange(0, 1);
  return settings;
}

// Shared by buildings, pile units and machine parts. All four fields are required in the file,
// although the struct has defaults for them.
BuildingPartDef ReadBuildingPart(const Node& node) {
  node.ExpectObject({"shape", "size", "offset", "color"});
  BuildingPartDef part;
  const Node shape = node.Field("shape");
  // String is enough: an empty name is not in the list of shapes and fails just below with the
  // list of valid ones.
  part.Shape = shape.String();
  static constexpr std::string_view shapes[] = {"box", "cylinder", "sphere", "capsule", "plane", "cone"};
  if (std::find(std::begin(shapes), std::end(shapes), part.Shape) == std::end(shapes))
    shape.Fail(fmt::format("unknown shape \"{}\" (box, cylinder, sphere, capsule, plane or cone)", part.Shape));
  const Node size = node.Field("size");
  part.Size = size.Vec3();
  // Zero is allowed on any side, so a part may be flat. The whole vector is blamed, not the single
  // number.
  if (part.Size.x < 0.0f || part.Size.y < 0.0f || part.Size.z < 0.0f) size.Fail("must not be negative");
  part.Offset = node.Field("offset").Vec3();
  part.Color = node.Field("color").Colour();
  return part;
}

// The file has no flag for the kind of footprint; the presence of "box" or "circle" decides it.
// The struct's values for the other kind keep their defaults.
FootprintDef ReadFootprint(const Node& node) {
  node.ExpectObject({"box", "circle", "offset"});
  FootprintDef footprint;
  // Equal answers mean both fields or neither, so this one comparison refuses both mistakes.
  if (node.Has("box") == node.Has("circle")) node.Fail("expected one of \"box\": [width, depth] or \"circle\": radius");
  if (node.Has("box")) {
    const Node box = node.Field("box");
    footprint.Size = box.Vec2();
    if (footprint.Size.x <= 0.0f || footprint.Size.y <= 0.0f) box.Fail("must be above 0");
  } else {
    footprint.Circle = true;
    footprint.Radius = node.Field("circle").FloatAbove(0.0f);
  }
  // Optional: without it the footprint stays centred on the building.
  if (node.Has("offset")) footprint.Offset = node.Field("offset").Vec2();
  return footprint;
}

PathDef ReadPath(const Node& node) {
  node.ExpectObject({"from", "to", "width", "color"});
  PathDef path;
  path.From = node.Field("from").Vec2();
  const Node to = node.Field("to");
  path.To = to.Vec2();
  // Two equal ends give a strip with no length and no direction to lay it along. The comparison is
  // exact, so ends that are merely close still pass.
  if (path.From == path.To) to.Fail("must differ from \"from\"");
  path.Width = node.Field("width").FloatAbove(0.0f);
  path.Color = node.Field("color").Colour();
  return path;
}

// Reads the ground before the farmer, because the start position is checked against the ground's
// size. The list of paths and the list of buildings must each hold at least one entry.
BaseDef ReadBase(const Json& json) {
  const Node root(BaseFile, json, "");
  root.ExpectObject({"groundSize", "groundColor", "farmer", "paths", "buildings"});
  BaseDef base;
  const Node ground = root.Field("groundSize");
  // Entries has already refused anything that is not a filled array, leaving just the count to
  // test. Vec2 is not used here because reading each side by itself lets the message name
  // "groundSize[1]".
  if (ground.Entries() != 2) ground.Fail("expected [width, depth]");
  base.GroundSize = {ground.At(0).FloatAbove(0.0f), ground.At(1).FloatAbove(0.0f)};
  base.GroundColor = root.Field("groundColor").Colour();

  const Node farmer = root.Field("farmer");
  farmer.ExpectObject({"start", "speed"});
  const Node start = farmer.Field("start");
  base.FarmerStart = start.Vec3();
  // The ground is centred on the origin, and its y is the depth along z. With 60 x 60 both x and z
  // must lie strictly between -30 and 30, so 30 itself is refused. The height is not tested.
  if (std::abs(base.FarmerStart.x) >= base.GroundSize.x / 2 || std::abs(base.FarmerStart.z) >= base.GroundSize.y / 2)
    start.Fail("must stand on the ground");
  base.FarmerSpeed = farmer.Field("speed").FloatAbove(0.0f);

  const Node paths = root.Field("paths");
  for (size_t i = 0; i < paths.Entries(); ++i) base.Paths.push_back(ReadPath(paths.At(i)));

  const Node list = root.Field("buildings");
  for (size_t i = 0; i < list.Entries(); ++i) {
    const Node entry = list.At(i);
    entry.ExpectObject({"id", "position", "rotationY", "parts", "collider"});
    BuildingDef def;
    const Node id = entry.Field("id");
    def.ID = id.Id();
    // Compared with the buildings read before this one, so ids are unique within the base but may
    // repeat an id of another file.
    if (Contains(base.Buildings, &BuildingDef::ID, def.ID)) id.Fail(fmt::format("duplicate id \"{}\"", def.ID));
    def.Position = entry.Field("position").Vec3();
    def.RotationY = entry.Field("rotationY").Float();
    const Node parts = entry.Field("parts");
    if (parts.Entries() == 0) parts.Fail("must not be empty");
    for (size_t p = 0; p < parts.Entries(); ++p) def.Parts.push_back(ReadBuildingPart(parts.At(p)));
    // Optional: a building without one keeps an empty collider and does not block the farmer.
    if (entry.Has("collider")) def.Collider = ReadFootprint(entry.Field("collider"));
    base.Buildings.push_back(std::move(def));
  }
  return base;
}

// Twice the signed area of a closed outline; 0 for one with no inside.
float OutlineArea2(const std::vector<glm::vec2>& outline) {
  // Sums one cross product per edge. The unit square (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 +
  // 0 = 2, twice its area of 1; listed the other way round it gives -2.
  float area = 0.0f;
  for (size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 a = outline[i];
    // The remainder joins the last point back to the first. An empty outline never enters the
    // loop, so there is no division by zero.
    const glm::vec2 b = outline[(i + 1) % outline.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area;
}

// Reads positions in a list of vehicles, counted from 0, and keeps the file's order. The list must
// be complete before the call, because its size sets the upper bound: with 3 cars, 0 to 2 are
// valid. At least one entry is required, so an empty set of owned vehicles is refused.
std::vector<int> ReadOwnedAtStart(const Node& node, size_t listSize) {
  std::vector<int> owned;
  const size_t count = node.Entries();
  for (size_t i = 0; i < count; ++i) {
    const Node at = node.At(i);
    const int index = at.IntInRange(0, static_cast<int>(listSize) - 1);
    if (std::find(owned.begin(), owned.end(), index) != owned.end()) at.Fail(fmt::format("duplicate index {}", index));
    owned.push_back(index);
  }
  return owned;
}

// The order of the sections matters: cars refer to cutters by number, and each owned list refers
// to the vehicles read just before it.
VehicleContent ReadVehicles(const Json& json) {
  const Node root(VehiclesFile, json, "");
  root.ExpectObject({"cutters", "cars", "carsOwnedAtStart", "wagons", "wagonsOwnedAtStart"});
  VehicleContent vehicles;

  const Node cutters = root.Field("cutters");
  for (size_t i = 0; i < cutters.Entries(); ++i) {
    const Node entry = cutters.At(i);
    entry.ExpectObject({"shapeValue", "outline"});
    CutterLevelDef def;
    def.bShapeValue = entry.Field("shapeValue").FloatAtLeast(0.0f);
    // No float reader has both bounds, so the upper one is tested here and the field is fetched
    // again to give the message its path. The allowed range is 0 to 100, ends included.
    if (def.bShapeValue > 100.0f) entry.Field("shapeValue").Fail("must be at most 100");
    const Node outline = entry.Field("outline");
    for (size_t p = 0; p < outline.Entries(); ++p) def.Outline.push_back(outline.At(p).Vec2());
    if (def.Outline.size() < 3) outline.Fail("needs at least 3 points");
    // The sign is ignored, so the points may run either way round. Three points on a line, such as
    // (0,0), (1,1), (2,2), sum to 0 and are refused; the small margin catches outlines that miss 0
    // merely by rounding.
    if (std::fabs(OutlineArea2(def.Outline)) < 1e-6f) outline.Fail("encloses no area");
    vehicles.Cutters.push_back(std::move(def));
  }

  const Node cars = root.Field("cars");
  for (size_t i = 0; i < cars.Entries(); ++i) {
    const Node entry = cars.At(i);
    entry.ExpectObject({"name", "speed", "capacity", "cutterSize", "level", "unlockCost", "unlockAtStart", "color"});
    CarDef def;
    const Node name = entry.Field("name");
    // Goes through Id, so despite the field being called a name it cannot hold spaces or
    // punctuation.
    def.CarName = name.Id();
    if (Contains(vehicles.Cars, &CarDef::CarName, def.CarName)) name.Fail(fmt::format("duplicate name \"{}\"", def.CarName));
    def.Speed = entry.Field("speed").FloatAbove(0.0f);
    def.Capacity = entry.Field("capacity").FloatAbove(0.0f);
    // Counts from 1, unlike the owned lists: with 4 cutters the values 1 to 4 are valid, and 0 is
    // refused.
    def.CutterSize = entry.Field("cutterSize").IntInRange(1, static_cast<int>(vehicles.Cutters.size()));
    def.CarLevel = entry.Field("level").IntAtLeast(0);
    def.UnlockCost = entry.Field("unlockCost").FloatAtLeast(0.0f);
    def.UnlockAtStart = entry.Field("unlockAtStart").Bool();
    def.BodyColor = entry.Field("color").Colour();
    vehicles.Cars.push_back(std::move(def));
  }
  // Placed after the loop because the bound is the final number of cars.
  vehicles.CarsOwnedAtStart = ReadOwnedAtStart(root.Field("carsOwnedAtStart"), vehicles.Cars.size());

  const Node wagons = root.Field("wagons");
  // A wagon has no speed, level or cutter of its own in the file, and a wagon may share its name
  // with a car, since names are compared within one list.
  for (size_t i = 0; i < wagons.Entries(); ++i) {
    const Node entry = wagons.At(i);
    entry.ExpectObject({"name", "capacity", "unlockCost", "color"});
    WagonDef def;
    const Node name = entry.Field("name");
    def.WagonName = name.Id();
    if (Contains(vehicles.Wagons, &WagonDef::WagonName, def.WagonName))
      name.Fail(fmt::format("duplicate name \"{}\"", def.WagonName));
    def.Capacity = entry.Field("capacity").FloatAbove(0.0f);
    def.UnlockCost = entry.Field("unlockCost").FloatAtLeast(0.0f);
    def.BodyColor = entry.Field("color").Colour();
    vehicles.Wagons.push_back(std::move(def));
  }
  vehicles.WagonsOwnedAtStart = ReadOwnedAtStart(root.Field("wagonsOwnedAtStart"), vehicles.Wagons.size());
  return vehicles;
}

// Slots laid out as a grid of columns along x and rows along z, centred on the pile.
std::vector<glm::vec2> ReadSlots(const Node& node, int& sortCount) {
  // Returns the slots and, through the reference, their number. Both come from the same columns
  // and rows, so the count always matches the list.
  node.ExpectObject({"columns", "rows", "spacing"});
  const int columns = node.Field("columns").IntInRange(1, MaxPileSlotsPerSide);
  const int rows = node.Field("rows").IntInRange(1, MaxPileSlotsPerSide);
  const float spacing = node.Field("spacing").FloatAbove(0.0f);
  // Filled row by row, with x changing fastest. Subtracting half of (columns - 1) centres the
  // grid: 3 columns with spacing 2 lie at -2, 0 and 2, and 2 columns at -1 and 1.
  std::vector<glm::vec2> slots;
  // Each side is at most 40, so the product is at most 1600 and cannot overflow an int.
  slots.reserve(static_cast<size_t>(columns * rows));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      slots.push_back({(static_cast<float>(c) - static_cast<float>(columns - 1) * 0.5f) * spacing,
                       (static_cast<float>(r) - static_cast<float>(rows - 1) * 0.5f) * spacing});
  sortCount = columns * rows;
  return slots;
}

// Builds the sell spot, the list of sellable resources and the piles. The result is also what
// ReadMachines checks output piles against, so this must run before it.
PileContent ReadPiles(const Json& json, const std::vector<ResourceDef>& resources) {
  const Node root(PilesFile, json, "");
  root.ExpectObject({"sellSpot", "sellable", "piles"});
  PileContent content;
  const Node spot = root.Field("sellSpot");
  spot.ExpectObject({"position", "volume"});
  content.SellSpotPosition = spot.Field("position").Vec3();
  const Node spotVolume = spot.Field("volume");
  content.SellSpotVolume = spotVolume.Vec2();
  if (content.SellSpotVolume.x <= 0.0f || content.SellSpotVolume.y <= 0.0f) spotVolume.Fail("must be above 0 on both sides");
  const Node sellable = root.Field("sellable");
  for (size_t i = 0; i < sellable.Entries(); ++i) {
    const Node entry = sellable.At(i);
    std::string id = entry.Text();
    // Sellable entries are resource ids, not pile ids, so a resource can be listed without having
    // a pile.
    if (!Contains(resources, &ResourceDef::ID, id)) entry.Fail(fmt::format("unknown resource \"{}\"", id));
    if (std::find(content.Sellable.begin(), content.Sellable.end(), id) != content.Sellable.end())
      entry.Fail(fmt::format("duplicate resource \"{}\"", id));
    // Moved only now, because the messages above still need the id.
    content.Sellable.push_back(std::move(id));
  }

  const Node list = root.Field("piles");
  const size_t count = list.Entries();
  content.Piles.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const Node entry = list.At(i);
    entry.ExpectObject({"id", "resource", "position", "slots", "visualLimit", "limit", "volume", "unit"});
    PileDef def;
    // Plain ids only: the id names the pile's file inside the data folder.
    const Node id = entry.Field("id");
    def.ID = id.Id();
    if (Contains(content.Piles, &PileDef::ID, def.ID)) id.Fail(fmt::format("duplicate id \"{}\"", def.ID));
    // The id alone is the key of the pile's limit, as a resource id alone is the key of its amount.
    if (Contains(resources, &ResourceDef::ID, def.ID))
      id.Fail(fmt::format("\"{}\" is also a resource id, and both are stored under their id alone", def.ID));
    const Node resource = entry.Field("resource");
    def.Resource = resource.Text();
    if (!Contains(resources, &ResourceDef::ID, def.Resource))
      resource.Fail(fmt::format("unknown resource \"{}\"", def.Resource));
    // A field trip's tally and the fill animation are owed to the one pile of their resource.
    if (Contains(content.Piles, &PileDef::Resource, def.Resource))
      resource.Fail(fmt::format("\"{}\" already has a pile", def.Resource));
    def.Position = entry.Field("position").Vec3();
    // Sets two fields at once: the slot positions as the result and SortCount through the
    // reference.
    def.resourcePositions = ReadSlots(entry.Field("slots"), def.SortCount);
    // May be 0, whereas the pile's limit on the next line must be at least 1. The two are not
    // compared with each other.
    def.VisiualLimit = entry.Field("visualLimit").IntAtLeast(0);
    def.DefaultLimit = entry.Field("limit").IntAtLeast(1);
    const Node volume = entry.Field("volume");
    def.VolumeSize = volume.Vec2();
    if (def.VolumeSize.x <= 0.0f || def.VolumeSize.y <= 0.0f) volume.Fail("must be above 0 on both sides");
    const Node unit = entry.Field("unit");
    unit.ExpectObject({"layerHeight", "parts"});
    // Above 0, so that stacked layers do not end up at one height.
    def.UnitPosY = unit.Field("layerHeight").FloatAbove(0.0f);
    const Node parts = unit.Field("parts");
    for (size_t p = 0; p < parts.Entries(); ++p) def.UnitParts.push_back(ReadBuildingPart(parts.At(p)));
    content.Piles.push_back(std::move(def));
  }
  return content;
}


// Needs at least one part; an empty list is refused by Entries on the first pass of the loop.
std::vector<BuildingPartDef> ReadParts(const Node& node) {
  std::vector<BuildingPartDef> parts;
  for (size_t p = 0; p < node.Entries(); ++p) parts.push_back(ReadBuildingPart(node.At(p)));
  return parts;
}

// Returns the id after checking that it exists, so readers can fill a field in one line. It has to
// be called with the complete resource list.
std::string ReadResourceId(const Node& node, const std::vector<ResourceDef>& resources) {
  std::string id = node.Text();
  if (!Contains(resources, &ResourceDef::ID, id)) node.Fail(fmt::format("unknown resource \"{}\"", id));
  return id;
}

// The caller says whether this is the machine's last level, since a level cannot tell from its own
// data. The flag affects the lower bound of the upgrade cost alone; the other upgrade fields must
// be given for the last level too.
MachineLevelDef ReadMachineLevel(const Node& node, const std::vector<ResourceDef>& resources, bool last) {
  node.ExpectObject({"upgradeResource", "upgradeCost", "upgradeText", "convertSpeed", "capacity", "parts", "turning"});
  MachineLevelDef level;
  level.UpgradeResource = ReadResourceId(node.Field("upgradeResource"), resources);
  // The last level has no upgrade, so its price is never asked.
  level.UpgradeCost = last ? node.Field("upgradeCost").FloatAtLeast(0.0f) : node.Field("upgradeCost").FloatAtLeast(1.0f);
  level.UpgradeText = node.Field("upgradeText").String();
  // The catch-up counts whole intervals: an interval under a second is not one it can count.
  level.ConvertSpeed = node.Field("convertSpeed").FloatAtLeast(1.0f);
  level.Capacity = node.Field("capacity").IntAtLeast(1);
  level.Parts = ReadParts(node.Field("parts"));
  const Node turning = node.Field("turning");
  // The field is required but may be an empty array, for a level where nothing turns.
  for (size_t t = 0; t < turning.EntriesOrNone(); ++t) {
    const Node entry = turning.At(t);
    entry.ExpectObject({"pivot", "axis", "degreesPerSecond", "parts"});
    TurningPartsDef def;
    def.Pivot = entry.Field("pivot").Vec3();
    const Node axis = entry.Field("axis");
    def.Axis = axis.Vec3();
    // Must come before the normalising below, which divides by the length and would turn a zero
    // axis into values that are not numbers.
    if (glm::length(def.Axis) < 1e-3f) axis.Fail("must not be the zero vector");
    // From here on the axis has length 1, so the file may give any length: (0, 2, 0) is stored as
    // (0, 1, 0).
    def.Axis = glm::normalize(def.Axis);
    // No bound: a negative speed is accepted and turns the other way.
    def.DegreesPerSecond = entry.Field("degreesPerSecond").Float();
    def.Parts = ReadParts(entry.Field("parts"));
    level.Turning.push_back(std::move(def));
  }
  return level;
}

// Reads a line of x-z points in travel order as given by the file. Two points are the least that
// make a segment.
std::vector<glm::vec2> ReadBelt(const Node& node) {
  if (node.Entries() < 2) node.Fail("a belt needs at least 2 points");
  std::vector<glm::vec2> points;
  for (size_t p = 0; p < node.Entries(); ++p) {
    const Node point = node.At(p);
    points.push_back(point.Vec2());
    // Compares neighbours only, so a belt may come back near an earlier point. From (0, 0) the
    // point (0.2, 0) is refused and (0.25, 0) passes. The first point has nothing before it, hence
    // the test on p.
    if (p > 0 && glm::distance(points[p - 1], points[p]) < 0.25f) point.Fail("is less than 0.25 from the point before it");
  }
  return points;
}

// Takes the piles as well as the resources, because each machine is tied to the pile that receives
// its output. Both must have been read in full.
std::vector<MachineDef> ReadMachines(const Json& json, const std::vector<ResourceDef>& resources, const PileContent& storage) {
  const Node root(MachinesFile, json, "");
  root.ExpectObject({"machines"});
  const Node list = root.Field("machines");
  std::vector<MachineDef> machines;
  machines.reserve(list.Entries());
  for (size_t i = 0; i < list.Entries(); ++i) {
    const Node entry = list.At(i);
    entry.ExpectObject({"id", "name", "input", "output", "reqInputAmount", "outputPile", "position", "footprint", "inputSpot",
                        "inputVolume", "belts", "levels"});
    MachineDef def;
    const Node id = entry.Field("id");
    def.MachineID = id.Id();
    if (Contains(machines, &MachineDef::MachineID, def.MachineID)) id.Fail(fmt::format("duplicate id \"{}\"", def.MachineID));
    def.MachineName = entry.Field("name").Text();
    def.InputResource = ReadResourceId(entry.Field("input"), resources);
    const Node output = entry.Field("output");
    def.OutputResource = ReadResourceId(output, resources);
    // A machine that made its own input would feed itself, so the two resources must differ.
    if (def.OutputResource == def.InputResource) output.Fail("must differ from the input");
    def.ReqInputAmount = entry.Field("reqInputAmount").FloatAtLeast(1.0f);
    const Node pileNode = entry.Field("outputPile");
    def.OutputPile = pileNode.Text();
    // Searches by hand instead of through Contains, because the pile itself is needed next. The
    // iterator is followed only after the test for the end, and Fail does not return.
    const auto pile = std::find_if(storage.Piles.begin(), storage.Piles.end(), [&](const PileDef& p) { return p.ID == def.OutputPile; });
    if (pile == storage.Piles.end()) pileNode.Fail(fmt::format("unknown pile \"{}\"", def.OutputPile));
    // Finding the pile is not enough: it must hold the very resource the machine makes, or the
    // output would be counted under the wrong one.
    if (pile->Resource != def.OutputResource)
      pileNode.Fail(fmt::format("pile \"{}\" holds {}, not {}", def.OutputPile, pile->Resource, def.OutputResource));
    // Each machine sets its pile's limit to its level's capacity: two would fight over it.
    if (Contains(machines, &MachineDef::OutputPile, def.OutputPile))
      pileNode.Fail(fmt::format("pile \"{}\" already takes another machine's output", def.OutputPile));
    def.Position = entry.Field("position").Vec3();
    const Node footprint = entry.Field("footprint");
    def.Footprint = footprint.Vec2();
    if (def.Footprint.x <= 0.0f || def.Footprint.y <= 0.0f) footprint.Fail("must be above 0 on both sides");
    def.InputSpot = entry.Field("inputSpot").Vec3();
    const Node inputVolume = entry.Field("inputVolume");
    def.InputVolume = inputVolume.Vec2();
    if (def.InputVolume.x <= 0.0f || def.InputVolume.y <= 0.0f) inputVolume.Fail("must be above 0 on both sides");
    const Node belts = entry.Field("belts");
    for (size_t b = 0; b < belts.Entries(); ++b) def.Belts.push_back(ReadBelt(belts.At(b)));
    const Node levels = entry.Field("levels");
    const size_t levelCount = levels.Entries();
    // True for the final level alone: with 3 levels, l = 2 gives 2 + 1 == 3. A machine with one
    // level has just a last one, so its cost may be 0.
    for (size_t l = 0; l < levelCount; ++l) def.MachineLevels.push_back(ReadMachineLevel(levels.At(l), resources, l + 1 == levelCount));
    machines.push_back(std::move(def));
  }
  return machines;
}
// Garden and tree ids, and the crop ids made from them, all become stored keys: one namespace.
void RequireNewProductionId(const Node& node, const std::string& id, std::vector<std::string>& taken) {
  // Records the id as well as checking it, so a call has a lasting effect and must happen once per
  // id.
  if (std::find(taken.begin(), taken.end(), id) != taken.end()) node.Fail(fmt::format("duplicate id \"{}\"", id));
  taken.push_back(id);
}

// Requires at least one point, so a crop without produce or a tree without fruit is refused.
std::vector<glm::vec3> ReadPoints(const Node& node) {
  std::vector<glm::vec3> points;
  for (size_t i = 0; i < node.Entries(); ++i) points.push_back(node.At(i).Vec3());
  return points;
}

// A bed holds a few dozen plants at most: each is an object with a trigger and a stored flag.
constexpr int MaxCropsPerGarden = 64;

// Gardens and trees share one list of taken ids across both loops. A tree therefore cannot reuse
// the id of a garden or of one of its crops.
ProductionContent ReadGardens(const Json& json, const std::vector<ResourceDef>& resources) {
  const Node root(GardensFile, json, "");
  root.ExpectObject({"gardens", "trees"});
  ProductionContent production;
  // Holds garden ids, the crop ids derived from them and tree ids, in the order they are met.
  std::vector<std::string> ids;

  const Node gardens = root.Field("gardens");
  for (size_t i = 0; i < gardens.Entries(); ++i) {
    const Node entry = gardens.At(i);
    entry.ExpectObject({"id", "resource", "resetSeconds", "position", "look", "rows", "columns", "spacing", "produce"});
    GardenDef def;
    const Node id = entry.Field("id");
    def.GardenID = id.Id();
    RequireNewProductionId(id, def.GardenID, ids);
    def.Resource = ReadResourceId(entry.Field("resource"), resources);
    def.ResetSeconds = entry.Field("resetSeconds").IntAtLeast(1);
    def.Position = entry.Field("position").Vec3();
    const Node look = entry.Field("look");
    const std::string lookName = look.String();
    if (lookName == "grape") def.Look = GardenLook::Grape;
    else if (lookName == "pepper") def.Look = GardenLook::Pepper;
    else if (lookName == "strawberry") def.Look = GardenLook::Strawberry;
    else look.Fail(fmt::format("unknown look \"{}\" (grape, pepper or strawberry)", lookName));
    // Each side is limited to 64 before the two are multiplied, so the product stays at 4096 or
    // less and cannot overflow. Then 8 x 8 = 64 passes and 9 x 8 = 72 is refused.
    const int rows = entry.Field("rows").IntInRange(1, MaxCropsPerGarden);
    const Node columnsNode = entry.Field("columns");
    const int columns = columnsNode.IntInRange(1, MaxCropsPerGarden);
    if (rows * columns > MaxCropsPerGarden)
      columnsNode.Fail(fmt::format("rows x columns must be at most {}, got {}", MaxCropsPerGarden, rows * columns));
    const glm::vec2 spacing = entry.Field("spacing").Vec2();
    if (spacing.x <= 0.0f || spacing.y <= 0.0f) entry.Field("spacing").Fail("must be above 0");
    // Read once per garden and copied into each of its crops, so all plants of a bed carry the
    // same points.
    const std::vector<glm::vec3> produce = ReadPoints(entry.Field("produce"));
    // Rows run along x, centred on the garden.
    for (int r = 0; r < rows; ++r) {
      // Numbers the crops row by row and places them in the same order, so a crop's number tells
      // its place in the bed. Changing the number of columns gives the later rows other numbers,
      // and so other ids.
      for (int c = 0; c < columns; ++c) {
        GardenCropDef crop;
        // With 3 columns, row 1 and column 2 give 1 * 3 + 2 = 5, so a garden called "Bed" gets
        // "BedCrop5".
        crop.CropID = fmt::format("{}Crop{}", def.GardenID, r * columns + c);
        // Crop ids appear nowhere in the file, so a clash is reported at the garden's id. It
        // happens when an earlier garden is itself named like one of these crops.
        RequireNewProductionId(id, crop.CropID, ids);
        // Columns spread along x and rows along z, each with its own spacing. With 3 columns 2
        // apart, x is -2, 0 and 2.
        crop.Offset = {(c - (columns - 1) * 0.5f) * spacing.x, 0.0f, (r - (rows - 1) * 0.5f) * spacing.y};
        crop.Produce = produce;
        def.Crops.push_back(std::move(crop));
      }
    }
    production.Gardens.push_back(std::move(def));
  }

  const Node trees = root.Field("trees");
  for (size_t i = 0; i < trees.Entries(); ++i) {
    const Node entry = trees.At(i);
    entry.ExpectObject({"id", "resource", "resetSeconds", "position", "resourceCount", "fruits", "fruitColor"});
    TreeDef def;
    const Node id = entry.Field("id");
    def.TreeID = id.Id();
    RequireNewProductionId(id, def.TreeID, ids);
    def.Resource = ReadResourceId(entry.Field("resource"), resources);
    def.ResetSeconds = entry.Field("resetSeconds").IntAtLeast(1);
    def.Position = entry.Field("position").Vec3();
    // Kept as a Node because the count is compared with the fruits only after they are read, and
    // the message should point at the count.
    const Node count = entry.Field("resourceCount");
    def.ResourceCount = count.IntAtLeast(1);
    def.Fruits = ReadPoints(entry.Field("fruits"));
    // The label and the skip pop-up promise the count; each fruit yields one unit.
    if (static_cast<size_t>(def.ResourceCount) != def.Fruits.size())
      count.Fail(fmt::format("must equal the number of fruits ({}), got {}", def.Fruits.size(), def.ResourceCount));
    const Node colour = entry.Field("fruitColor");
    // The position gives the meaning: the first colour is for a growing fruit, the second for a
    // ripe one.
    if (colour.Entries() != 2) colour.Fail("expected [growing colour, ripe colour]");
    def.FruitColorFrom = colour.At(0).Colour();
    def.FruitColorTo = colour.At(1).Colour();
    production.Trees.push_back(std::move(def));
  }
  return production;
}

// Pads come after the farms, machines and gardens they name; an owner has one pad of each kind.
std::vector<PadDef> ReadPads(const Json& json, const GameContent& content) {
  const Node root(PadsFile, json, "");
  root.ExpectObject({"pads"});
  std::vector<PadDef> pads;
  const Node list = root.Field("pads");
  for (size_t i = 0; i < list.Entries(); ++i) {
    const Node entry = list.At(i);
    // Read ahead of the check for unknown fields, because the kind decides which fields are
    // allowed: an unlock pad needs a resource, an amount and a message, and the others must not
    // have them.
    const Node kindNode = entry.Field("kind");
    const std::string kind = kindNode.String();
    PadDef def;
    if (kind == "farm") def.Kind = PadKind::FarmUpgrade;
    else if (kind == "machine") def.Kind = PadKind::MachineUpgrade;
    else if (kind == "unlock") def.Kind = PadKind::Unlocker;
    else kindNode.Fail(fmt::format("unknown kind \"{}\" (farm, machine or unlock)", kind));
    if (def.Kind == PadKind::Unlocker)
      entry.ExpectObject({"id", "kind", "owner", "position", "size", "resource", "amount", "message"});
    else
      entry.ExpectObject({"id", "kind", "owner", "position", "size"});
    const Node id = entry.Field("id");
    def.ID = id.Id();
    if (Contains(pads, &PadDef::ID, def.ID)) id.Fail(fmt::format("duplicate id \"{}\"", def.ID));
    const Node owner = entry.Field("owner");
    def.Owner = owner.Text();
    // All three lookups are made first and the kind then picks the one that counts. An owner that
    // exists but is of the wrong sort is refused, such as a machine named by a farm pad.
    const bool isFarm = content.FindFarm(def.Owner) != nullptr;
    const bool isMachine = Contains(content.Machines, &MachineDef::MachineID, def.Owner);
    const bool isGarden = Contains(content.Production.Gardens, &GardenDef::GardenID, def.Owner);
    if (def.Kind == PadKind::FarmUpgrade && !isFarm) owner.Fail(fmt::format("unknown farm \"{}\"", def.Owner));
    if (def.Kind == PadKind::MachineUpgrade && !isMachine) owner.Fail(fmt::format("unknown machine \"{}\"", def.Owner));
    // An unlock pad may belong to a machine or a garden, but not to a farm or a tree.
    if (def.Kind == PadKind::Unlocker && !isMachine && !isGarden)
      owner.Fail(fmt::format("unknown machine or garden \"{}\"", def.Owner));
    // Kind and owner are compared together, so one machine may have both an upgrade pad and an
    // unlock pad, but not two of either.
    for (const PadDef& earlier : pads)
      if (earlier.Kind == def.Kind && earlier.Owner == def.Owner)
        owner.Fail(fmt::format("\"{}\" already has the {} pad \"{}\"", def.Owner, kind, earlier.ID));
    def.Position = entry.Field("position").Vec3();
    def.Size = entry.Field("size").FloatAbove(0.0f);
    // For the other kinds the price and the message keep the defaults of PadDef.
    if (def.Kind == PadKind::Unlocker) {
      const Node resource = entry.Field("resource");
      def.ReqResource = ReadResourceId(resource, content.Resources);
      def.ReqAmount = entry.Field("amount").FloatAtLeast(1.0f);
      def.UnlockMessage = entry.Field("message").Text();
    }
    pads.push_back(std::move(def));
  }
  return pads;
}

// "U+1F33E" to its code point; nothing for anything else.
std::optional<uint32_t> ParseCodepoint(std::string_view text) {
  // Allows "U+" and 4 to 6 digits. Six hex digits are 24 bits, so the value below cannot overflow
  // its 32.
  if (text.size() < 6 || text.size() > 8 || !text.starts_with("U+")) return std::nullopt;
  uint32_t value = 0;
  for (const char c : text.substr(2)) {
    if (std::isxdigit(static_cast<unsigned char>(c)) == 0) return std::nullopt;
    // Each digit shifts the earlier ones up by a factor of 16. For 1F33E the value runs 1, 31,
    // 499, 7987, 127806.
    value = value * 16 + static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(c)) != 0
                                                   ? c - '0'
                                                   : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
  }
  // D800 to DFFF are halves of UTF-16 pairs and stand for no character. 10FFFF is the last code
  // point there is, and six digits can exceed it.
  const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  if (value > 0x10FFFF || surrogate) return std::nullopt;
  return value;
}

// The emoji presentation selector only asks for the colour picture, which is what icons draw anyway.
constexpr uint32_t EmojiPresentation = 0xFE0F;

// Turns an object of names and code points into a list sorted by name, then checks that each
// picture the game asks for is there. Extra icons are allowed.
std::vector<IconDef> ReadIcons(const Json& json, const std::vector<ResourceDef>& resources) {
  const Node root(IconsFile, json, "");
  root.ExpectObject({"icons"});
  const Node list = root.Field("icons");
  std::vector<IconDef> icons;
  for (const std::string& name : list.Keys()) {
    const Node entry = list.Field(name);
    // The name is a field's key, so Id cannot check it and the same rule is applied here by hand.
    if (!Node::IsPlain(name)) entry.Fail("an icon's name may hold only letters, digits and _");
    const std::string sequence = entry.Text();
    // Splits at white space. A text of blanks alone passes Text but yields no words, which is why
    // an empty result is still tested below.
    std::istringstream words(sequence);
    std::vector<uint32_t> codepoints;
    for (std::string word; words >> word;) {
      const std::optional<uint32_t> codepoint = ParseCodepoint(word);
      if (!codepoint) entry.Fail(fmt::format("expected code points like \"U+1F33E\", got \"{}\"", word));
      codepoints.push_back(*codepoint);
    }
    // Joined sequences (a farmer is a person, a joiner and a sheaf) need text shaping, which icons skip.
    const bool single = codepoints.size() == 1 || (codepoints.size() == 2 && codepoints[1] == EmojiPresentation);
    if (codepoints.empty() || !single)
      entry.Fail(fmt::format("\"{}\" is not one character (optionally followed by U+FE0F)", sequence));
    // Keeps the character alone; a presentation selector after it has been accepted and is dropped
    // here.
    icons.push_back({name, codepoints[0]});
  }
  // Searches the finished list, so it can be used only after the loop. An icon that is not there
  // has no Node, so the path for the message is put together by hand.
  const auto require = [&](const std::string& name, std::string_view user) {
    if (!Contains(icons, &IconDef::Name, name))
      Raise(IconsFile, fmt::format("icons.{}", name), fmt::format("missing; {} draws it", user));
  };
  // An icon is tied to its resource by having the same name as the resource's id. A new resource
  // therefore needs an icon entry as well, or loading fails.
  for (const ResourceDef& resource : resources) require(resource.ID, "the resource of that id");
  // The pages of the footer and the buttons and marks the screens draw.
  for (const std::string name : {"Shop", "Upgrades", "Play", "Garage", "Map", "Settings", "Close", "Reset", "Video",
                                 "Camera", "Leave", "Sell", "Upgrade", "Lock", "Farmer", "Star"})
    require(name, "the interface");
  return icons;
}

} // namespace

// Draws on icons that LoadContent has already checked. On failure it logs, fills the error if one
// was passed and returns null; on success the error string is left as it was, whereas LoadContent
// clears it.
std::shared_ptr<const engine::IconAtlas> BuildIconAtlas(const GameContent& content, const std::filesystem::path& font,
                                                        std::string* error) {
  std::vector<engine::IconGlyph> glyphs;
  glyphs.reserve(content.Icons.size());
  // Keeps the order of the content's icons, so a position in one list is valid in the other.
  for (const IconDef& icon : content.Icons) glyphs.push_back({icon.Name, icon.Codepoint});
  std::string why;
  // Starts one past the last glyph, which means that no particular icon is to blame. The message
  // names an icon only if Build has set a valid position.
  size_t failed = glyphs.size();
  std::shared_ptr<const engine::IconAtlas> atlas = engine::IconAtlas::Build(font, glyphs, &why, &failed);
  if (atlas) return atlas;
  const std::string message = failed < glyphs.size()
                                  ? fmt::format("{}: icons.{}: {}", IconsFile, glyphs[failed].Name, why)
                                  : fmt::format("{}: {}", IconsFile, why);
  engine::LogError("content: {}", message);
  if (error != nullptr) *error = message;
  return nullptr;
}

// Either all files load or nothing is returned. The reading stops at the first problem, so one
// call reports one mistake even when several files have some.
std::optional<GameContent> LoadContent(const std::filesystem::path& dir, std::string* error) {
  std::string message;
  try {
    // Lives inside the try block, so whatever was read before a failure is destroyed with it.
    GameContent content;
    // The parsed document is a temporary that lasts until the reader has returned, which is as
    // long as the Nodes pointing into it are used. The readers hand back copies, so nothing refers
    // to it afterwards.
    content.Resources = ReadResources(ReadJsonFile(dir, ResourcesFile));
    content.Experience = ReadLevels(ReadJsonFile(dir, LevelsFile));
    ReadStats(ReadJsonFile(dir, StatsFile), content);
    content.Farms = ReadFarms(ReadJsonFile(dir, FarmsFile), content.Resources);
    content.Settings = ReadGameSettings(ReadJsonFile(dir, GameFile));
    content.Base = ReadBase(ReadJsonFile(dir, BaseFile));
    content.Vehicles = ReadVehicles(ReadJsonFile(dir, VehiclesFile));
    content.Storage = ReadPiles(ReadJsonFile(dir, PilesFile), content.Resources);
    // Needs content.Storage from the line before; exchanging the two would leave each machine's
    // output pile unknown.
    content.Machines = ReadMachines(ReadJsonFile(dir, MachinesFile), content.Resources, content.Storage);
    content.Production = ReadGardens(ReadJsonFile(dir, GardensFile), content.Resources);
    // Passes the whole content, so the compiler cannot show what it depends on: farms, machines,
    // gardens and resources must all be stored by now.
    content.Pads = ReadPads(ReadJsonFile(dir, PadsFile), content);
    content.Icons = ReadIcons(ReadJsonFile(dir, IconsFile), content.Resources);
    engine::LogInfo("content: {} resources, {} levels, {} farms from {}", content.Resources.size(),
                    content.Experience.LevelXPReqlist.size(), content.Farms.size(), dir.string());
    // Clears text left from an earlier failed load, so an empty error goes with a success.
    if (error != nullptr) error->clear();
    return content;
  } catch (const ContentError& e) {
    message = e.Message;
  } catch (const Json::exception& e) {
    // Every access above checks its type first; this is a reader bug, but still no crash.
    message = fmt::format("content in {}: {}", dir.string(), e.what());
  }
  // Reached through the handlers alone, since a success has already returned. The message is
  // logged even when the caller passed no error string.
  engine::LogError("content: {}", message);
  if (error != nullptr) *error = message;
  return std::nullopt;
}

} // namespace game
