#pragma once
// Everything read from content/, checked and ready for the scene builders. Plain data: a component
// built from a definition keeps its own copy of it, so content is never written back.
#include "game/content/BaseDef.h"
#include "game/content/CinematicDef.h"
#include "game/content/ExperienceTable.h"
#include "game/content/FarmDef.h"
#include "game/content/GameSettingsDef.h"
#include "game/content/IconDef.h"
#include "game/content/MachineDef.h"
#include "game/content/PadDef.h"
#include "game/content/PileDef.h"
#include "game/content/ProductionDefs.h"
#include "game/content/QuestDef.h"
#include "game/content/ResourceDef.h"
#include "game/content/StatDefs.h"
#include "game/content/TutorialDef.h"
#include "game/content/VehicleDefs.h"

#include <string_view>
#include <vector>

namespace game {

struct GameContent {
  std::vector<ResourceDef> Resources; // wallet order; the first three are always unlocked
  ExperienceTable Experience;
  std::vector<StatDef> Stats;
  std::vector<IncrementalDef> Incrementals;
  std::vector<FarmDef> Farms;
  GameSettingsDef Settings;
  BaseDef Base;
  VehicleContent Vehicles;
  PileContent Storage;
  std::vector<MachineDef> Machines;
  ProductionContent Production;
  std::vector<PadDef> Pads;
  QuestContent Quests;
  std::vector<IconDef> Icons; // sorted by name; every resource id and interface mark has one
  CinematicDef Cinematic;
  TutorialContent Tutorial;

  // Lookups answer null when nothing matches.
  const ResourceDef* FindResource(std::string_view id) const {
    for (const ResourceDef& resource : Resources)
      if (resource.ID == id) return &resource;
    return nullptr;
  }
  const FarmDef* FindFarm(std::string_view farmID) const {
    for (const FarmDef& farm : Farms)
      if (farm.FarmID == farmID) return &farm;
    return nullptr;
  }
  const StatDef* FindStat(StatEnum stat) const {
    for (const StatDef& def : Stats)
      if (def.StatEnum == stat) return &def;
    return nullptr;
  }
  const IncrementalDef* FindIncremental(StatEnum stat) const {
    for (const IncrementalDef& def : Incrementals)
      if (def.StatEnum == stat) return &def;
    return nullptr;
  }
};

} // namespace game
