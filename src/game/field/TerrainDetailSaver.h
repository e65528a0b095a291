#pragma once
// Reads and writes a farm's two detail files. The crop grid they hold arrives with the field
// terrain; until then there is nothing to load.
namespace game {

class FarmManager;

class TerrainDetailSaver {
public:
  static void LoadDetailLayer(FarmManager& farm);
  static void SaveDetailLayer(FarmManager& farm);
};

} // namespace game
