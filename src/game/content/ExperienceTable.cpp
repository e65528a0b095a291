/*
 * Reads the two per-level lists of levels.json into content.Experience and refuses the file when
 * their lengths differ, so that one index is valid in both.
 */
#include "game/content/ExperienceTable.h"

#include "game/content/GameContent.h"
#include "game/content/JsonReader.h"

#include <spdlog/fmt/fmt.h>

namespace game {

void ReadLevels(const JsonReader& file, GameContent& content) {
  file.ExpectObject({"levelXPReqlist", "levelMoneyRewards"});
  ExperienceTable& table = content.Experience;
  table.LevelXPReqlist = file.Field("levelXPReqlist").IntList(1);
  // Kept as a reader because the length check below reports its failure on this field.
  const JsonReader rewards = file.Field("levelMoneyRewards");
  table.LevelMoneyRewards = rewards.IntList(0);
  // The level-up panel pays a reward for every level the player can leave.
  if (table.LevelMoneyRewards.size() != table.LevelXPReqlist.size())
    rewards.Fail(fmt::format("must have the length of levelXPReqlist ({}), got {}", table.LevelXPReqlist.size(),
                             table.LevelMoneyRewards.size()));
}

} // namespace game
