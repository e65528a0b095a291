/*
 * Keys by which SoundPlayer's callers pick a sound, its clip and volume.
 */
#pragma once

namespace game {

enum class SoundEnum {
  Button = 0,
  Collect = 1,
  Drop = 2,
  Upgrade = 3,
  Unlock = 4,
  LevelUp = 5,
  Walk = 6,
  Harvester = 7,
  Sell = 8,
  QuestComplete = 9,
  Machine = 10,
  Tree = 11,
  Sickle = 12,
};

} // namespace game
