#pragma once
// The quest chain as authored in content/quests.json: one entry per quest in the order of the
// QuestID enumeration, and the scene objects of the base that stay hidden while the chain runs
// until a quest reveals them. A quest names the objects it reveals, the camera's and the guide
// line's targets as paths of scene objects ("BaseArea/Pads/FlourUnlock"); ScenePaths lists the
// paths the game scene's builders give the base's objects.
//
// The reader refuses a chain a player could never finish: a quest whose zone, resource or level
// does not exist, whose producer stays hidden behind the locked objects until after it, or that
// asks more unlocks or upgrades of one level than can happen.
#include "game/content/TutorialStepEnum.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class JsonReader;
struct GameContent;

inline constexpr std::string_view QuestsFile = "quests.json";

// Which counting hook a quest listens to.
enum class QuestType { Collect = 0, Produce = 1, Upgrade = 2, Sell = 3, Buy = 4, Unlock = 5 };
inline constexpr std::array<std::string_view, 6> QuestTypeNames = {"Collect", "Produce", "Upgrade",
                                                                   "Sell",    "Buy",     "Unlock"};

// What a Buy quest counts.
enum class QuestBuyEnum { harvester = 0, wagon = 1 };
inline constexpr std::array<std::string_view, 2> QuestBuyEnumNames = {"harvester", "wagon"};

// The chain's quests in order. A name is part of a stored key ("<name>Current"), so the names are
// spelled here once, "Wineyard" and "Sell_Egg3" included.
enum class QuestID {
  None = 0,
  Buy_Harvester1,
  Collect_Wheat1,
  Sell_Wheat1,
  Collect_Money1,
  Unlock_Flour,
  Produce_Flour1,
  Sell_Flour1,
  Collect_Money2,
  Upgrade_Flour1,
  Unlock_Chicken,
  Produce_Chicken1,
  Sell_Eggs1,
  Upgrade_Wheat1,
  Upgrade_Chicken1,
  Unlock_Grape,
  Collect_Grape1,
  Sell_Grape1,
  Buy_Harvester2,
  Collect_Lavender1,
  Sell_Lavender1,
  Unlock_Wineyard,
  Produce_Wine1,
  Sell_Wine1,
  Unlock_Pig,
  Sell_Wheat2,
  Upgrade_Lavender,
  Collect_Apple1,
  Produce_Pigs1,
  Sell_Meat1,
  Upgrade_Wineyard1,
  Upgrade_Pig1,
  Unlock_Perfume,
  Sell_Eggs2,
  Sell_Perfume1,
  Unlock_Pepper,
  Sell_Pepper1,
  Collect_Lavender2,
  Upgrade_Perfume1,
  Unlock_HotSauce,
  Sell_HotSauce1,
  Collect_Grape2,
  Collect_Apple2,
  Sell_Meat2,
  Upgrade_HotSauce1,
  Unlock_Cow,
  Collect_Wheat2,
  Produce_Cow1,
  Sell_Milk1,
  Upgrade_Cow1,
  Unlock_Strawberry,
  Collect_Strawberry1,
  Sell_Strawberries1,
  Buy_Harvester3,
  Collect_Sunflower1,
  Upgrade_Sunflower1,
  Unlock_Oil,
  Sell_Oil1,
  Upgrade_Oil1,
  Produce_Chicken2,
  Collect_Sunflower2,
  Produce_HotSauce1,
  Sell_Milk2,
  Collect_Apple3,
  Collect_Wheat3,
  Produce_Wine2,
  Produce_Pigs2,
  Sell_Flour2,
  Upgrade_Cow2,
  Sell_Perfume2,
  Collect_Lavender3,
  Sell_Meat3,
  Produce_Flour2,
  Sell_Wine2,
  Produce_Cow2,
  Sell_Egg3,
  Produce_Perfume1,
  Collect_Grape3,
  Sell_Apple1,
  Upgrade_Pig2,
  Collect_Sunflower3,
  Upgrade_HotSauce2,
  Sell_Oil2,
  Sell_HotSauce2,
  Collect_Strawberry2,
  Sell_Flour3,
  Sell_Perfume3,
  Produce_Chicken3,
  Collect_Sunflower4,
  Produce_HotSauce2,
  Upgrade_Sunflower2,
  Upgrade_Oil2,
  Produce_Pigs3,
  Produce_Flour3,
  Collect_Lavender4,
  Sell_Milk3,
  Produce_Wine3,
  Sell_Wine3,
  Collect_Wheat4,
};
inline constexpr std::array<std::string_view, 99> QuestIDNames = {"None",
                                                                  "Buy_Harvester1",
                                                                  "Collect_Wheat1",
                                                                  "Sell_Wheat1",
                                                                  "Collect_Money1",
                                                                  "Unlock_Flour",
                                                                  "Produce_Flour1",
                                                                  "Sell_Flour1",
                                                                  "Collect_Money2",
                                                                  "Upgrade_Flour1",
                                                                  "Unlock_Chicken",
                                                                  "Produce_Chicken1",
                                                                  "Sell_Eggs1",
                                                                  "Upgrade_Wheat1",
                                                                  "Upgrade_Chicken1",
                                                                  "Unlock_Grape",
                                                                  "Collect_Grape1",
                                                                  "Sell_Grape1",
                                                                  "Buy_Harvester2",
                                                                  "Collect_Lavender1",
                                                                  "Sell_Lavender1",
                                                                  "Unlock_Wineyard",
                                                                  "Produce_Wine1",
                                                                  "Sell_Wine1",
                                                                  "Unlock_Pig",
                                                                  "Sell_Wheat2",
                                                                  "Upgrade_Lavender",
                                                                  "Collect_Apple1",
                                                                  "Produce_Pigs1",
                                                                  "Sell_Meat1",
                                                                  "Upgrade_Wineyard1",
                                                                  "Upgrade_Pig1",
                                                                  "Unlock_Perfume",
                                                                  "Sell_Eggs2",
                                                                  "Sell_Perfume1",
                                                                  "Unlock_Pepper",
                                                                  "Sell_Pepper1",
                                                                  "Collect_Lavender2",
                                                                  "Upgrade_Perfume1",
                                                                  "Unlock_HotSauce",
                                                                  "Sell_HotSauce1",
                                                                  "Collect_Grape2",
                                                                  "Collect_Apple2",
                                                                  "Sell_Meat2",
                                                                  "Upgrade_HotSauce1",
                                                                  "Unlock_Cow",
                                                                  "Collect_Wheat2",
                                                                  "Produce_Cow1",
                                                                  "Sell_Milk1",
                                                                  "Upgrade_Cow1",
                                                                  "Unlock_Strawberry",
                                                                  "Collect_Strawberry1",
                                                                  "Sell_Strawberries1",
                                                                  "Buy_Harvester3",
                                                                  "Collect_Sunflower1",
                                                                  "Upgrade_Sunflower1",
                                                                  "Unlock_Oil",
                                                                  "Sell_Oil1",
                                                                  "Upgrade_Oil1",
                                                                  "Produce_Chicken2",
                                                                  "Collect_Sunflower2",
                                                                  "Produce_HotSauce1",
                                                                  "Sell_Milk2",
                                                                  "Collect_Apple3",
                                                                  "Collect_Wheat3",
                                                                  "Produce_Wine2",
                                                                  "Produce_Pigs2",
                                                                  "Sell_Flour2",
                                                                  "Upgrade_Cow2",
                                                                  "Sell_Perfume2",
                                                                  "Collect_Lavender3",
                                                                  "Sell_Meat3",
                                                                  "Produce_Flour2",
                                                                  "Sell_Wine2",
                                                                  "Produce_Cow2",
                                                                  "Sell_Egg3",
                                                                  "Produce_Perfume1",
                                                                  "Collect_Grape3",
                                                                  "Sell_Apple1",
                                                                  "Upgrade_Pig2",
                                                                  "Collect_Sunflower3",
                                                                  "Upgrade_HotSauce2",
                                                                  "Sell_Oil2",
                                                                  "Sell_HotSauce2",
                                                                  "Collect_Strawberry2",
                                                                  "Sell_Flour3",
                                                                  "Sell_Perfume3",
                                                                  "Produce_Chicken3",
                                                                  "Collect_Sunflower4",
                                                                  "Produce_HotSauce2",
                                                                  "Upgrade_Sunflower2",
                                                                  "Upgrade_Oil2",
                                                                  "Produce_Pigs3",
                                                                  "Produce_Flour3",
                                                                  "Collect_Lavender4",
                                                                  "Sell_Milk3",
                                                                  "Produce_Wine3",
                                                                  "Sell_Wine3",
                                                                  "Collect_Wheat4"};

