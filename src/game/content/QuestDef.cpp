/*
 * Reads quests.json into content.Quests and refuses a chain that would get stuck. ReadQuests
 * gathers the known scene paths, reads the locked objects and then the quests in order, adding
 * each to the chain before the next is read. ReadQuest fills in the common fields and hands the
 * rest to ReadGoal, which asks Reach whether the goal can be met with what the earlier quests have
 * revealed. This order matters: Reach looks at the locked list and the quests stored so far.
 * Objects are matched by path text, so the strings built in ScenePaths, PadPath and Reach must
 * agree.
 */
#include "game/content/QuestDef.h"

#include "game/content/GameContent.h"
#include "game/content/JsonReader.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <initializer_list>
#include <span>
#include <utility>

namespace game {

namespace {

// A machine's upgrade pad stands on the machine; the other pads stand together.
std::string PadPath(const PadDef& pad) {
  // ScenePaths lists pads through this function and the reach checks look them up through it, so a
  // pad's path has one spelling in both places.
  return pad.Kind == PadKind::MachineUpgrade ? "BaseArea/" + pad.Owner + "Machine/" + pad.ID
                                             : "BaseArea/Pads/" + pad.ID;
}

// Returns the first match, as a pointer into content.Pads that holds only while that vector is
// left unchanged, or null when the owner has no pad of this kind.
const PadDef* FindPad(const GameContent& content, PadKind kind, std::string_view owner) {
  for (const PadDef& pad : content.Pads)
    if (pad.Kind == kind && pad.Owner == owner) return &pad;
  return nullptr;
}

} // namespace

// Every path in quests.json is checked against this list, so an object missing here cannot be
// locked, revealed or targeted by a quest. Reach builds the machine, garden, tree and farm paths
// again by hand; change a prefix or suffix in both places, or a locked object would no longer be
// found and would count as shown.
std::vector<std::string> ScenePaths(const GameContent& content) {
  std::vector<std::string> paths{"BaseArea/SellSpot"};
  for (const BuildingDef& building : content.Base.Buildings) paths.push_back("BaseArea/" + building.ID);
  for (const PileDef& pile : content.Storage.Piles) paths.push_back("BaseArea/" + pile.ID);
  for (const MachineDef& machine : content.Machines) {
    paths.push_back("BaseArea/" + machine.MachineID + "Machine");
    paths.push_back("BaseArea/" + machine.MachineID + "Machine/Input");
  }
  for (const PadDef& pad : content.Pads) paths.push_back(PadPath(pad));
  for (const GardenDef& garden : content.Production.Gardens)
    paths.push_back("BaseArea/Gardens/" + garden.GardenID + "Garden");
  for (const TreeDef& tree : content.Production.Trees) paths.push_back("BaseArea/Trees/" + tree.TreeID);
  for (const FarmDef& farm : content.Farms) {
    paths.push_back("Farms/" + farm.FarmID);
    paths.push_back("BaseArea/" + farm.FarmID + "SpawnPos");
  }
  return paths;
}

namespace {

// What a player can reach while quest `index` runs: a locked object is shown once a quest before
// it has revealed it.
class Reach {
public:
  // Keeps references only, so content and chain must outlive it. The quest at index is not counted
  // among those that have revealed something: what a quest unlocks itself does not help to finish
  // it.
  Reach(const GameContent& content, const QuestContent& chain, size_t index)
      : _content(content), _chain(chain), _index(index) {}

  // A path that is not on the locked list counts as shown from the start, even one that names no
  // object; ReadPath is what catches misspelt paths in the file.
  bool Shown(const std::string& path) const {
    if (std::find(_chain.LockedObjects.begin(), _chain.LockedObjects.end(), path) == _chain.LockedObjects.end())
      return true;
    // Stops at whichever ends first, the quests before this one or those read so far. For index 3
    // it looks at quests 0, 1 and 2.
    for (size_t i = 0; i < _index && i < _chain.Quests.size(); ++i) {
      const auto& revealed = _chain.Quests[i].UnlockedObjects;
      if (std::find(revealed.begin(), revealed.end(), path) != revealed.end()) return true;
    }
    return false;
  }

