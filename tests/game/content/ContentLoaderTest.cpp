/*
 * Checks that the loader turns a folder of JSON files into game content, and that it refuses a
 * broken folder with a message naming the file and the problem. Tests on the shipped folder read
 * it unchanged; the others work on a temporary ContentCopy, alter it through Patch or by swapping
 * out a file, and load that copy. A table of broken cases runs through a single parameterised
 * test. Patches address entries by index, as in /farms/2, so they depend on the order and number
 * of entries in the shipped files.
 */
#include "game/content/ContentLoader.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <stdlib.h>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The macro has to be defined by the build as a path string. Tests leave this folder as it is:
// whatever alters content does so in a ContentCopy.
const fs::path ShippedDir = ACREFIELD_CONTENT_DIR;

// A file that cannot be read or parsed makes Json::parse throw, which fails the calling test. No
// default value takes the place of missing data.
Json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  return Json::parse(in);
}

// Replaces the whole content of the file. The stream is closed, and so flushed, when the function
// returns, so a load that follows sees the full text. Binary mode keeps line ends as given.
void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// A private copy of the shipped content that a test may break.
class ContentCopy {
public:
  ContentCopy() {
    // mkdtemp needs the six trailing X characters and overwrites them in the buffer it is given.
    // That is why the string is not const and why _dir is taken from pattern after the call, when
    // it holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "acrefield-content-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    // An EXPECT, because gtest's ASSERT macros return from the function they stand in and do not
    // compile in a constructor.
    EXPECT_NE(made, nullptr) << "cannot create a temporary folder";
    _dir = pattern;
    // Takes the .json files that lie directly in the shipped folder; subfolders and other kinds of
    // file stay behind.
    for (const auto& entry : fs::directory_iterator(ShippedDir))
      if (entry.path().extension() == ".json") fs::copy_file(entry.path(), _dir / entry.path().filename());
  }
  // The error_code overload reports a failed removal through its argument. The throwing overload
  // could end the program, because an exception may not leave a destructor.
  ~ContentCopy() {
    std::error_code ignored;
    fs::remove_all(_dir, ignored);
  }
  // Two objects with the same _dir would both delete it, the first of them while the other still
  // needed the files.
  ContentCopy(const ContentCopy&) = delete;
  ContentCopy& operator=(const ContentCopy&) = delete;

  // The folder is deleted together with this object, so a path built from the result is of use
  // only while the copy is in scope.
  const fs::path& Dir() const { return _dir; }

  // Applies an RFC 6902 patch to one file.
  void Patch(const std::string& file, const std::string& patch) {
    // The file is read afresh on each call, so several patches to one file build on each other. A
    // replace or remove whose path does not exist makes patch throw, so an index that no longer
    // fits the shipped data fails the test instead of quietly leaving the copy intact. Indexes
    // count from 0: /farms/1/fields/2 is the third field of the second farm.
    const Json patched = ReadJson(_dir / file).patch(Json::parse(patch));
    WriteText(_dir / file, patched.dump(2));
  }

private:
  fs::path _dir;
};

// Loads a folder that is meant to be refused and hands back the message. The check does not end
// the test, so if the content loads after all, the failure is recorded here and the caller still
// gets a string to compare.
std::string LoadError(const fs::path& dir) {
  std::string error;
  const std::optional<game::GameContent> content = game::LoadContent(dir, &error);
  EXPECT_FALSE(content.has_value());
  return error;
}

TEST(ContentLoader, ShippedContentLoads) {
  // Starts with some text so that the last check can tell an error string the loader cleared from
  // one it did not touch.
  std::string error = "untouched";
  const std::optional<game::GameContent> content = game::LoadContent(ShippedDir, &error);
  ASSERT_TRUE(content.has_value()) << error;
  EXPECT_EQ(error, "");
}

// The numbers are ours to tune, but the shape the rest of the game relies on is fixed.
TEST(ContentLoader, ShippedContentKeepsItsShape) {
  const std::optional<game::GameContent> content = game::LoadContent(ShippedDir, nullptr);
  // An ASSERT, since everything below dereferences content, and an empty optional would make that
  // undefined.
  ASSERT_TRUE(content.has_value());

  // Stored keys and the always-unlocked first three follow this order.
  const std::vector<std::string> walletOrder = {"Coin",  "Gem",   "Wheat", "Lavender", "SunFlower", "Flour",
                                                "Egg",   "Grape", "Wine",  "Apple",    "Meat",      "Perfume",
                                                "Pepper", "HotSauce", "Milk", "Strawberry", "Oil"};
  std::vector<std::string> ids;
  for (const game::ResourceDef& resource : content->Resources) ids.push_back(resource.ID);
  // The order, the number and the exact spelling all count here. It is an ASSERT because the next
  // lines dereference what FindResource returns for Coin and Gem, so both must be known to exist.
  ASSERT_EQ(ids, walletOrder);
  EXPECT_EQ(content->FindResource("Coin")->BaseSellPrice, 0.0f);
  EXPECT_EQ(content->FindResource("Gem")->BaseSellPrice, 0.0f);

  const std::vector<int>& xp = content->Experience.LevelXPReqlist;
  EXPECT_GE(xp.size(), 60u);
  // is_sorted accepts equal neighbours, so two levels in a row may ask for the same amount; a drop
  // from one level to the next fails. The rewards below follow the same rule.
  EXPECT_TRUE(std::is_sorted(xp.begin(), xp.end()));
  const std::vector<int>& rewards = content->Experience.LevelMoneyRewards;
  EXPECT_TRUE(std::is_sorted(rewards.begin(), rewards.end()));

  // Values and costs are checked for order separately and their lengths are not compared, because
  // the loader accepts a cost list that is shorter than the list of values.
  for (const game::IncrementalDef& upgrade : content->Incrementals) {
    SCOPED_TRACE(upgrade.IncrementalName);
    EXPECT_GE(upgrade.StatValues.size(), 11u);
    EXPECT_TRUE(std::is_sorted(upgrade.StatValues.begin(), upgrade.StatValues.end()));
    EXPECT_TRUE(std::is_sorted(upgrade.StatCosts.begin(), upgrade.StatCosts.end()));
  }

  // Farm ids and crop ids are separate names. The third farm is Sunflower while its crop is
  // SunFlower, and the loader tells the two spellings apart, so they cannot be swapped for each
  // other.
  const std::vector<std::pair<std::string, std::string>> farmsAndCrops = {
      {"Wheat", "Wheat"}, {"Lavender", "Lavender"}, {"Sunflower", "SunFlower"}};
  // Stops before the loop if the counts differ, since the loop indexes both lists by the same i.
  ASSERT_EQ(content->Farms.size(), farmsAndCrops.size());
  for (size_t i = 0; i < farmsAndCrops.size(); ++i) {
    const game::FarmDef& farm = content->Farms[i];
    SCOPED_TRACE(farm.FarmID);
    EXPECT_EQ(farm.FarmID, farmsAndCrops[i].first);
    EXPECT_EQ(farm.CropResource, farmsAndCrops[i].second);
    EXPECT_EQ(farm.ReqCarLevel, static_cast<int>(i)); // each farm asks for the next harvester tier
    ASSERT_EQ(farm.Fields.size(), 3u);
    // Starts at 1 so that each field has one before it to compare with. The comparison is strict:
    // two fields of equal width fail.
    for (size_t f = 1; f < farm.Fields.size(); ++f) EXPECT_GT(farm.Fields[f].Width, farm.Fields[f - 1].Width);
  }

  // The shops' fixed rules: these harvesters and wagons are owned from the start. A fresh game's
  // harvester 0 is the one the first quest has the player take from the garage: free, not owned.
  const game::VehicleContent& vehicles = content->Vehicles;
  // The owned lists below reach index 12 for harvesters and 7 for wagons, so at least 13 and 8
  // entries are needed for those indexes to exist.
  EXPECT_GE(vehicles.Cars.size(), 13u);
  EXPECT_GE(vehicles.Wagons.size(), 8u);
  // An exact count, unlike the two above. The broken case CutterSizeBeyondCutters relies on it
  // too: it expects a cutterSize of 6 to be refused with a limit of 5.
  ASSERT_EQ(vehicles.Cutters.size(), 5u);
  EXPECT_EQ(vehicles.CarsOwnedAtStart, (std::vector<int>{3, 7, 12}));
  EXPECT_EQ(vehicles.WagonsOwnedAtStart, (std::vector<int>{2, 5, 7}));
  EXPECT_FALSE(vehicles.Cars[0].UnlockAtStart);
  EXPECT_EQ(vehicles.Cars[0].UnlockCost, 0.0f);
  // The farms ask for levels 0, 1 and 2, as checked above, so the loop counter stands for that
  // requirement. A harvester qualifies with a CarLevel at or above it, so a single strong one
  // could satisfy all three rounds.
  for (int level = 0; level < static_cast<int>(content->Farms.size()); ++level)
    EXPECT_TRUE(std::any_of(vehicles.CarsOwnedAtStart.begin(), vehicles.CarsOwnedAtStart.end(),
                            [&](int i) { return vehicles.Cars[static_cast<size_t>(i)].CarLevel >= level; }))
        << "no harvester owned at start enters the farms of level " << level;

  // The intro is short enough to sit through and calls each of its actions.
  const game::CinematicDef& intro = content->Cinematic;
  EXPECT_GE(intro.Length(), 10.0f);
  EXPECT_LE(intro.Length(), 15.0f);
  // Asks that each of these actions occurs at least once, at whatever time. That ShowRenamePanel
  // must come last is a rule of the loader, covered by NeverAsksTheName and CallAfterTheNamePanel
  // in the table.
  for (game::CinematicAction action : {game::CinematicAction::LookBack, game::CinematicAction::PlayerToIdle,
                                       game::CinematicAction::PlayerToThink, game::CinematicAction::ShowRenamePanel})
    EXPECT_TRUE(std::any_of(intro.Events.begin(), intro.Events.end(),
                            [action](const game::CinematicEvent& e) { return e.Action == action; }))
        << "the intro never calls action " << static_cast<int>(action);
}

