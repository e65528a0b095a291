// quests.json as content loads it: one small patch of the small chain per refusal, each naming
// the quest and what keeps it from ever finishing; the shipped chain whole, in order, on objects
// the game scene really has.
#include "game/content/ContentLoader.h"
#include "game/content/QuestDef.h"
#include "support/GameFixture.h"
#include "support/SmallContent.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace {

// One row of the refusal table. File names the JSON document of the small content that Patch
// edits, and Expected is the loader's whole error text, so rewording a message in the loader means
// updating its row here.
struct Refusal {
  const char* Name;
  const char* File;
  const char* Patch; // RFC 6902, applied to the small content with its chain
  const char* Expected;
  // Null by default, so a row that edits one file can stop after Expected. UnlockWithoutPad needs
  // it: its quest is pointed at "Dairy" and pad 5 is removed in the same load, which leaves no pad
  // that unlocks that zone.
  const char* PadsPatch = nullptr; // and one to pads.json beside it
};

// gtest finds this overload through the argument's namespace and prints the row's name when a case
// fails; without it the struct would be dumped as raw bytes.
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.Name; }

class QuestRefusal : public testing::TestWithParam<Refusal> {};

// Each row starts from a fresh small content with the quest chain switched on, edits it in memory,
// writes it to a temporary folder and loads that folder, so the refusal comes from the same reader
// that loads content from disk.
TEST_P(QuestRefusal, NamesTheQuestAndTheField) {
  const Refusal& c = GetParam();
  testing_support::SmallContent content;
  content.UseQuestChain();
  // patch() returns an edited copy, which is why the result is assigned back. A "replace" or
  // "remove" on a path that does not exist throws, so a row left behind by a change to the small
  // chain stops with an exception instead of loading an unedited chain.
  content.File(c.File) = content.File(c.File).patch(nlohmann::json::parse(c.Patch));
  if (c.PadsPatch) content.File("pads.json") = content.File("pads.json").patch(nlohmann::json::parse(c.PadsPatch));
  testing_support::TempFolder folder;
  std::string error;
  // The load must yield no content at all; a partly accepted chain would fail here even if the
  // message were right.
  EXPECT_FALSE(game::LoadContent(content.WriteTo(folder.Path()), &error).has_value());
  // Compared whole, positions included. In StrayBrace the text is "Collect {2} Wheat": "Collect "
  // fills offsets 0 to 7, so the message has to report the brace at 8.
  EXPECT_EQ(error, c.Expected);
}

// The small chain: 0 Buy_Harvester1, 1 Collect_Wheat1, 2 Sell_Wheat1, 3 Collect_Money1,
// 4 Unlock_Flour (the Mill), 5 Produce_Flour1, 6 Sell_Flour1, 7 Collect_Money2, 8 Upgrade_Flour1.
const Refusal Refusals[] = {
    {"OutOfOrder", "quests.json", R"([{"op":"replace","path":"/quests/1/id","value":"Sell_Wheat1"}])",
     R"(quests.json: quests[1].id: "Sell_Wheat1" out of order: the chain follows the QuestID order, and "Collect_Wheat1" comes here)"},
    {"KindAgainstName", "quests.json", R"([{"op":"replace","path":"/quests/1/type","value":"Sell"}])",
     R"(quests.json: quests[1].type: "Sell", but the name Collect_Wheat1 says otherwise)"},
    {"FieldOfAnotherKind", "quests.json", R"([{"op":"add","path":"/quests/4/resource","value":"Wheat"}])",
     "quests.json: quests[4].resource: not a field of Unlock quests"},
    {"NoSuchObject", "quests.json", R"([{"op":"replace","path":"/quests/1/lineTarget","value":"BaseArea/Nowhere"}])",
     R"(quests.json: quests[1].lineTarget: no object "BaseArea/Nowhere" in the base)"},
    {"RevealsNoSuchObject", "quests.json", R"([{"op":"add","path":"/quests/2/unlocks","value":["Farms/Lavender"]}])",
     R"(quests.json: quests[2].unlocks[0]: no object "Farms/Lavender" in the base)"},
    {"UnknownStep", "quests.json", R"([{"op":"replace","path":"/quests/0/tutorial","value":"GoToGarage"}])",
     R"(quests.json: quests[0].tutorial: unknown tutorial step "GoToGarage")"},
    {"StrayBrace", "quests.json", R"([{"op":"replace","path":"/quests/1/description","value":"Collect {2} Wheat"}])",
     "quests.json: quests[1].description: a brace at 8 that is not {0} (the count) or {1} (the required count)"},
    {"UnlockWithoutPad", "quests.json",
     R"([{"op":"replace","path":"/quests/4/zone","value":"Dairy"}, {"op":"remove","path":"/quests/4/lineTarget"}])",
     R"(quests.json: quests[4].zone: Unlock_Flour can never finish: no pad unlocks "Dairy")",
     R"([{"op":"remove","path":"/pads/5"}])"},
    {"UnlockCountedTwice", "quests.json", R"([{"op":"replace","path":"/quests/4/count","value":2}])",
     "quests.json: quests[4].count: Unlock_Flour can never finish: a pad opens a zone or reaches a level once, not 2 "
     "times"},
    {"PadLockedForGood", "quests.json",
     R"([{"op":"add","path":"/lockedObjects/0","value":"BaseArea/Pads/MillUnlock"},
         {"op":"add","path":"/quests/4/unlocks","value":["BaseArea/Pads/MillUnlock"]}])",
     R"(quests.json: quests[4].zone: Unlock_Flour can never finish: the pad "MillUnlock" is out of reach by then)"},
    {"MachineHidden", "quests.json", R"([{"op":"add","path":"/lockedObjects/0","value":"BaseArea/MillMachine"}])",
     R"(quests.json: quests[5].resource: Produce_Flour1 can never finish: the machine "Mill" is out of reach by then)"},
    {"NothingYieldsIt", "quests.json", R"([{"op":"replace","path":"/quests/1/resource","value":"Lavender"}])",
     R"(quests.json: quests[1].resource: Collect_Wheat1 can never finish: nothing the player can reach by then yields "Lavender")"},
    {"FarmHidden", "quests.json", R"([{"op":"add","path":"/lockedObjects/0","value":"Farms/Wheat"}])",
     R"(quests.json: quests[1].resource: Collect_Wheat1 can never finish: nothing the player can reach by then yields "Wheat")"},
    {"NotForSale", "quests.json", R"([{"op":"replace","path":"/quests/2/resource","value":"Gem"}])",
     R"(quests.json: quests[2].resource: Sell_Wheat1 can never finish: the sell panel does not take "Gem")"},
    {"LevelBeyondTheZone", "quests.json", R"([{"op":"replace","path":"/quests/8/level","value":3}])",
     R"(quests.json: quests[8].level: Upgrade_Flour1 can never finish: "Mill" reaches levels 1 to 2 by upgrades, not 3)"},
    {"ZoneWithoutLevels", "quests.json", R"([{"op":"replace","path":"/quests/8/zone","value":"Vineyard"}])",
     R"(quests.json: quests[8].zone: Upgrade_Flour1 can never finish: no farm or machine "Vineyard" has levels)"},
    {"NoSuchHarvester", "quests.json", R"([{"op":"replace","path":"/quests/0/level","value":9}])",
     "quests.json: quests[0].level: Buy_Harvester1 can never finish: no harvester is of level 9 or above"},
    {"IconMissing", "icons.json", R"([{"op":"remove","path":"/icons/Info"}])",
     R"(quests.json: the quest panel draws the icon "Info", which icons.json lacks)"},
};

