#include "game/field/TerrainDetailSaver.h"

#include "engine/core/EngineSettings.h"
#include "engine/files/DataFolder.h"
#include "engine/files/SafePath.h"
#include "engine/log/Log.h"
#include "engine/terrain/DetailLayerFile.h"
#include "engine/terrain/Terrain.h"
#include "game/field/FarmController.h"
#include "game/field/FarmManager.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <system_error>

namespace game {

namespace {

constexpr std::array<const char*, 2> FileNames{"_detail_layer_0.bytes", "_detail_layer_1.bytes"};

// Content already keeps farm ids to plain words; the join still refuses one that would leave the folder.
std::optional<std::filesystem::path> FarmFolder(const FarmManager& farm) {
  return engine::SafeJoin(farm.Services().Settings().DataFolder, farm.Def.FarmID);
}

engine::Terrain& FieldTerrainOf(const FarmManager& farm) {
  FarmController* field = farm.CurrentFarmController();
  assert(field != nullptr && field->FieldTerrain() != nullptr && "a farm has a field with its terrain");
  return *field->FieldTerrain();
}

// The cells are what the files hold; the stored counts go on every frame. A game stopped during a
// run, before the files were written again, left counts of cells the files still show standing:
// the counts follow the cells, so completion is judged on what stands.
void MatchCountsToCells(FarmManager& farm, const engine::Terrain& terrain) {
  FarmController& field = *farm.CurrentFarmController();
  const std::span<const int> standing = terrain.DetailLayer(0);
  const auto count = static_cast<float>(std::count_if(standing.begin(), standing.end(), [](int v) { return v > 0; }));
  const auto cells = static_cast<float>(standing.size());
  if (field.CurrentGrassCount() != count || field.TotalGrassCount() != cells) {
    engine::LogInfo("field of {}: {} of {} cells stand, the stored counts said {} of {}; counts follow the cells",
                    farm.Def.FarmID, count, cells, field.CurrentGrassCount(), field.TotalGrassCount());
    field.SetCurrentGrassCount(count);
    field.SetTotalGrassCount(cells);
  }
}

} // namespace

bool TerrainDetailSaver::SaveDetailLayer(FarmManager& farm) {
  const engine::Terrain& terrain = FieldTerrainOf(farm);
  const std::optional<std::filesystem::path> folder = FarmFolder(farm);
  std::string folderError = "the farm id is not a plain name";
  if (!folder || !engine::EnsureFolder(*folder, &folderError)) {
    engine::LogError("Detail layers of {} not saved: {}", farm.Def.FarmID, folderError);
    return false;
  }
  for (int layer = 0; layer < 2; ++layer) {
    const std::filesystem::path file = *folder / FileNames[static_cast<size_t>(layer)];
    std::string error;
    if (!engine::WriteDetailLayerFile(file, terrain.DetailResolution(), terrain.DetailLayer(layer), &error)) {
      engine::LogError("Detail layers of {} not saved: {}", farm.Def.FarmID, error);
      return false;
    }
    engine::LogInfo("Detail layers saved to: {}", file.string());
  }
  return true;
}

bool TerrainDetailSaver::LoadDetailLayer(FarmManager& farm) {
  engine::Terrain& terrain = FieldTerrainOf(farm);
  const std::optional<std::filesystem::path> found = FarmFolder(farm);
  const std::filesystem::path folder = found.value_or(std::filesystem::path());
  const int n = terrain.DetailResolution();
  std::string error;
  std::error_code ec;
  if (!found || !std::filesystem::is_directory(folder, ec)) {
    error = "Detail layer directory not found: " + folder.string();
  } else {
    // Both files are read and checked before either reaches the terrain, so a bad second file
    // spoils nothing; then they decode straight into it. The buffers stay for the next load.
    thread_local std::array<std::string, 2> files;
    bool read = true;
    for (size_t layer = 0; layer < 2 && read; ++layer)
      read = engine::ReadDetailLayerBytes(folder / FileNames[layer], n, files[layer], &error);
    if (read) {
      for (int layer = 0; layer < 2; ++layer) {
        const bool decoded =
            engine::DecodeDetailLayer(files[static_cast<size_t>(layer)], n, terrain.EditDetailLayer(layer), nullptr);
        assert(decoded && "checked bytes decode");
        (void)decoded;
        engine::LogInfo("Detail layer loaded from: {}", (folder / FileNames[static_cast<size_t>(layer)]).string());
      }
      MatchCountsToCells(farm, terrain);
      return true;
    }
  }
  FarmController& field = *farm.CurrentFarmController();
  if (field.FirstTime()) {
    engine::LogWarning("{}", error);
  } else {
    engine::LogWarning("{}; the field of {} is filled fresh", error, farm.Def.FarmID);
    field.ResetFarm();
  }
  return false;
}

} // namespace game