// Every field lands in its own member: compares the defs with the raw files.
TEST(ContentLoader, ReadsEveryFieldIntoItsDef) {
  // The expected values come from the same files through a separate, plain parse. Tuning a shipped
  // number therefore needs no edit here, while two members mixed up by the loader show wherever
  // their values differ.
  const std::optional<game::GameContent> content = game::LoadContent(ShippedDir, nullptr);
  ASSERT_TRUE(content.has_value());

  const Json resources = ReadJson(ShippedDir / "resources.json")["resources"];
  // Equal sizes are a condition for the loop, which uses one index for both lists.
  ASSERT_EQ(content->Resources.size(), resources.size());
  for (size_t i = 0; i < resources.size(); ++i) {
    const game::ResourceDef& def = content->Resources[i];
    EXPECT_EQ(def.ID, resources[i]["id"]);
    EXPECT_EQ(def.Name, resources[i]["name"]);
    EXPECT_EQ(def.Description, resources[i]["description"]);
    // JSON fractions are parsed as double while the member is a float. Converting first rounds
    // both sides alike; the double 0.1 is not equal to 0.1f, so comparing directly would fail for
    // such a price.
    EXPECT_EQ(def.BaseSellPrice, resources[i]["baseSellPrice"].get<float>());
  }

  const Json levels = ReadJson(ShippedDir / "levels.json");
  // Compared as whole lists, so a missing, extra or reordered level fails as well as a wrong
  // number.
  EXPECT_EQ(content->Experience.LevelXPReqlist, levels["levelXPReqlist"].get<std::vector<int>>());
  EXPECT_EQ(content->Experience.LevelMoneyRewards, levels["levelMoneyRewards"].get<std::vector<int>>());

  const Json stats = ReadJson(ShippedDir / "stats.json");
  ASSERT_EQ(content->Stats.size(), stats["stats"].size());
  for (size_t i = 0; i < content->Stats.size(); ++i) {
    // The enum is turned back into its name for the comparison, so this also checks that Name and
    // the loader's lookup of stat names agree.
    EXPECT_EQ(game::Name(content->Stats[i].StatEnum), stats["stats"][i]["stat"].get<std::string>());
    EXPECT_EQ(content->Stats[i].StatName, stats["stats"][i]["name"]);
  }
  ASSERT_EQ(content->Incrementals.size(), stats["incrementals"].size());
  for (size_t i = 0; i < content->Incrementals.size(); ++i) {
    const game::IncrementalDef& def = content->Incrementals[i];
    const Json& raw = stats["incrementals"][i];
    EXPECT_EQ(game::Name(def.StatEnum), raw["stat"].get<std::string>());
    EXPECT_EQ(def.IncrementalName, raw["name"]);
    EXPECT_EQ(def.IncrementalEventName, raw["eventName"]);
    EXPECT_EQ(def.IncrementalDescription, raw["description"]);
    EXPECT_EQ(def.IncrementalMaxDescription, raw["maxDescription"]);
    // The raw numbers are converted to float as a list, for the same rounding on both sides as
    // with the prices.
    EXPECT_EQ(def.StatValues, raw["values"].get<std::vector<float>>());
    EXPECT_EQ(def.StatCosts, raw["costs"].get<std::vector<float>>());
  }

  const Json farms = ReadJson(ShippedDir / "farms.json")["farms"];
  ASSERT_EQ(content->Farms.size(), farms.size());
  for (size_t i = 0; i < farms.size(); ++i) {
    const game::FarmDef& def = content->Farms[i];
    const Json& raw = farms[i];
    EXPECT_EQ(def.FarmID, raw["id"]);
    EXPECT_EQ(def.FarmIndex, raw["index"]);
    EXPECT_EQ(def.CropResource, raw["crop"]);
    EXPECT_EQ(def.CropDetailValue, raw["cropDetailValue"]);
    EXPECT_EQ(def.CropResetMin, raw["cropResetMin"].get<float>());
    EXPECT_EQ(def.ReqCarLevel, raw["reqCarLevel"]);
    // The file keeps the position as an array and the def as a glm::vec3, so the parts are matched
    // by hand in the order x, y, z. The loader refuses an array without exactly 3 numbers, so
    // these indexes exist once the content has loaded.
    const std::vector<float> spawnPos = raw["spawnPos"].get<std::vector<float>>();
    EXPECT_EQ(def.SpawnPos, glm::vec3(spawnPos[0], spawnPos[1], spawnPos[2]));
    EXPECT_EQ(def.UpgradeCosts, raw["upgradeCosts"].get<std::vector<float>>());
    // Farms hold fields of their own, so the count is checked for each farm before its inner loop.
    ASSERT_EQ(def.Fields.size(), raw["fields"].size());
    for (size_t f = 0; f < def.Fields.size(); ++f) {
      EXPECT_EQ(def.Fields[f].Width, raw["fields"][f]["width"].get<float>());
      EXPECT_EQ(def.Fields[f].detailResolution, raw["fields"][f]["detailResolution"]);
    }
  }
}

