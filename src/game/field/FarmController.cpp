#include "game/field/FarmController.h"

#include "engine/jobs/ParallelFor.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/terrain/Terrain.h"
#include "engine/time/DateTime.h"
#include "game/core/GameManagerBase.h"
#include "game/field/FarmManager.h"
#include "game/field/TerrainDetailSaver.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace game {

namespace {

// Fewer standing than this share of the cells ends the run.
constexpr float CompleteBelow = 0.025f;
// Cells a pass tests per batch on a worker.
constexpr size_t CellBatch = 64;

} // namespace

bool RemoveGrassJob::Inside(std::span<const glm::vec3> outline, float px, float pz) {
  bool inside = false;
  if (outline.empty()) return false;
  size_t j = outline.size() - 1;
  for (size_t k = 0; k < outline.size(); ++k) {
    const glm::vec3& a = outline[k];
    const glm::vec3& b = outline[j];
    if ((pz < b.z) != (pz < a.z) && px < a.x + (pz - a.z) * (b.x - a.x) / (b.z - a.z)) inside = !inside;
    j = k;
  }
  return inside;
}

void RemoveGrassJob::Execute(int x, int z) const {
  const size_t i = static_cast<size_t>(x) + static_cast<size_t>(detailResolution) * static_cast<size_t>(z);
  if (fullGrass[i] == 0) return;
  const float px = terrainPosX + cellSizeX * static_cast<float>(x);
  const float pz = terrainPosY + cellSizeZ * static_cast<float>(z);
  if (!Inside(positions, px, pz)) return;
  fullGrass[i] = 0;
  cutGrass[i] = CropDetailValue;
  updatedIndices->Append(static_cast<int>(i));
}

const std::string& FarmController::FarmID() const { return Farm->Def.FarmID; }

engine::Terrain* FarmController::FieldTerrain() const { return Object().GetComponent<engine::Terrain>(); }

void FarmController::InitFarm() {
  engine::Terrain* terrain = FieldTerrain();
  assert(terrain != nullptr && terrain->DetailLayerCount() == 2 && "a field is a terrain with two detail layers");
  _resolution = terrain->DetailResolution();
  const auto cells = static_cast<size_t>(_resolution) * static_cast<size_t>(_resolution);
  _fullGrass.assign(terrain->DetailLayer(0).begin(), terrain->DetailLayer(0).end());
  _cutGrass.assign(terrain->DetailLayer(1).begin(), terrain->DetailLayer(1).end());
  _rowScratch.assign(cells, 0);
  _cutCells.clear();
  _cutCells.reserve(10 * static_cast<size_t>(_resolution));
  _updatedIndices = std::make_unique<engine::AppendOnlyList<int>>(10 * static_cast<size_t>(std::max(1, _resolution)));

  const glm::vec2 cell = terrain->CellSize();
  const glm::vec2 corner = terrain->WorldPosition();
  _job = RemoveGrassJob{.positions = {},
                        .fullGrass = _fullGrass.data(),
                        .cutGrass = _cutGrass.data(),
                        .detailResolution = _resolution,
                        .cellSizeX = cell.x,
                        .cellSizeZ = cell.y,
                        .terrainPosX = corner.x,
                        .terrainPosY = corner.y,
                        .CropDetailValue = Farm->Def.CropDetailValue,
                        .updatedIndices = _updatedIndices.get()};

  if (FirstTime()) ResetFarm();
  if (IsResetting() && GameManagerBase::IsSameOrNextDay(Services().Clock(), ResetTime())) ResetFarm();
}

void FarmController::ResetFarm() {
  engine::LogInfo("Resetting Farm {}", FarmID());
  if (_updatedIndices == nullptr) {
    // Before the first InitFarm there are no buffers yet; InitFarm makes them and fills the field.
    SetFirstTime(true);
    InitFarm();
    return;
  }
  SetFirstTime(false);
  SetResetTime("");
  std::fill(_fullGrass.begin(), _fullGrass.end(), Farm->Def.CropDetailValue);
  std::fill(_cutGrass.begin(), _cutGrass.end(), 0);
  const float cells = static_cast<float>(_resolution) * static_cast<float>(_resolution);
  SetTotalGrassCount(cells);
  SetCurrentGrassCount(cells);
  engine::Terrain& terrain = *FieldTerrain();
  terrain.SetDetailLayer(0, _fullGrass);
  terrain.SetDetailLayer(1, _cutGrass);
  TerrainDetailSaver::SaveDetailLayer(*Farm);
}

