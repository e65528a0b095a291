/*
 * Reads the skin stats and the incremental upgrades into their two lists in content, applying the
 * same family rules to both. ReadStat admits an entry's stat only if it is known, belongs to the
 * list's family and is new; RequireWholeFamily then looks for gaps once the list is complete.
 * Together they leave each member of a family listed exactly once. Description texts also pass
 * through ReadFormat, which checks their braces.
 */
#include "game/content/StatDefs.h"

#include "game/content/GameContent.h"
#include "game/content/JsonReader.h"

#include <spdlog/fmt/fmt.h>

#include <optional>
#include <utility>

namespace game {
namespace {

// A stat of the given family ("Skin_" or "Incremental_") that the list does not hold yet.
template <typename Def>
StatEnum ReadStat(const JsonReader& node, std::string_view family, const std::vector<Def>& earlier) {
  const std::string name = node.Text();
  const std::optional<StatEnum> stat = ParseStatEnum(name);
  // Fail must not return here, since the lines below dereference stat.
  if (!stat) node.Fail(fmt::format("unknown stat \"{}\"", name));
  // Catches a real stat in the wrong list: "Skin_Speed" among the incrementals parses, but lacks
  // the "Incremental_" prefix.
  if (!name.starts_with(family)) node.Fail(fmt::format("\"{}\" is not one of the {} stats", name, family));
  if (Contains(earlier, &Def::StatEnum, *stat)) node.Fail(fmt::format("duplicate stat \"{}\"", name));
  return *stat;
}

// Every caller asks for its stat by member, so each member of the family must be listed.
template <typename Def>
void RequireWholeFamily(const JsonReader& list, std::string_view family, const std::vector<Def>& defs) {
  // The index is cast straight to the enum, so StatEnumNames must keep the enum's order: index 5
  // is both "Incremental_Income" and Incremental_Income.
  for (size_t i = 0; i < StatEnumNames.size(); ++i)
    if (StatEnumNames[i].starts_with(family) && !Contains(defs, &Def::StatEnum, static_cast<StatEnum>(i)))
      list.Fail(fmt::format("missing stat \"{}\"", StatEnumNames[i]));
}

// The upgrades page fills {0} (and {1}) in itself; any other brace would break that formatting.
std::string ReadFormat(const JsonReader& node, char lastPlaceholder) {
  std::string text = node.Text();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{' && text[i] != '}') continue;
    // With lastPlaceholder '1', "{0}" and "{1}" pass, while "{2}", "{}" and "{{" do not. The
    // length test comes before the lookahead, so a text ending in "{0" is refused without reading
    // past its end.
    const bool placeholder = text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '0' &&
                             text[i + 1] <= lastPlaceholder;
    if (!placeholder)
      node.Fail(lastPlaceholder == '0' ? fmt::format("only {{0}} may stand in braces, got \"{}\"", text)
                                       : fmt::format("only {{0}} and {{1}} may stand in braces, got \"{}\"", text));
    // With the loop's own step this skips all three characters; otherwise the closing brace would
    // be met next and refused as a stray one.
    i += 2;
  }
  return text;
}

} // namespace

void ReadStats(const JsonReader& file, GameContent& content) {
  file.ExpectObject({"stats", "incrementals"});

  const JsonReader stats = file.Field("stats");
  const size_t statCount = stats.Entries();
  for (size_t i = 0; i < statCount; ++i) {
    const JsonReader entry = stats.At(i);
    entry.ExpectObject({"stat", "name"});
    StatDef def;
    def.StatEnum = ReadStat(entry.Field("stat"), "Skin_", content.Stats);
    def.StatName = entry.Field("name").Text();
    content.Stats.push_back(std::move(def));
  }
  // Runs after the loop because a gap shows only once every entry is in.
  RequireWholeFamily(stats, "Skin_", content.Stats);

  const JsonReader incrementals = file.Field("incrementals");
  const size_t incrementalCount = incrementals.Entries();
  for (size_t i = 0; i < incrementalCount; ++i) {
    const JsonReader entry = incrementals.At(i);
    entry.ExpectObject(
        {"stat", "name", "eventName", "description", "maxDescription", "iconColor", "values", "costs"});
    IncrementalDef def;
    def.StatEnum = ReadStat(entry.Field("stat"), "Incremental_", content.Incrementals);
    def.IncrementalName = entry.Field("name").Text();
    def.IncrementalEventName = entry.Field("eventName").Text();
    def.IncrementalDescription = ReadFormat(entry.Field("description"), '1');
    // Only {0} is allowed, as the top level has no next value to show.
    def.IncrementalMaxDescription = ReadFormat(entry.Field("maxDescription"), '0');
    def.IconColor = entry.Field("iconColor").Colour();
    def.StatValues = entry.Field("values").FloatList(0.0f);
    def.StatCosts = entry.Field("costs").FloatList(0.0f);
    content.Incrementals.push_back(std::move(def));
  }
  RequireWholeFamily(incrementals, "Incremental_", content.Incrementals);
}

} // namespace game
