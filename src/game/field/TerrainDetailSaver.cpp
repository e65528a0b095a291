#include "game/field/TerrainDetailSaver.h"

#include "engine/log/Log.h"
#include "game/field/FarmManager.h"

namespace game {

void TerrainDetailSaver::LoadDetailLayer(FarmManager& farm) { engine::LogInfo("detail layers of {}: no field grid yet", farm.Def.FarmID); }

void TerrainDetailSaver::SaveDetailLayer(FarmManager& farm) { engine::LogInfo("detail layers of {}: no field grid yet", farm.Def.FarmID); }

} // namespace game