static_assert(static_cast<size_t>(QuestID::Collect_Wheat4) + 1 == QuestIDNames.size(), "a name for every QuestID");

constexpr std::string_view Name(QuestType type) { return QuestTypeNames[static_cast<size_t>(type)]; }
constexpr std::string_view Name(QuestBuyEnum item) { return QuestBuyEnumNames[static_cast<size_t>(item)]; }
constexpr std::string_view Name(QuestID id) { return QuestIDNames[static_cast<size_t>(id)]; }

struct QuestDef {
  QuestID questID = QuestID::None;
  std::string questDesc; // may hold {0} (the count) and {1} (the required count)
  QuestType questType = QuestType::Collect;
  std::string questResource; // Collect, Produce and Sell: a resource id
  std::string questAreaID;   // Upgrade and Unlock: a farm, machine or garden id
  int questUpgradeLevel = 0; // Upgrade: the level reached, counted from 0
  QuestBuyEnum questBuyEnum = QuestBuyEnum::harvester;
  int questBuyLevel = 0; // Buy: the lowest item level that counts
  int questReqCount = 1; // 0 completes as soon as the quest starts
  TutorialStepEnum tutorial = TutorialStepEnum::None;
  std::string camTarget;  // a scene path, or empty for none
  std::string lineTarget; // a scene path, or empty for none
  float gemReward = 0.0f;
  float expReward = 0.0f; // experience stars, one per whole unit rounded up
  bool UpdateWhenNotActive = false;
  std::vector<std::string> UnlockedObjects; // scene paths
};

struct QuestContent {
  std::vector<QuestDef> Quests;
  std::vector<std::string> LockedObjects; // scene paths hidden while the chain runs
};

// Reads quests.json into content.Quests; it comes after every file whose objects it names.
void ReadQuests(const JsonReader& file, GameContent& content);

// The scene paths of the base's named objects as the game scene's builders make them from content:
// buildings, piles, the sell spot, pads, machines and their input spots, gardens, trees, farms and
// their spawn points.
std::vector<std::string> ScenePaths(const GameContent& content);

} // namespace game