CutResult FarmController::RemoveGrass(std::span<const glm::vec3> cutterPositions) {
  assert(_updatedIndices != nullptr && "InitFarm prepares the field before it is cut");
  _cutCells.clear();
  _updatedIndices->Clear();
  if (cutterPositions.empty() || _resolution == 0 || !(_job.cellSizeX > 0.0f) || !(_job.cellSizeZ > 0.0f)) return {};
  glm::vec2 lo{cutterPositions[0].x, cutterPositions[0].z};
  glm::vec2 hi = lo;
  for (const glm::vec3& p : cutterPositions) {
    if (!std::isfinite(p.x) || !std::isfinite(p.z)) return {};
    lo = glm::min(lo, glm::vec2(p.x, p.z));
    hi = glm::max(hi, glm::vec2(p.x, p.z));
  }
  // Only cells whose point lies in the outline's bounding box can be inside; a cell of margin
  // covers the rounding of the edge crossings.
  const auto cellRange = [n = _resolution](float low, float high, float origin, float size, int& first, int& last) {
    const double a = std::floor((static_cast<double>(low) - origin) / size) - 1.0;
    const double b = std::ceil((static_cast<double>(high) - origin) / size) + 1.0;
    first = static_cast<int>(std::clamp(a, 0.0, static_cast<double>(n - 1)));
    last = static_cast<int>(std::clamp(b, 0.0, static_cast<double>(n - 1)));
    return a <= n - 1 && b >= 0.0;
  };
  int x0 = 0, x1 = 0, z0 = 0, z1 = 0;
  if (!cellRange(lo.x, hi.x, _job.terrainPosX, _job.cellSizeX, x0, x1) ||
      !cellRange(lo.y, hi.y, _job.terrainPosY, _job.cellSizeZ, z0, z1))
    return {};

  _job.positions = cutterPositions;
  _job.CropDetailValue = Farm->Def.CropDetailValue;
  const int width = x1 - x0 + 1;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(z1 - z0 + 1);
  engine::ParallelFor(count, CellBatch, [this, x0, z0, width](size_t k) {
    _job.Execute(x0 + static_cast<int>(k % static_cast<size_t>(width)), z0 + static_cast<int>(k / static_cast<size_t>(width)));
  });
  _job.positions = {};
  if (_updatedIndices->Empty()) return {};

  _updatedIndices->ForEach([this](int i) { _cutCells.push_back(i); });
  std::sort(_cutCells.begin(), _cutCells.end());
  int cx0 = _resolution, cz0 = _resolution, cx1 = -1, cz1 = -1;
  for (const int i : _cutCells) {
    const int x = i % _resolution;
    const int z = i / _resolution;
    cx0 = std::min(cx0, x);
    cx1 = std::max(cx1, x);
    cz0 = std::min(cz0, z);
    cz1 = std::max(cz1, z);
  }
  UpdateTerrain(cx0, cz0, cx1, cz1);
  SetCurrentGrassCount(std::max(0.0f, CurrentGrassCount() - static_cast<float>(_cutCells.size())));

  // The count falls for the whole pass first, so the pass that bares the field harvests one cell.
  const bool completed = CheckFarmComplete();
  return {.Cut = _cutCells, .Harvested = completed ? 1 : _cutCells.size(), .Completed = completed};
}

void FarmController::UpdateTerrain(int x0, int z0, int x1, int z1) {
  const engine::DetailRect rect{x0, z0, x1 - x0 + 1, z1 - z0 + 1};
  const std::span<int> out(_rowScratch.data(), static_cast<size_t>(rect.Width) * static_cast<size_t>(rect.Height));
  engine::Terrain& terrain = *FieldTerrain();
  for (int layer = 0; layer < 2; ++layer) {
    const std::vector<int>& cells = layer == 0 ? _fullGrass : _cutGrass;
    for (int z = 0; z < rect.Height; ++z) {
      const auto row = cells.begin() + rect.X + static_cast<ptrdiff_t>(_resolution) * (rect.Z + z);
      std::copy(row, row + rect.Width, out.begin() + static_cast<ptrdiff_t>(rect.Width) * z);
    }
    terrain.SetDetailLayer(layer, rect, out);
  }
}

bool FarmController::CheckFarmComplete() {
  const float total = TotalGrassCount();
  if (total <= 0.0f) return false;
  const bool complete = CurrentGrassCount() / total < CompleteBelow;
  if (complete) {
    const double seconds = static_cast<double>(Farm->Def.CropResetMin) * 60.0;
    SetResetTime(engine::FormatStamp(Services().Clock().Now().AddSeconds(seconds)));
  }
  return complete;
}

float FarmController::GetCropPercent() const {
  const float total = TotalGrassCount();
  return total > 0.0f ? CurrentGrassCount() / total : 0.0f;
}

glm::vec3 FarmController::CellPoint(int index) const {
  assert(index >= 0 && index < _resolution * _resolution && "cell outside the field");
  const int x = index % _resolution;
  const int z = index / _resolution;
  return {_job.terrainPosX + _job.cellSizeX * static_cast<float>(x), 0.0f,
          _job.terrainPosY + _job.cellSizeZ * static_cast<float>(z)};
}

} // namespace game
