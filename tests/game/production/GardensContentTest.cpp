// content/gardens.json: what the shipped file holds, and what a broken one is refused for.
#include "game/content/ContentLoader.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// Guards rules of the shipped data that other content relies on, so adding a garden for a new crop
// means extending the expected set here.
TEST(GardensContent, ShippedGardensAndTreesKeepTheirShape) {
  const auto content = game::LoadContent(ACREFIELD_CONTENT_DIR, nullptr);
  ASSERT_TRUE(content.has_value());
  const game::ProductionContent& production = content->Production;
  // A set, so the order of the gardens in the file does not matter and two gardens of one crop
  // count once.
  std::set<std::string> resources;
  for (const game::GardenDef& garden : production.Gardens) {
    resources.insert(garden.Resource);
    EXPECT_EQ(garden.GardenID, garden.Resource) << "a garden is named after its crop, as the quests name it";
    EXPECT_GE(garden.Crops.size(), 4u) << garden.GardenID;
  }
  EXPECT_EQ(resources, (std::set<std::string>{"Grape", "Pepper", "Strawberry"}));
  ASSERT_FALSE(production.Trees.empty());
  for (const game::TreeDef& tree : production.Trees) EXPECT_EQ(tree.Resource, "Apple");
  // Clear of the farm panels (x -24 to -6, z -20 to 12) and of the farmer's start (0, 0, 8).
  for (const game::GardenDef& garden : production.Gardens) {
    // Either condition is enough: right of the panels with 2 to spare, or beyond their low z edge
    // with 1 to spare. A garden at x -10 therefore passes only with z under -21.
    EXPECT_TRUE(garden.Position.x > -4.0f || garden.Position.z < -21.0f) << garden.GardenID;
    EXPECT_GT(glm::distance(garden.Position, glm::vec3(0, 0, 8)), 5.0f) << garden.GardenID;
  }
  // Trees are held to the x side alone, with 1.8 taken off: x -4 gives -5.8 and passes, x -4.5
  // gives -6.3 and fails.
  for (const game::TreeDef& tree : production.Trees) EXPECT_GT(tree.Position.x - 1.8f, -6.0f) << tree.TreeID;
}

// One fault: the test's name, a JSON Patch that puts the fault into gardens.json, and the text the
// error must contain.
struct Broken {
  const char* Name;
  const char* Patch;
  const char* Expected;
};

// GoogleTest finds this by argument lookup, so it must stay in the same namespace as Broken;
// without it a failing parameter prints as raw bytes.
void PrintTo(const Broken& broken, std::ostream* out) { *out << broken.Name; }

class BrokenGardens : public testing::TestWithParam<Broken> {};

TEST_P(BrokenGardens, AreRefusedNamingFileAndField) {
  testing_support::TempFolder folder;
  const fs::path dir = folder.Path();
  // The loader reads a whole folder, so the shipped files are all copied and the patch is the only
  // difference from content that loads.
  for (const auto& entry : fs::directory_iterator(ACREFIELD_CONTENT_DIR))
    fs::copy_file(entry.path(), dir / entry.path().filename());
  // The input stream is a temporary and closes at the end of this statement, before the same file
  // is truncated and rewritten. A replace on a missing path throws, so the patches must follow the
  // file's structure.
  const nlohmann::json patched =
      nlohmann::json::parse(std::ifstream(dir / "gardens.json")).patch(nlohmann::json::parse(GetParam().Patch));
  std::ofstream(dir / "gardens.json", std::ios::trunc) << patched.dump(2);
  std::string error;
  EXPECT_FALSE(game::LoadContent(dir, &error).has_value());
  // Searches for the text instead of comparing whole strings, so the error may carry more around
  // it.
  EXPECT_NE(error.find(GetParam().Expected), std::string::npos) << error;
}

// Entries are addressed by index, so reordering gardens.json can change what a case tests. Ids are
// unique across gardens, trees and crops alike, hence a tree may not be called GrapeCrop1.
// TooManyCrops patches both sides, as the limit is on the product: 9 x 9 = 81, over 64.
const Broken BrokenCases[] = {
    {"IdLeavesPlainKeys", R"([{"op":"replace","path":"/gardens/0/id","value":"Gr/ape"}])",
     "gardens.json: gardens[0].id: may hold only letters, digits and _"},
    {"DuplicateGarden", R"([{"op":"replace","path":"/gardens/1/id","value":"Grape"}])",
     R"(gardens.json: gardens[1].id: duplicate id "Grape")"},
    {"TreeNamedAsAGarden", R"([{"op":"replace","path":"/trees/0/id","value":"Pepper"}])",
     R"(gardens.json: trees[0].id: duplicate id "Pepper")"},
    {"TreeNamedAsACrop", R"([{"op":"replace","path":"/trees/0/id","value":"GrapeCrop1"}])",
     R"(gardens.json: trees[0].id: duplicate id "GrapeCrop1")"},
    {"UnknownResource", R"([{"op":"replace","path":"/gardens/2/resource","value":"Strawbery"}])",
     R"(gardens.json: gardens[2].resource: unknown resource "Strawbery")"},
    {"ResetUnderASecond", R"([{"op":"replace","path":"/gardens/0/resetSeconds","value":0}])",
     "gardens.json: gardens[0].resetSeconds: must be at least 1, got 0"},
    {"TreeResetUnderASecond", R"([{"op":"replace","path":"/trees/1/resetSeconds","value":0}])",
     "gardens.json: trees[1].resetSeconds: must be at least 1, got 0"},
    {"CountIsNotTheFruits", R"([{"op":"replace","path":"/trees/0/resourceCount","value":4}])",
     "gardens.json: trees[0].resourceCount: must equal the number of fruits (5), got 4"},
    {"UnknownLook", R"([{"op":"replace","path":"/gardens/0/look","value":"melon"}])",
     R"(gardens.json: gardens[0].look: unknown look "melon")"},
    {"TooManyCrops",
     R"([{"op":"replace","path":"/gardens/0/rows","value":9},{"op":"replace","path":"/gardens/0/columns","value":9}])",
     "gardens.json: gardens[0].columns: rows x columns must be at most 64, got 81"},
    {"NoProducePositions", R"([{"op":"replace","path":"/gardens/0/produce","value":[]}])",
     "gardens.json: gardens[0].produce: must not be empty"},
    {"MisspeltField", R"([{"op":"add","path":"/trees/0/fruitColour","value":[]}])",
     "gardens.json: trees[0].fruitColour: unknown field"},
};

// Name becomes the end of the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(GardensContent, BrokenGardens, testing::ValuesIn(BrokenCases),
                         [](const testing::TestParamInfo<Broken>& info) { return std::string(info.param.Name); });

} // namespace