  // The machine or garden stands once its unlock pad can be paid.
  bool Opened(const std::string& zone, const std::string& object) const {
    // Both the pad and the object itself have to be shown, and without an unlock pad the object
    // never counts as open. Whether the player can afford the pad is not examined.
    const PadDef* pad = FindPad(_content, PadKind::Unlocker, zone);
    return pad && Shown(PadPath(*pad)) && Shown(object);
  }

  // A machine is only as reachable as its input, so this and Yields call each other down the
  // production chain. The depth grows at each step to bring a loop to an end.
  bool Works(const MachineDef& machine, int depth) const {
    return Opened(machine.MachineID, "BaseArea/" + machine.MachineID + "Machine") &&
           Yields(machine.InputResource, depth + 1);
  }

  // Something the player can reach makes the resource. Coins come from selling, gems with each
  // level reached.
  bool Yields(const std::string& resource, int depth = 0) const {
    // With two machines that feed each other, the search passes depths 0, 1 and 2 and gives up at
    // 3. Without this limit it would recurse until the stack ran out.
    if (depth > static_cast<int>(_content.Machines.size())) return false; // a loop of machines
    if (resource == "Coin") {
      // One sellable resource within reach is enough. The depth grows here too, so coins that
      // depend on a machine which itself consumes coins still come to an end.
      for (const std::string& sold : _content.Storage.Sellable)
        if (Yields(sold, depth + 1)) return true;
      return false;
    }
    // Does not depend on the quest's place in the chain, only on the level list having more than
    // one entry.
    if (resource == "Gem") return _content.Experience.LevelXPReqlist.size() > 1;
    // Farms, like the trees below, need only be shown, while machines and gardens must also have
    // an unlock pad within reach. Each source is tried in turn, and one that fails does not rule
    // out the others.
    for (const FarmDef& farm : _content.Farms)
      if (farm.CropResource == resource && Shown("Farms/" + farm.FarmID)) return true;
    for (const MachineDef& machine : _content.Machines)
      if (machine.OutputResource == resource && Works(machine, depth)) return true;
    for (const GardenDef& garden : _content.Production.Gardens)
      if (garden.Resource == resource && Opened(garden.GardenID, "BaseArea/Gardens/" + garden.GardenID + "Garden"))
        return true;
    for (const TreeDef& tree : _content.Production.Trees)
      if (tree.Resource == resource && Shown("BaseArea/Trees/" + tree.TreeID)) return true;
    return false;
  }

private:
  const GameContent& _content;
  const QuestContent& _chain;
  size_t _index;
};

// Fails at the node that holds the path, so the error points at the entry itself and not at the
// list around it.
std::string ReadPath(const JsonReader& node, const std::vector<std::string>& known) {
  std::string path = node.Text();
  if (std::find(known.begin(), known.end(), path) == known.end())
    node.Fail(fmt::format("no object \"{}\" in the base", path));
  return path;
}

// Used for the locked objects and for each quest's unlocks. Duplicates are refused within one list
// only; two quests may reveal the same object.
std::vector<std::string> ReadPaths(const JsonReader& node, const std::vector<std::string>& known) {
  std::vector<std::string> paths;
  for (size_t i = 0; i < node.EntriesOrNone(); ++i) {
    const JsonReader entry = node.At(i);
    std::string path = ReadPath(entry, known);
    if (std::find(paths.begin(), paths.end(), path) != paths.end())
      entry.Fail(fmt::format("\"{}\" listed twice", path));
    paths.push_back(std::move(path));
  }
  return paths;
}

// Only {0} and {1} may stand in braces: the panel fills in nothing else.
std::string ReadDescription(const JsonReader& node) {
  std::string text = node.Text();
  for (size_t i = 0; i < text.size(); ++i) {
    // The length test comes before the two characters ahead are read, so a brace at the end of the
    // text falls through to the error. Skipping two characters steps over the closing brace, which
    // would otherwise be refused on its own: in "{0}/{1}" the loop looks at positions 0, 3 and 4.
    if (text[i] == '{' && i + 2 < text.size() && (text[i + 1] == '0' || text[i + 1] == '1') && text[i + 2] == '}') {
      i += 2;
    } else if (text[i] == '{' || text[i] == '}') {
      node.Fail(fmt::format("a brace at {} that is not {{0}} (the count) or {{1}} (the required count)", i));
    }
  }
  return text;
}

// The position of the name becomes the enum value, so the array must list the names in enum order,
// from 0 and without gaps. "Upgrade" is at position 2 of QuestTypeNames and gives
// QuestType::Upgrade.
template <typename Enum, size_t N>
Enum ReadName(const JsonReader& node, const std::array<std::string_view, N>& names, std::string_view what) {
  const std::string name = node.String();
  for (size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<Enum>(i);
  node.Fail(fmt::format("unknown {} \"{}\"", what, name));
}

// The fields of one type of quest beyond those every quest has.
std::span<const std::string_view> OwnFields(QuestType type) {
  // These arrays are static because the returned span only points at them; as plain locals they
  // would be gone once the function returned.
  static constexpr std::string_view Resource[] = {"resource"};
  static constexpr std::string_view Upgrade[] = {"zone", "level"};
  static constexpr std::string_view Unlock[] = {"zone"};
  static constexpr std::string_view Buy[] = {"item", "level"};
  switch (type) {
  case QuestType::Upgrade:
    return Upgrade;
  case QuestType::Unlock:
    return Unlock;
  case QuestType::Buy:
    return Buy;
  // Collect, Produce and Sell. A new quest type lands here too unless it is given a case of its
  // own.
  default:
    return Resource;
  }
}

// Works in two steps: the first refuses fields that no quest has, the second those that belong to
// another type. A Sell quest with a "zone" passes the first and fails the second. That its own
// fields are present is left to ReadGoal, which reads them.
void ExpectQuestFields(const JsonReader& entry, QuestType type) {
  entry.ExpectObject({"id", "description", "type", "count", "gems", "experience", "tutorial", "camTarget", "lineTarget",
                      "unlocks", "updateWhenNotActive", "resource", "zone", "level", "item"});
  const auto own = OwnFields(type);
  for (std::string_view field : {"resource", "zone", "level", "item"})
    if (entry.Has(field) && std::find(own.begin(), own.end(), field) == own.end())
      entry.FailField(field, fmt::format("not a field of {} quests", Name(type)));
}

// Being noreturn is what lets ReadGoal use a pointer or iterator straight after the test that
// calls this for a missing one.
[[noreturn]] void Never(const JsonReader& node, QuestID id, const std::string& why) {
  node.Fail(fmt::format("{} can never finish: {}", Name(id), why));
}

// The quest's own fields, each refused when what it names is missing, or stays out of reach
// while the quest runs, so that the quest could never finish.
void ReadGoal(const JsonReader& entry, QuestDef& quest, const GameContent& content, const Reach& reach) {
  // Needs questID and questType set beforehand: the type picks the case and the id goes into the
  // messages.
  switch (quest.questType) {
  case QuestType::Collect:
  case QuestType::Produce:
  case QuestType::Sell: {
    const JsonReader node = entry.Field("resource");
    quest.questResource = ReadResourceId(node, content);
    const std::string& r = quest.questResource;
    if (quest.questType == QuestType::Produce) {
      // Only machines count as producers here; a resource that comes from a farm, garden or tree
      // alone cannot be the goal of a Produce quest.
      const auto maker = std::find_if(content.Machines.begin(), content.Machines.end(),
                                      [&](const MachineDef& m) { return m.OutputResource == r; });
      if (maker == content.Machines.end()) Never(node, quest.questID, fmt::format("no machine makes \"{}\"", r));
      if (!reach.Works(*maker, 0))
        Never(node, quest.questID, fmt::format("the machine \"{}\" is out of reach by then", maker->MachineID));
    } else if (!reach.Yields(r)) {
      Never(node, quest.questID, fmt::format("nothing the player can reach by then yields \"{}\"", r));
    }
    // An extra condition for Sell, on top of the resource being obtainable: the player must also
    // be able to hand it over.
    if (quest.questType == QuestType::Sell &&
        std::find(content.Storage.Sellable.begin(), content.Storage.Sellable.end(), r) ==
            content.Storage.Sellable.end())
      Never(node, quest.questID, fmt::format("the sell panel does not take \"{}\"", r));
    break;
  }
  case QuestType::Upgrade: {
    const JsonReader zone = entry.Field("zone");
    quest.questAreaID = zone.Text();
    const JsonReader level = entry.Field("level");
    quest.questUpgradeLevel = level.Int();
    const std::string& z = quest.questAreaID;
    // The highest level upgrades can reach. Levels count from 0, so 4 entries give levels 0 to 3
    // and last is 3.
    int last = 0;
    const PadDef* pad = nullptr;
    bool open = true;
    // The zone is tried as a farm first and then as a machine. A farm needs only to be shown,
    // while a machine must be open to be upgraded. Gardens have no levels and end in the refusal
    // below.
    if (const FarmDef* farm = content.FindFarm(z)) {
      last = static_cast<int>(farm->UpgradeCosts.size()) - 1;
      pad = FindPad(content, PadKind::FarmUpgrade, z);
      open = reach.Shown("Farms/" + z);
    } else if (const auto machine = std::find_if(content.Machines.begin(), content.Machines.end(),
                                                 [&](const MachineDef& m) { return m.MachineID == z; });
               machine != content.Machines.end()) {
      last = static_cast<int>(machine->MachineLevels.size()) - 1;
      pad = FindPad(content, PadKind::MachineUpgrade, z);
      open = reach.Opened(z, "BaseArea/" + z + "Machine");
    } else {
      Never(zone, quest.questID, fmt::format("no farm or machine \"{}\" has levels", z));
    }
    if (!pad) Never(zone, quest.questID, fmt::format("no pad upgrades \"{}\"", z));
    if (!open || !reach.Shown(PadPath(*pad)))
      Never(zone, quest.questID, fmt::format("the pad \"{}\" is out of reach by then", pad->ID));
    // Level 0 is where a zone starts, so no upgrade arrives at it. With a single entry last is 0
    // and no level passes.
    if (quest.questUpgradeLevel < 1 || quest.questUpgradeLevel > last)
      Never(level, quest.questID,
            fmt::format("\"{}\" reaches levels 1 to {} by upgrades, not {}", z, last, quest.questUpgradeLevel));
    break;
  }
  case QuestType::Unlock: {
    const JsonReader zone = entry.Field("zone");
    quest.questAreaID = zone.Text();
    // The pad alone decides whether the zone exists: any owner of an unlock pad will do, machine
    // or garden.
    const PadDef* pad = FindPad(content, PadKind::Unlocker, quest.questAreaID);
    if (!pad) Never(zone, quest.questID, fmt::format("no pad unlocks \"{}\"", quest.questAreaID));
    if (!reach.Shown(PadPath(*pad)))
      Never(zone, quest.questID, fmt::format("the pad \"{}\" is out of reach by then", pad->ID));
    break;
  }
  case QuestType::Buy: {
    quest.questBuyEnum = ReadName<QuestBuyEnum>(entry.Field("item"), QuestBuyEnumNames, "item");
    const JsonReader level = entry.Field("level");
    quest.questBuyLevel = level.IntAtLeast(0);
    const VehicleContent& vehicles = content.Vehicles;
    if (quest.questBuyEnum == QuestBuyEnum::harvester) {
      // A harvester above the asked level counts as well, so for level 2 a list with levels 0, 1
      // and 3 is enough.
      const bool any = std::any_of(vehicles.Cars.begin(), vehicles.Cars.end(),
                                   [&](const CarDef& car) { return car.CarLevel >= quest.questBuyLevel; });
      if (!any) Never(level, quest.questID, fmt::format("no harvester is of level {} or above", quest.questBuyLevel));
    } else if (vehicles.Wagons.empty() || quest.questBuyLevel > 1) {
      // A wagon bought counts as level 1.
      Never(level, quest.questID, fmt::format("no wagon is of level {} or above", quest.questBuyLevel));
    }
    break;
  }
  }
}

// The position in the file fixes which quest is expected, and the id in the file only confirms it.
// The type has to be read before the field check and the goal, since both depend on it.
QuestDef ReadQuest(const JsonReader& entry, size_t index, const GameContent& content, const QuestContent& chain,
                   const std::vector<std::string>& known) {
  QuestDef quest;
  const JsonReader id = entry.Field("id");
  const std::string name = id.String();
  // Keeps the lookup in Name within bounds. None takes position 0, so entry 0 is QuestID 1; with
  // 99 names entry 97 is the last allowed, and entry 98 would need a name 99 that is not there.
  if (index + 1 >= QuestIDNames.size()) id.Fail(fmt::format("\"{}\" after the last quest of the chain", name));
  quest.questID = static_cast<QuestID>(index + 1);
  if (name != Name(quest.questID))
    id.Fail(fmt::format("\"{}\" out of order: the chain follows the QuestID order, and \"{}\" comes here", name,
                        Name(quest.questID)));
  const JsonReader type = entry.Field("type");
  quest.questType = ReadName<QuestType>(type, QuestTypeNames, "quest type");
  // A name is its kind, its subject and a serial number.
  if (!name.starts_with(std::string(Name(quest.questType)) + "_"))
    type.Fail(fmt::format("\"{}\", but the name {} says otherwise", Name(quest.questType), name));
  // Comes before the remaining fields are read, so a field of another quest type is reported and
  // not silently ignored.
  ExpectQuestFields(entry, quest.questType);
  quest.questDesc = ReadDescription(entry.Field("description"));
  const JsonReader count = entry.Field("count");
  quest.questReqCount = count.IntAtLeast(0);
  // Leaves 0 and 1 for these two types. A pad's unlock, or its step to a given level, happens
  // once, so a higher count could not be reached.
  if ((quest.questType == QuestType::Unlock || quest.questType == QuestType::Upgrade) && quest.questReqCount > 1)
    Never(count, quest.questID,
          fmt::format("a pad opens a zone or reaches a level once, not {} times", quest.questReqCount));
  quest.gemReward = entry.Field("gems").FloatAtLeast(0.0f);
  quest.expReward = entry.Field("experience").FloatAtLeast(0.0f);
  if (entry.Has("tutorial"))
    quest.tutorial = ReadName<TutorialStepEnum>(entry.Field("tutorial"), TutorialStepNames, "tutorial step");
  if (entry.Has("camTarget")) quest.camTarget = ReadPath(entry.Field("camTarget"), known);
  if (entry.Has("lineTarget")) quest.lineTarget = ReadPath(entry.Field("lineTarget"), known);
  if (entry.Has("unlocks")) quest.UnlockedObjects = ReadPaths(entry.Field("unlocks"), known);
  if (entry.Has("updateWhenNotActive")) quest.UpdateWhenNotActive = entry.Field("updateWhenNotActive").Bool();
  // At this point the chain holds exactly the quests before this one, which is what Reach expects.
  ReadGoal(entry, quest, content, Reach(content, chain, index));
  return quest;
}

} // namespace

// Farms, machines, pads, piles, gardens, trees, buildings, vehicles, levels and icons must already
// be in content, or valid quests would be refused.
void ReadQuests(const JsonReader& file, GameContent& content) {
  file.ExpectObject({"lockedObjects", "quests"});
  // The quest panel's icons, one per type, and its info button's.
  for (std::string_view icon : {"Collect", "Produce", "Upgrade", "Sell", "Buy", "Unlock", "Info"})
    if (!Contains(content.Icons, &IconDef::Name, std::string(icon)))
      file.Fail(fmt::format("the quest panel draws the icon \"{}\", which icons.json lacks", icon));
  // Built once for the whole file, since reading quests adds no objects.
  const std::vector<std::string> known = ScenePaths(content);
  QuestContent& chain = content.Quests;
  // Read before the quests: with an empty locked list every object would count as shown, and goals
  // out of reach would pass.
  if (file.Has("lockedObjects")) chain.LockedObjects = ReadPaths(file.Field("lockedObjects"), known);
  const JsonReader list = file.Field("quests");
  // ReadQuest returns before its quest is added, so while entry i is read the chain holds entries
  // 0 to i - 1.
  for (size_t i = 0; i < list.EntriesOrNone(); ++i)
    chain.Quests.push_back(ReadQuest(list.At(i), i, content, chain, known));
}

} // namespace game
