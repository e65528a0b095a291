#pragma once
// Reads and writes the two detail files of a farm's current field: "_detail_layer_0.bytes"
// (standing crop) and "_detail_layer_1.bytes" (stubble) in a folder named after the farm's id
// inside the data folder, in engine/terrain/DetailLayerFile's layout (8 + 4·N² bytes each).
namespace game {

class FarmManager;

class TerrainDetailSaver {
public:
  // Loads both files into the field's terrain, or neither. A missing folder or a missing, short,
  // misshapen or unreadable file is logged as a warning; a field that was filled before is then
  // filled fresh (and saved), one never filled is left to InitFarm's first fill. False on any
  // such failure.
  static bool LoadDetailLayer(FarmManager& farm);
  // Writes both layers as the terrain holds them, each file atomically, creating the folder.
  // A failure is logged as an error and leaves the old file whole; false then.
  static bool SaveDetailLayer(FarmManager& farm);
};

} // namespace game