// The row's name becomes the last part of the test's name, so names must be unique and made of
// letters and digits, or gtest rejects the suite.
INSTANTIATE_TEST_SUITE_P(QuestContent, QuestRefusal, testing::ValuesIn(Refusals),
                         [](const testing::TestParamInfo<Refusal>& info) { return info.param.Name; });

// The counterpart of PadLockedForGood. There quest 4 itself reveals the pad it waits for, which is
// too late; here quest 3 reveals it, so by the time quest 4 begins the pad can be used and the
// chain loads.
TEST(QuestContent, AHiddenPadRevealedByAnEarlierQuestIsInReach) {
  testing_support::SmallContent content;
  content.UseQuestChain();
  auto& chain = content.File("quests.json");
  // A braced list assigned to a json value makes an array, here of one string. It replaces the
  // whole list of locked objects instead of adding to it.
  chain["lockedObjects"] = {"BaseArea/Pads/MillUnlock"};
  chain["quests"][3]["unlocks"] = {"BaseArea/Pads/MillUnlock"};
  const game::GameContent loaded = content.Load();
  // An assertion, because the next lines index quests 3 and 4 and must not run on a shorter chain.
  ASSERT_EQ(loaded.Quests.Quests.size(), 9u);
  EXPECT_EQ(loaded.Quests.Quests[3].UnlockedObjects, std::vector<std::string>{"BaseArea/Pads/MillUnlock"});
  EXPECT_EQ(loaded.Quests.Quests[4].questAreaID, "Mill");
}

// The shipped chain is the whole enumeration, and every path it names stands in the built scene.
class ShippedChain : public testing_support::GameFixture {
protected:
  // Read straight from the content folder when the fixture is built, so a test can examine the
  // definitions without launching the game.
  const game::GameContent content = *game::LoadContent(ACREFIELD_CONTENT_DIR, nullptr);
};

// The launch comes first because the paths are looked up in the running host's scenes; the chain
// itself is already in the fixture.
TEST_F(ShippedChain, HoldsEveryQuestInOrderOnObjectsTheSceneHas) {
  Launch();
  // The first entry of QuestIDNames has no quest in the chain, hence one less here and the shift
  // below: quest 0 is compared with name 1, quest 1 with name 2.
  ASSERT_EQ(content.Quests.Quests.size(), game::QuestIDNames.size() - 1);
  for (size_t i = 0; i < content.Quests.Quests.size(); ++i)
    EXPECT_EQ(game::Name(content.Quests.Quests[i].questID), game::QuestIDNames[i + 1]);
  // Expectations rather than assertions, so one run lists all the paths that are missing from the
  // scene.
  for (const std::string& path : game::ScenePaths(content))
    EXPECT_NE(host->Engine().Scenes().FindPath(path), nullptr) << path;
}

// A harvester put to use early counts for every later buy quest it is good for, so the chain
// never waits for a buy that can no longer happen.
TEST_F(ShippedChain, EveryUnlockUpgradeAndBuyQuestCountsWhileItWaits) {
  for (const game::QuestDef& quest : content.Quests.Quests) {
    // A pad opens a zone or reaches a level once. If that happened before the quest's turn and
    // went uncounted, the quest would wait for an event that cannot come again.
    if (quest.questType == game::QuestType::Unlock || quest.questType == game::QuestType::Upgrade ||
        quest.questType == game::QuestType::Buy) {
      EXPECT_TRUE(quest.UpdateWhenNotActive) << game::Name(quest.questID);
    }
  }
}

} // namespace