// Every resource but the two currencies lies on a pile of its own; the field crops' piles hold 1000.
TEST(ContentLoader, EveryGoodHasAPileAndItsSlotsAreAGridCentredOnIt) {
  ContentCopy copy;
  // Three columns and two rows, so that swapping the two would give a different list of positions.
  // The rest of the file stays as shipped, and the checks on limits below use those shipped
  // values.
  copy.Patch("piles.json", R"([{"op":"replace","path":"/piles/0/slots","value":{"columns":3,"rows":2,"spacing":0.5}}])");
  const std::optional<game::GameContent> content = game::LoadContent(copy.Dir(), nullptr);
  ASSERT_TRUE(content.has_value());
  const auto& piles = content->Storage.Piles;
  for (const game::ResourceDef& resource : content->Resources) {
    const auto pile = std::find_if(piles.begin(), piles.end(), [&](const auto& p) { return p.Resource == resource.ID; });
    // Compares two truth values, so it fails both ways: for a good that has no pile, and for a
    // pile that holds Coin or Gem.
    EXPECT_EQ(pile != piles.end(), resource.ID != "Coin" && resource.ID != "Gem") << resource.ID;
    if (pile != piles.end()) {
      const bool crop = std::any_of(content->Farms.begin(), content->Farms.end(),
                                    [&](const game::FarmDef& farm) { return farm.CropResource == resource.ID; });
      // This works both ways too. A field crop whose limit is not 1000 fails, and so does another
      // good whose limit happens to be 1000.
      EXPECT_EQ(pile->DefaultLimit == 1000, crop) << resource.ID;
    }
  }
  const game::PileDef& first = piles[0];
  // The count is not in the patch; it follows from the grid as 3 * 2.
  EXPECT_EQ(first.SortCount, 6);
  // Positions run along the columns first, then to the next row. With a spacing of 0.5 the columns
  // lie at (c - 1) * 0.5, giving -0.5, 0 and 0.5, and the rows at (r - 0.5) * 0.5, giving -0.25
  // and 0.25. The last slot, column 2 of row 1, is thus (0.5, 0.25). These numbers are exact in
  // binary, so plain equality is enough.
  const std::vector<glm::vec2> grid{{-0.5f, -0.25f}, {0.0f, -0.25f}, {0.5f, -0.25f}, {-0.5f, 0.25f}, {0.0f, 0.25f}, {0.5f, 0.25f}};
  EXPECT_EQ(first.resourcePositions, grid);
}

TEST(ContentLoader, ReadsColoursAsOpaqueUnitChannels) {
  ContentCopy copy;
  // Each pair of hex digits is one channel: ff is 255 and becomes 1, 80 is 128 and becomes 128 /
  // 255, and 00 becomes 0. This colour uses lower case and the farm's upper case, so both have to
  // be read.
  copy.Patch("resources.json", R"([{"op":"replace","path":"/resources/0/iconColor","value":"#ff8000"}])");
  copy.Patch("farms.json", R"([{"op":"replace","path":"/farms/0/cropColor","value":"#00FF33"}])");
  const std::optional<game::GameContent> content = game::LoadContent(copy.Dir(), nullptr);
  ASSERT_TRUE(content.has_value());
  // The fourth channel is not written in the file and has to come out as 1. The comparison is
  // exact, so the loader must arrive at the same float as a division by 255.
  EXPECT_EQ(content->Resources[0].IconColor, glm::vec4(1.0f, 128 / 255.0f, 0.0f, 1.0f));
  EXPECT_EQ(content->Farms[0].CropColor, glm::vec4(0.0f, 1.0f, 51 / 255.0f, 1.0f));
}

TEST(ContentLoader, FirstProblemWinsAndIsLogged) {
  ContentCopy copy;
  // Three problems are planted in two files. The unknown crop goes in first but must not be the
  // one reported: resources.json is reported ahead of farms.json, and within it entry 6 ahead of
  // entry 9.
  copy.Patch("farms.json", R"([{"op":"replace","path":"/farms/0/crop","value":"Rye"}])");
  copy.Patch("resources.json", R"([{"op":"replace","path":"/resources/6/baseSellPrice","value":-2},
                                   {"op":"replace","path":"/resources/9/baseSellPrice","value":-3}])");
  // Created before the load, so that it is in place when the message is logged.
  engine::LogCapture capture;
  const std::string expected = "resources.json: resources[6].baseSellPrice: must not be negative, got -2";
  EXPECT_EQ(LoadError(copy.Dir()), expected);
  EXPECT_TRUE(capture.Contains(expected));
  // With no string to fill, a refusal still has to come back as an empty optional.
  EXPECT_FALSE(game::LoadContent(copy.Dir(), nullptr).has_value());
}

// Variants that look odd but are meant to load.
TEST(ContentLoader, AcceptsTheEdgesOfEachRule) {
  using Patches = std::vector<std::pair<std::string, std::string>>; // file, patch
  // The variants keep just inside a rule or change something that is free. A resolution of 4096
  // loads while 4097 is refused, and a cropResetMin of 0 loads while -0.5 is refused. Farm indexes
  // must differ but may leave gaps, as 7 does. One level is enough, costs may be fewer than
  // values, a description needs no placeholder, and the stats may come in another order. The new
  // resource brings its icon along, which the loader demands, but no pile, which it does not.
  const std::vector<Patches> variants = {
      {{"farms.json", R"([{"op":"replace","path":"/farms/0/fields/0/detailResolution","value":4096}])"}},
      {{"farms.json", R"([{"op":"replace","path":"/farms/0/cropResetMin","value":0}])"}},
      {{"farms.json", R"([{"op":"replace","path":"/farms/2/index","value":7}])"}},
      {{"levels.json", R"([{"op":"replace","path":"/levelXPReqlist","value":[1]},
                          {"op":"replace","path":"/levelMoneyRewards","value":[0]}])"}},
      {{"stats.json", R"([{"op":"replace","path":"/incrementals/0/costs","value":[50]}])"}},
      {{"stats.json", R"([{"op":"replace","path":"/incrementals/1/description","value":"Faster"}])"}},
      {{"stats.json", R"([{"op":"move","from":"/stats/0","path":"/stats/4"}])"}},
      {{"resources.json", R"([{"op":"add","path":"/resources/-","value":
          {"id":"Honey","name":"Honey","description":"","baseSellPrice":0.5,"iconColor":"#E0A030"}}])"},
       {"icons.json", R"([{"op":"add","path":"/icons/Honey","value":"U+1F36F"}])"}},
  };
  for (const Patches& variant : variants) {
    SCOPED_TRACE(variant.front().second);
    // A new copy for each variant keeps its patches from reaching the next one. Patches within a
    // variant go into the same copy before the load, because Honey without its icon would be
    // refused.
    ContentCopy copy;
    for (const auto& [file, patch] : variant) copy.Patch(file, patch);
    std::string error;
    EXPECT_TRUE(game::LoadContent(copy.Dir(), &error).has_value()) << error;
  }
}

TEST(ContentLoader, ReadsIconsAsOneCharacterEach) {
  ContentCopy copy;
  copy.Patch("icons.json", R"([{"op":"replace","path":"/icons/Wheat","value":"U+1f33e"},
                               {"op":"replace","path":"/icons/Gem","value":"U+2699 U+FE0F"},
                               {"op":"add","path":"/icons/Extra","value":"U+0041"}])");
  std::string error;
  const std::optional<game::GameContent> content = game::LoadContent(copy.Dir(), &error);
  ASSERT_TRUE(content.has_value()) << error;
  // Gives 0 for a name that is not there, which matches none of the expected numbers, so a missing
  // icon fails the check. The return type is deduced, so both returns must have one type; if
  // Codepoint changes type, 0u has to follow.
  const auto codepoint = [&](std::string_view name) {
    for (const game::IconDef& icon : content->Icons)
      if (icon.Name == name) return icon.Codepoint;
    return 0u;
  };
  EXPECT_EQ(codepoint("Wheat"), 0x1F33Eu) << "hex digits of either case";
  // The file gives Gem two code points and one is stored: U+FE0F is dropped. That leniency does
  // not reach joined sequences, as U+1F9D1 U+200D U+1F33E is refused in the table for not being
  // one character.
  EXPECT_EQ(codepoint("Gem"), 0x2699u) << "the presentation selector asks for what icons draw anyway";
  EXPECT_EQ(codepoint("Extra"), 0x41u) << "icons nothing draws yet are allowed";
}

// The check a run that draws makes at start: the packaged font draws every shipped icon, and a
// character it lacks is refused naming the icon.
TEST(ContentLoader, TheIconFontDrawsEveryShippedIconAndRefusesAMissingGlyph) {
  // Not const, because the Wheat icon is overwritten further down to provoke a refusal.
  std::optional<game::GameContent> content = game::LoadContent(ShippedDir, nullptr);
  ASSERT_TRUE(content.has_value());
  std::string error;
  const auto atlas = game::BuildIconAtlas(*content, ACREFIELD_ICON_FONT_PATH, &error);
  ASSERT_TRUE(atlas) << error;
  // The atlas must have as many entries as there are icons, which includes those that belong to no
  // resource, such as Settings. The loop after it looks up each resource by its id, the name its
  // icon goes by.
  EXPECT_EQ(atlas->Count(), content->Icons.size());
  for (const game::ResourceDef& resource : content->Resources) EXPECT_NE(atlas->Find(resource.ID), nullptr);

  // U+0416 is a Cyrillic letter, which the test counts on the icon font not having. The change is
  // made to the loaded content, not to a file, so the loader's own checks are not involved and the
  // refusal has to come from building the atlas.
  for (game::IconDef& icon : content->Icons)
    if (icon.Name == "Wheat") icon.Codepoint = 0x0416;
  engine::LogCapture log;
  EXPECT_FALSE(game::BuildIconAtlas(*content, ACREFIELD_ICON_FONT_PATH, &error));
  EXPECT_EQ(error, "icons.json: icons.Wheat: the font has no glyph for U+0416");
  EXPECT_TRUE(log.Contains(error));
  // The content still carries the changed Wheat icon here, yet the message has to be about the
  // font file. An unreadable font is therefore reported ahead of a missing glyph.
  EXPECT_FALSE(game::BuildIconAtlas(*content, "/nonexistent/emoji.ttf", &error));
  // rfind with position 0 can match at the start only, so this tests for a prefix. The message may
  // go on after the path, and the check does not depend on how.
  EXPECT_EQ(error.rfind("icons.json: cannot read the icon font /nonexistent/emoji.ttf", 0), 0u) << error;
}

// The ways a case can damage its copy. Patch alters one part of valid JSON, Replace puts in new
// text that need not be JSON, Remove deletes the file, and MakeFolder leaves a folder under the
// file's name. A new value needs its own branch in the switch below; without one the copy stays
// intact, loads, and fails the test.
enum class Break { Patch, Replace, Remove, MakeFolder };

// One row of the table. The members point to string literals, which last for the whole run, so
// gtest can copy rows without anything being owned or freed.
struct BrokenCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold no spaces
  // or punctuation.
  const char* Name;
  Break How;
  // A file name relative to the copy's folder, such as farms.json.
  const char* File;
  // Remove and MakeFolder do not read this text, so their rows leave it empty.
  const char* Text;     // the JSON patch, or the new text of the file
  const char* Expected; // must appear in the error: the file, the field path and the problem
};

// gtest finds this function through the namespace of its argument, so it has to stay in the same
// namespace as BrokenCase. Without it a failing case would be printed as the raw bytes of the
// struct.
void PrintTo(const BrokenCase& broken, std::ostream* out) { *out << broken.Name; }

// Holds nothing of its own: the copy is made in the test body, so the damage done by one row
// cannot reach another.
class BrokenContent : public testing::TestWithParam<BrokenCase> {};

// A row makes one kind of damage, but that can break more than one rule, and then the order of the
// loader's checks decides what is reported. NoFields empties the fields while three upgrade costs
// remain, and the message must speak of the empty list, not of the lengths. CropRenamed must be
// reported as a resource missing from resources.json, not as an unknown crop in farms.json.
TEST_P(BrokenContent, IsRefusedNamingFileAndField) {
  const BrokenCase& broken = GetParam();
  ContentCopy copy;
  const fs::path path = copy.Dir() / broken.File;
  switch (broken.How) {
  case Break::Patch: copy.Patch(broken.File, broken.Text); break;
  // Writes the text as it stands, without parsing it, which is what allows broken JSON, an empty
  // file or a field written twice. A patch could not produce these, since its result is always
  // valid JSON.
  case Break::Replace: WriteText(path, broken.Text); break;
  case Break::Remove: fs::remove(path); break;
  case Break::MakeFolder:
    // The file has to go first, because create_directory does not put a folder in the place of an
    // existing file.
    fs::remove(path);
    fs::create_directory(path);
    break;
  }
  // Looks for the expected text anywhere in the message, so a row may give just its beginning, as
  // NotJson does before the parser's own words. If the copy loads after all, LoadError records
  // that as a failure of its own. The call in the output runs only when this check fails, and then
  // loads the copy a second time.
  EXPECT_NE(LoadError(copy.Dir()).find(broken.Expected), std::string::npos)
      << "error: " << LoadError(copy.Dir()) << "\nexpected to contain: " << broken.Expected;
}

// Shortens the most frequent kind of row, a JSON patch to one file. Rows that remove or replace a
// file, or put a folder in its place, name their Break value and are written out in full.
BrokenCase Patched(const char* name, const char* file, const char* patch, const char* expected) {
  return {name, Break::Patch, file, patch, expected};
}

const BrokenCase BrokenCases[] = {
    // Files
    {"MissingFile", Break::Remove, "farms.json", "", "farms.json: file not found"},
    {"FolderInPlaceOfFile", Break::MakeFolder, "levels.json", "", "levels.json: not a regular file"},
    {"NotJson", Break::Replace, "stats.json", R"({"stats": [)",
     "stats.json: not valid JSON: [json.exception.parse_error"},
    {"EmptyFile", Break::Replace, "resources.json", "", "resources.json: not valid JSON"},
    {"TopLevelNotObject", Break::Replace, "levels.json", "[5, 8]", "levels.json: expected an object, got array"},
    {"FieldTwice", Break::Replace, "icons.json",
     R"({"icons": {"Coin": "U+1FA99", "Gem": "U+1F48E", "Coin": "U+1F4B0"}})", R"(icons.json: duplicate field "Coin")"},
    {"FieldTwiceDeeper", Break::Replace, "levels.json",
     R"({"levelXPReqlist": [{"a": 1}, {"a": 2, "a": 3}], "levelMoneyRewards": [1]})",
     R"(levels.json: duplicate field "a")"},
    // Types
    Patched("NameNotString", "resources.json", R"([{"op":"replace","path":"/resources/2/name","value":5}])",
            "resources.json: resources[2].name: expected a string, got number"),
    Patched("MinutesNotNumber", "farms.json", R"([{"op":"replace","path":"/farms/0/cropResetMin","value":"ten"}])",
            "farms.json: farms[0].cropResetMin: expected a number, got string"),
    Patched("FractionalIndex", "farms.json", R"([{"op":"replace","path":"/farms/1/index","value":1.5}])",
            "farms.json: farms[1].index: expected a whole number, got 1.5"),
    Patched("ListNotArray", "levels.json", R"([{"op":"replace","path":"/levelXPReqlist","value":5}])",
            "levels.json: levelXPReqlist: expected an array, got number"),
    Patched("EntryNotObject", "stats.json", R"([{"op":"replace","path":"/stats/3","value":"Skin_Speed"}])",
            "stats.json: stats[3]: expected an object, got string"),
    Patched("SpawnPosTooShort", "farms.json", R"([{"op":"replace","path":"/farms/2/spawnPos","value":[1, 2]}])",
            "farms.json: farms[2].spawnPos: expected 3 numbers, got 2"),
    Patched("IntTooLarge", "levels.json", R"([{"op":"replace","path":"/levelXPReqlist/0","value":3000000000}])",
            "levels.json: levelXPReqlist[0]: 3000000000 is out of range"),
    Patched("FloatTooLarge", "resources.json",
            R"([{"op":"replace","path":"/resources/3/baseSellPrice","value":1e300}])",
            "resources.json: resources[3].baseSellPrice: 1e+300 is out of range"),
    // Missing fields
    Patched("MissingPrice", "resources.json", R"([{"op":"remove","path":"/resources/4/baseSellPrice"}])",
            "resources.json: resources[4].baseSellPrice: missing required field"),
    Patched("MissingIncrementals", "stats.json", R"([{"op":"remove","path":"/incrementals"}])",
            "stats.json: incrementals: missing required field"),
    Patched("MissingFieldWidth", "farms.json", R"([{"op":"remove","path":"/farms/0/fields/1/width"}])",
            "farms.json: farms[0].fields[1].width: missing required field"),
    // Unknown fields
    Patched("MisspeltField", "resources.json",
            R"([{"op":"move","from":"/resources/0/name","path":"/resources/0/nmae"}])",
            "resources.json: resources[0].nmae: unknown field"),
    Patched("UnknownTopField", "stats.json", R"([{"op":"add","path":"/skins","value":[]}])",
            "stats.json: skins: unknown field"),
    Patched("UnknownFieldInField", "farms.json", R"([{"op":"add","path":"/farms/1/fields/0/height","value":3}])",
            "farms.json: farms[1].fields[0].height: unknown field"),
    // Duplicates
    Patched("DuplicateResource", "resources.json", R"([{"op":"replace","path":"/resources/3/id","value":"Wheat"}])",
            R"(resources.json: resources[3].id: duplicate id "Wheat")"),
    Patched("DuplicateStat", "stats.json", R"([{"op":"replace","path":"/stats/2/stat","value":"Skin_Income"}])",
            R"(stats.json: stats[2].stat: duplicate stat "Skin_Income")"),
    Patched("DuplicateIncremental", "stats.json",
            R"([{"op":"replace","path":"/incrementals/1/stat","value":"Incremental_Income"}])",
            R"(stats.json: incrementals[1].stat: duplicate stat "Incremental_Income")"),
    Patched("DuplicateFarmId", "farms.json", R"([{"op":"replace","path":"/farms/2/id","value":"Wheat"}])",
            R"(farms.json: farms[2].id: duplicate id "Wheat")"),
    Patched("DuplicateFarmIndex", "farms.json", R"([{"op":"replace","path":"/farms/1/index","value":0}])",
            "farms.json: farms[1].index: duplicate index 0"),
    // Unknown names
    Patched("UnknownCrop", "farms.json", R"([{"op":"replace","path":"/farms/1/crop","value":"Lavendr"}])",
            R"(farms.json: farms[1].crop: unknown resource "Lavendr")"),
    Patched("CropIdIsCaseSensitive", "farms.json", R"([{"op":"replace","path":"/farms/2/crop","value":"Sunflower"}])",
            R"(farms.json: farms[2].crop: unknown resource "Sunflower")"),
    Patched("UnknownStat", "stats.json", R"([{"op":"replace","path":"/stats/1/stat","value":"Skin_Speeed"}])",
            R"(stats.json: stats[1].stat: unknown stat "Skin_Speeed")"),
    Patched("IncrementalAmongSkinStats", "stats.json",
            R"([{"op":"replace","path":"/stats/0/stat","value":"Incremental_Income"}])",
            R"(stats.json: stats[0].stat: "Incremental_Income" is not one of the Skin_ stats)"),
    Patched("SkinStatAmongIncrementals", "stats.json",
            R"([{"op":"replace","path":"/incrementals/0/stat","value":"Skin_Income"}])",
            R"(stats.json: incrementals[0].stat: "Skin_Income" is not one of the Incremental_ stats)"),
    Patched("SkinStatLeftOut", "stats.json", R"([{"op":"remove","path":"/stats/4"}])",
            R"(stats.json: stats: missing stat "Skin_ProductionCost")"),
    Patched("IncrementalLeftOut", "stats.json", R"([{"op":"remove","path":"/incrementals/2"}])",
            R"(stats.json: incrementals: missing stat "Incremental_Capacity")"),
    // Required resources
    Patched("NoGem", "resources.json", R"([{"op":"remove","path":"/resources/1"}])",
            R"(resources.json: resources: missing resource "Gem")"),
    Patched("CropRenamed", "resources.json", R"([{"op":"replace","path":"/resources/4/id","value":"Sunflower"}])",
            R"(resources.json: resources: missing resource "SunFlower")"),
    // Ids and texts
    Patched("EmptyResourceId", "resources.json", R"([{"op":"replace","path":"/resources/8/id","value":""}])",
            "resources.json: resources[8].id: must not be empty"),
    Patched("FarmIdWithPath", "farms.json", R"([{"op":"replace","path":"/farms/0/id","value":"../Wheat"}])",
            R"(farms.json: farms[0].id: may hold only letters, digits and _, got "../Wheat")"),
    Patched("EmptyStatName", "stats.json", R"([{"op":"replace","path":"/stats/0/name","value":""}])",
            "stats.json: stats[0].name: must not be empty"),
    Patched("StrayPlaceholder", "stats.json",
            R"([{"op":"replace","path":"/incrementals/0/description","value":"Income +{2}%"}])",
            "stats.json: incrementals[0].description: only {0} and {1} may stand in braces"),
    Patched("NextValueInMaxText", "stats.json",
            R"([{"op":"replace","path":"/incrementals/2/maxDescription","value":"Capacity +{1}"}])",
            "stats.json: incrementals[2].maxDescription: only {0} may stand in braces"),
    // Ranges
    Patched("NegativePrice", "resources.json", R"([{"op":"replace","path":"/resources/5/baseSellPrice","value":-1}])",
            "resources.json: resources[5].baseSellPrice: must not be negative, got -1"),
    Patched("ZeroXp", "levels.json", R"([{"op":"replace","path":"/levelXPReqlist/3","value":0}])",
            "levels.json: levelXPReqlist[3]: must be at least 1, got 0"),
    Patched("NegativeLevelReward", "levels.json", R"([{"op":"replace","path":"/levelMoneyRewards/2","value":-100}])",
            "levels.json: levelMoneyRewards[2]: must not be negative, got -100"),
    Patched("NegativeUpgradeCost", "stats.json", R"([{"op":"replace","path":"/incrementals/2/costs/1","value":-5}])",
            "stats.json: incrementals[2].costs[1]: must not be negative, got -5"),
    Patched("NegativeUpgradeValue", "stats.json", R"([{"op":"replace","path":"/incrementals/1/values/4","value":-20}])",
            "stats.json: incrementals[1].values[4]: must not be negative, got -20"),
    Patched("NegativeFarmCost", "farms.json", R"([{"op":"replace","path":"/farms/0/upgradeCosts/0","value":-400}])",
            "farms.json: farms[0].upgradeCosts[0]: must not be negative, got -400"),
    Patched("NegativeCarLevel", "farms.json", R"([{"op":"replace","path":"/farms/1/reqCarLevel","value":-1}])",
            "farms.json: farms[1].reqCarLevel: must not be negative, got -1"),
    Patched("NegativeFarmIndex", "farms.json", R"([{"op":"replace","path":"/farms/0/index","value":-1}])",
            "farms.json: farms[0].index: must not be negative, got -1"),
    Patched("ZeroDensity", "farms.json", R"([{"op":"replace","path":"/farms/2/cropDetailValue","value":0}])",
            "farms.json: farms[2].cropDetailValue: must be at least 1, got 0"),
    Patched("NegativeRegrowth", "farms.json", R"([{"op":"replace","path":"/farms/0/cropResetMin","value":-0.5}])",
            "farms.json: farms[0].cropResetMin: must not be negative, got -0.5"),
    Patched("ZeroWidth", "farms.json", R"([{"op":"replace","path":"/farms/0/fields/0/width","value":0}])",
            "farms.json: farms[0].fields[0].width: must be above 0, got 0"),
    Patched("ZeroResolution", "farms.json",
            R"([{"op":"replace","path":"/farms/1/fields/2/detailResolution","value":0}])",
            "farms.json: farms[1].fields[2].detailResolution: must be at least 1, got 0"),
    Patched("ResolutionTooFine", "farms.json",
            R"([{"op":"replace","path":"/farms/1/fields/2/detailResolution","value":4097}])",
            "farms.json: farms[1].fields[2].detailResolution: must be at most 4096, got 4097"),
    // Empty lists and lengths
    Patched("NoResources", "resources.json", R"([{"op":"replace","path":"/resources","value":[]}])",
            "resources.json: resources: must not be empty"),
    Patched("NoLevels", "levels.json", R"([{"op":"replace","path":"/levelXPReqlist","value":[]}])",
            "levels.json: levelXPReqlist: must not be empty"),
    Patched("NoUpgradeValues", "stats.json", R"([{"op":"replace","path":"/incrementals/0/values","value":[]}])",
            "stats.json: incrementals[0].values: must not be empty"),
    Patched("NoFields", "farms.json", R"([{"op":"replace","path":"/farms/0/fields","value":[]}])",
            "farms.json: farms[0].fields: must not be empty"),
    Patched("RewardsShorterThanLevels", "levels.json",
            R"([{"op":"replace","path":"/levelXPReqlist","value":[5, 8]},
                {"op":"replace","path":"/levelMoneyRewards","value":[100]}])",
            "levels.json: levelMoneyRewards: must have the length of levelXPReqlist (2), got 1"),
    Patched("CostMissingForAField", "farms.json", R"([{"op":"remove","path":"/farms/0/upgradeCosts/2"}])",
            "farms.json: farms[0].upgradeCosts: must have the length of fields (3), got 2"),
    // Colours
    Patched("ColourByName", "resources.json", R"([{"op":"replace","path":"/resources/0/iconColor","value":"red"}])",
            R"(resources.json: resources[0].iconColor: expected a colour "#RRGGBB", got "red")"),
    Patched("ColourNotHex", "stats.json", R"([{"op":"replace","path":"/incrementals/1/iconColor","value":"#12345G"}])",
            R"(stats.json: incrementals[1].iconColor: expected a colour "#RRGGBB", got "#12345G")"),
    Patched("ColourShortForm", "farms.json", R"([{"op":"replace","path":"/farms/0/cropColor","value":"#FFF"}])",
            R"(farms.json: farms[0].cropColor: expected a colour "#RRGGBB", got "#FFF")"),
    // Scene-wide settings
    {"SettingsMissing", Break::Remove, "game.json", "", "game.json: file not found"},
    Patched("SkipNotBool", "game.json", R"([{"op":"replace","path":"/skipCinematic","value":1}])",
            "game.json: skipCinematic: expected true or false, got number"),
    Patched("TutorialOutOfRange", "game.json", R"([{"op":"replace","path":"/tutorialActive","value":2}])",
            "game.json: tutorialActive:"),
    // The base's look
    Patched("UnknownShape", "base.json", R"([{"op":"replace","path":"/buildings/0/parts/0/shape","value":"pyramid"}])",
            R"(base.json: buildings[0].parts[0].shape: unknown shape "pyramid")"),
    Patched("DuplicateBuilding", "base.json", R"([{"op":"replace","path":"/buildings/1/id","value":"Silo"}])",
            R"(base.json: buildings[1].id: duplicate id "Silo")"),
    Patched("BuildingWithoutParts", "base.json", R"([{"op":"replace","path":"/buildings/0/parts","value":[]}])",
            "base.json: buildings[0].parts: must not be empty"),
    Patched("FlatGround", "base.json", R"([{"op":"replace","path":"/groundSize","value":[60, 0]}])",
            "base.json: groundSize[1]: must be above 0"),
    Patched("FootprintBoxAndCircle", "base.json",
            R"([{"op":"replace","path":"/buildings/0/collider","value":{"box":[2, 2],"circle":1}}])",
            R"(base.json: buildings[0].collider: expected one of "box": [width, depth] or "circle": radius)"),
    Patched("FlatFootprint", "base.json", R"([{"op":"replace","path":"/buildings/0/collider","value":{"box":[2, 0]}}])",
            "base.json: buildings[0].collider.box: must be above 0"),
    Patched("PathOfNoLength", "base.json", R"([{"op":"replace","path":"/paths/0/to","value":[-8, 10]}])",
            R"(base.json: paths[0].to: must differ from "from")"),
    Patched("FarmerOffTheGround", "base.json", R"([{"op":"replace","path":"/farmer/start","value":[0, 0, 40]}])",
            "base.json: farmer.start: must stand on the ground"),
    Patched("StandingFarmer", "base.json", R"([{"op":"replace","path":"/farmer/speed","value":0}])",
            "base.json: farmer.speed: must be above 0"),
    // Harvesters, wagons and cutters
    {"VehiclesMissing", Break::Remove, "vehicles.json", "", "vehicles.json: file not found"},
    Patched("CutterSizeBeyondCutters", "vehicles.json", R"([{"op":"replace","path":"/cars/2/cutterSize","value":6}])",
            "vehicles.json: cars[2].cutterSize: must be at most 5, got 6"),
    Patched("CarNameLeavesPlainKeys", "vehicles.json", R"([{"op":"replace","path":"/cars/0/name","value":"a/b"}])",
            "vehicles.json: cars[0].name: may hold only letters, digits and _"),
    Patched("DuplicateWagon", "vehicles.json", R"([{"op":"replace","path":"/wagons/1/name","value":"Cart"}])",
            R"(vehicles.json: wagons[1].name: duplicate name "Cart")"),
    Patched("NoHarvester", "vehicles.json", R"([{"op":"replace","path":"/cars","value":[]}])",
            "vehicles.json: cars: must not be empty"),
    Patched("WagonNamedAsAHarvester", "vehicles.json", R"([{"op":"replace","path":"/wagons/0/name","value":"Pony"}])",
            R"(vehicles.json: wagons[0].name: "Pony" names a harvester too)"),
    Patched("StandingHarvester", "vehicles.json", R"([{"op":"replace","path":"/cars/1/speed","value":0}])",
            "vehicles.json: cars[1].speed: must be above 0"),
    Patched("OwnedWagonBeyondList", "vehicles.json", R"([{"op":"replace","path":"/wagonsOwnedAtStart/1","value":8}])",
            "vehicles.json: wagonsOwnedAtStart[1]: must be at most 7, got 8"),
    Patched("FlatCutter", "vehicles.json",
            R"([{"op":"replace","path":"/cutters/0/outline","value":[[0,0],[1,1],[2,2]]}])",
            "vehicles.json: cutters[0].outline: encloses no area"),
    Patched("CutterOfTwoPoints", "vehicles.json",
            R"([{"op":"replace","path":"/cutters/1/outline","value":[[0,0],[1,1]]}])",
            "vehicles.json: cutters[1].outline: needs at least 3 points"),
    // Piles: ids name files inside the data folder and stored keys
    {"PilesMissing", Break::Remove, "piles.json", "", "piles.json: file not found"},
    Patched("PileIdLeavesTheDataFolder", "piles.json", R"([{"op":"replace","path":"/piles/0/id","value":"../state"}])",
            "piles.json: piles[0].id: may hold only letters, digits and _"),
    Patched("PileIdWithSeparator", "piles.json", R"([{"op":"replace","path":"/piles/2/id","value":"Resource/x"}])",
            "piles.json: piles[2].id: may hold only letters, digits and _"),
    Patched("PileIdIsAResourceId", "piles.json", R"([{"op":"replace","path":"/piles/1/id","value":"Gem"}])",
            R"(piles.json: piles[1].id: "Gem" is also a resource id)"),
    Patched("DuplicatePileId", "piles.json", R"([{"op":"replace","path":"/piles/1/id","value":"WheatPile"}])",
            R"(piles.json: piles[1].id: duplicate id "WheatPile")"),
    Patched("PileOfUnknownResource", "piles.json", R"([{"op":"replace","path":"/piles/3/resource","value":"Flower"}])",
            R"(piles.json: piles[3].resource: unknown resource "Flower")"),
    Patched("TwoPilesOfOneResource", "piles.json", R"([{"op":"replace","path":"/piles/4/resource","value":"Wheat"}])",
            R"(piles.json: piles[4].resource: "Wheat" already has a pile)"),
    Patched("PileWithoutSlots", "piles.json", R"([{"op":"replace","path":"/piles/0/slots/columns","value":0}])",
            "piles.json: piles[0].slots.columns: must be at least 1, got 0"),
    Patched("NegativeVisualLimit", "piles.json", R"([{"op":"replace","path":"/piles/5/visualLimit","value":-1}])",
            "piles.json: piles[5].visualLimit: must not be negative"),
    Patched("FlatUnit", "piles.json", R"([{"op":"replace","path":"/piles/6/unit/layerHeight","value":0}])",
            "piles.json: piles[6].unit.layerHeight: must be above 0"),
    Patched("SellingAnUnknownResource", "piles.json", R"([{"op":"replace","path":"/sellable/2","value":"Wheet"}])",
            R"(piles.json: sellable[2]: unknown resource "Wheet")"),
    {"MachinesMissing", Break::Remove, "machines.json", "", "machines.json: file not found"},
    Patched("ConversionUnderASecond", "machines.json",
            R"([{"op":"replace","path":"/machines/0/levels/1/convertSpeed","value":0.5}])",
            "machines.json: machines[0].levels[1].convertSpeed: must be at least 1, got 0.5"),
    Patched("MachineIntoAnUnknownPile", "machines.json",
            R"([{"op":"replace","path":"/machines/0/outputPile","value":"MillPile"}])",
            R"(machines.json: machines[0].outputPile: unknown pile "MillPile")"),
    Patched("MachineIntoAPileOfAnotherResource", "machines.json",
            R"([{"op":"replace","path":"/machines/1/outputPile","value":"FlourPile"}])",
            R"(machines.json: machines[1].outputPile: pile "FlourPile" holds Flour, not Egg)"),
    Patched("MachineIdLeavesTheDataFolder", "machines.json",
            R"([{"op":"replace","path":"/machines/2/id","value":"../x"}])",
            "machines.json: machines[2].id: may hold only letters, digits and _"),
    Patched("MachineOfUnknownInput", "machines.json",
            R"([{"op":"replace","path":"/machines/0/input","value":"Wheet"}])",
            R"(machines.json: machines[0].input: unknown resource "Wheet")"),
    Patched("FreeUpgrade", "machines.json", R"([{"op":"replace","path":"/machines/0/levels/0/upgradeCost","value":0}])",
            "machines.json: machines[0].levels[0].upgradeCost: must be at least 1, got 0"),
    // Icons
    {"IconsMissing", Break::Remove, "icons.json", "", "icons.json: file not found"},
    Patched("ResourceWithoutIcon", "icons.json", R"([{"op":"remove","path":"/icons/Wheat"}])",
            "icons.json: icons.Wheat: missing; the resource of that id draws it"),
    Patched("ButtonWithoutIcon", "icons.json", R"([{"op":"remove","path":"/icons/Settings"}])",
            "icons.json: icons.Settings: missing; the interface draws it"),
    Patched("IconWithoutPrefix", "icons.json", R"([{"op":"replace","path":"/icons/Gem","value":"1F48E"}])",
            R"(icons.json: icons.Gem: expected code points like "U+1F33E", got "1F48E")"),
    Patched("IconBeyondUnicode", "icons.json", R"([{"op":"replace","path":"/icons/Gem","value":"U+110000"}])",
            R"(icons.json: icons.Gem: expected code points like "U+1F33E", got "U+110000")"),
    Patched("IconOfASurrogate", "icons.json", R"([{"op":"replace","path":"/icons/Gem","value":"U+D83D"}])",
            R"(icons.json: icons.Gem: expected code points like "U+1F33E", got "U+D83D")"),
    Patched("IconOfAJoinedSequence", "icons.json",
            R"([{"op":"replace","path":"/icons/Farmer","value":"U+1F9D1 U+200D U+1F33E"}])",
            R"(icons.json: icons.Farmer: "U+1F9D1 U+200D U+1F33E" is not one character)"),
    Patched("IconOfNothing", "icons.json", R"([{"op":"replace","path":"/icons/Star","value":"  "}])",
            R"(icons.json: icons.Star: "  " is not one character)"),
    Patched("IconNameNotPlain", "icons.json", R"([{"op":"add","path":"/icons/Hot Sauce","value":"U+1F336"}])",
            "icons.json: icons.Hot Sauce: an icon's name may hold only letters, digits and _"),
    // Payment pads
    Patched("PadUnknownKind", "pads.json", R"([{"op":"replace","path":"/pads/0/kind","value":"gate"}])",
            R"(pads.json: pads[0].kind: unknown kind "gate" (farm, machine or unlock))"),
    Patched("PadUnknownFarm", "pads.json", R"([{"op":"replace","path":"/pads/0/owner","value":"Flour"}])",
            R"(pads.json: pads[0].owner: unknown farm "Flour")"),
    Patched("PadUnlocksAFarm", "pads.json", R"([{"op":"replace","path":"/pads/3/owner","value":"Wheat"}])",
            R"(pads.json: pads[3].owner: unknown machine or garden "Wheat")"),
    Patched("PadIdTwice", "pads.json", R"([{"op":"replace","path":"/pads/1/id","value":"WheatFarmUpgrade"}])",
            R"(pads.json: pads[1].id: duplicate id "WheatFarmUpgrade")"),
    Patched("SecondUnlockPad", "pads.json", R"([{"op":"replace","path":"/pads/4/owner","value":"Flour"}])",
            R"(pads.json: pads[4].owner: "Flour" already has the unlock pad "FlourUnlock")"),
    Patched("FreeUnlock", "pads.json", R"([{"op":"replace","path":"/pads/3/amount","value":0.5}])",
            "pads.json: pads[3].amount: must be at least 1, got 0.5"),
    Patched("UpgradePadWithAPrice", "pads.json", R"([{"op":"add","path":"/pads/0/amount","value":10}])",
            "pads.json: pads[0].amount: unknown field"),
    Patched("IconsNotAnObject", "icons.json", R"([{"op":"replace","path":"/icons","value":["U+1F336"]}])",
            "icons.json: icons: expected an object, got array"),
    // The intro's timeline
    {"CinematicMissing", Break::Remove, "cinematic.json", "", "cinematic.json: file not found"},
    Patched("OneCameraKey", "cinematic.json",
            R"([{"op":"replace","path":"/camera/keys","value":[{"time":0,"position":[0,9,9],"lookAt":[0,0,0]}]}])",
            "cinematic.json: camera.keys: expected at least 2 keys, got 1"),
    Patched("CameraKeysOutOfOrder", "cinematic.json", R"([{"op":"replace","path":"/camera/keys/2/time","value":1}])",
            "cinematic.json: camera.keys[2].time: must come after the key before it (3.5), got 1"),
    Patched("CameraLooksAtItself", "cinematic.json",
            R"([{"op":"replace","path":"/camera/keys/0/lookAt","value":[-12, 34, 16]}])",
            "cinematic.json: camera.keys[0].lookAt: must differ from the position"),
    Patched("FarmerOffTheBase", "cinematic.json",
            R"([{"op":"replace","path":"/farmer/keys/0/position","value":[0, 0, 40]}])",
            "cinematic.json: farmer.keys[0].position: must stand on the ground"),
    Patched("UnknownAction", "cinematic.json", R"([{"op":"replace","path":"/events/1/call","value":"Wave"}])",
            R"(cinematic.json: events[1].call: unknown action "Wave")"),
    Patched("EventsOutOfOrder", "cinematic.json", R"([{"op":"replace","path":"/events/1/time","value":2}])",
            "cinematic.json: events[1].time: must not come before the event before it (7.2), got 2"),
    Patched("NeverAsksTheName", "cinematic.json", R"([{"op":"remove","path":"/events/3"}])",
            "cinematic.json: events: must end with a call of ShowRenamePanel"),
    Patched("CallAfterTheNamePanel", "cinematic.json",
            R"([{"op":"add","path":"/events/-","value":{"time":13,"call":"PlayerToIdle"}}])",
            "cinematic.json: events[4].call: comes after ShowRenamePanel, which must be the last call"),
    // Tutorial
    {"TutorialMissing", Break::Remove, "tutorial.json", "", "tutorial.json: file not found"},
    Patched("TutorialUnknownStep", "tutorial.json", R"([{"op":"replace","path":"/steps/0/step","value":"GoToMill"}])",
            R"(tutorial.json: steps[0].step: unknown step "GoToMill")"),
    Patched("TutorialStepTwice", "tutorial.json", R"([{"op":"replace","path":"/steps/1/step","value":"GoToMechanic"}])",
            R"(tutorial.json: steps[1].step: step "GoToMechanic" is written twice)"),
    Patched("TutorialNoneAsAStep", "tutorial.json", R"([{"op":"replace","path":"/steps/2/step","value":"None"}])",
            "tutorial.json: steps[2].step: None is no step"),
    Patched("TutorialNextWithoutItsStep", "tutorial.json", R"([{"op":"remove","path":"/steps/2"}])",
            R"(tutorial.json: steps[1].next: no step "ReturnFarm" in steps)"),
    Patched("TutorialChainComesRound", "tutorial.json",
            R"([{"op":"replace","path":"/steps/2/next","value":"GoToMechanic"}])",
            R"(tutorial.json: steps[0].next: the chain from "GoToMechanic" comes back on itself and never ends)"),
    Patched("TutorialStepIsItsOwnNext", "tutorial.json",
            R"([{"op":"replace","path":"/steps/6/next","value":"SellBtn1"}])",
            R"(tutorial.json: steps[3].next: the chain from "CollectWheat" comes back on itself)"),
    Patched("TutorialPointerAtNothingInTheBase", "tutorial.json",
            R"([{"op":"replace","path":"/steps/3/pointers/0/object","value":"WheatPil"}])",
            R"(tutorial.json: steps[3].pointers[0].object: the base has no "WheatPil")"),
    Patched("TutorialLineToNothingInTheBase", "tutorial.json",
            R"([{"op":"replace","path":"/steps/4/target","value":"Mill"}])",
            R"(tutorial.json: steps[4].target: the base has no "Mill")"),
    Patched("TutorialPointerOfBothKinds", "tutorial.json",
            R"([{"op":"add","path":"/steps/0/pointers/0/object","value":"WheatPile"}])",
            R"(tutorial.json: steps[0].pointers[0]: expected one of "widget": path or "object": name)"),
    Patched("TutorialWidgetPathWithAGap", "tutorial.json",
            R"([{"op":"replace","path":"/steps/0/pointers/0/widget","value":"Canvas//Page3Button"}])",
            R"(tutorial.json: steps[0].pointers[0].widget: "Canvas//Page3Button" is not a widget path)"),
    Patched("TutorialUnknownIcon", "tutorial.json",
            R"([{"op":"replace","path":"/steps/0/pointers/0/icon","value":"Finger"}])",
            R"(tutorial.json: steps[0].pointers[0].icon: unknown icon "Finger")"),
    Patched("TutorialSwipeOverAnObject", "tutorial.json",
            R"([{"op":"add","path":"/steps/3/pointers/0/motion","value":"swipe"}])",
            R"(tutorial.json: steps[3].pointers[0].motion: unknown motion "swipe")"),
    Patched("TutorialUnknownAction", "tutorial.json",
            R"([{"op":"replace","path":"/steps/3/onStart","value":"FillWheat"}])",
            R"(tutorial.json: steps[3].onStart: unknown action "FillWheat" (CollectWheat))"),
    Patched("TutorialUnknownWheatPile", "tutorial.json", R"([{"op":"replace","path":"/wheatPile","value":"Wheat"}])",
            R"(tutorial.json: wheatPile: unknown pile "Wheat")"),
};

// Makes one test per row, with names such as
// ContentLoader/BrokenContent.IsRefusedNamingFileAndField/MissingFile, which can be used in a
// gtest filter to run a single case. gtest rejects repeated or malformed names when the program
// starts, before the tests run.
INSTANTIATE_TEST_SUITE_P(ContentLoader, BrokenContent, testing::ValuesIn(BrokenCases),
                         [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.Name); });

} // namespace
