#include "game/field/FarmController.h"

#include "engine/jobs/ParallelFor.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/terrain/Terrain.h"
#include "engine/time/DateTime.h"
#include "game/core/GameManagerBase.h"
#include "game/field/FarmManager.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

namespace game {

namespace {

// Fewer standing than this share of the cells ends the run.
constexpr float CompleteBelow = 0.025f;
// Outlines with more edges than this are tested cell by cell over their box; a cutter has four.
constexpr size_t MaxScanEdges = 16;
// Below this many cells under the outline's box a pass is cheaper than waking the worker threads.
constexpr size_t ParallelCells = 32768;
// Cells a worker takes at a time in a parallel pass, in whole rows.
constexpr size_t CellBatch = 4096;

// The first index whose point is not below v, in [0, n]; point() grows with the index. Nothing
// is below NaN, as the cell test's comparison says.
template <typename Point> int FirstFrom(float v, float origin, float size, int n, Point point) {
  if (std::isnan(v)) return 0;
  const double guess = std::ceil((static_cast<double>(v) - origin) / size);
  int i = static_cast<int>(std::clamp(guess, 0.0, static_cast<double>(n)));
  // The guess is off by a rounding at most; the points themselves decide.
  while (i > 0 && !(point(i - 1) < v)) --i;
  while (i < n && point(i) < v) ++i;
  return i;
}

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

int RemoveGrassJob::FirstColumnFrom(float v) const {
  return FirstFrom(v, terrainPosX, cellSizeX, detailResolution, [this](int x) { return CellX(x); });
}

int RemoveGrassJob::FirstRowFrom(float v) const {
  return FirstFrom(v, terrainPosY, cellSizeZ, detailResolution, [this](int z) { return CellZ(z); });
}

RemoveGrassJob::Row RemoveGrassJob::CutRow(int z, int x0, int x1, int* out) const {
  const float pz = CellZ(z);
  const size_t base = static_cast<size_t>(detailResolution) * static_cast<size_t>(z);
  Row row;
  const auto take = [&](int x) {
    const size_t i = base + static_cast<size_t>(x);
    if (fullGrass[i] == 0) return;
    if (out != nullptr) {
      fullGrass[i] = 0;
      cutGrass[i] = CropDetailValue;
      out[row.Count] = static_cast<int>(i);
    }
    if (row.Count++ == 0) row.XMin = x;
    row.XMax = x;
  };
  if (positions.size() > MaxScanEdges) {
    for (int x = x0; x <= x1; ++x)
      if (Inside(positions, CellX(x), pz)) take(x);
    return row;
  }
  // A cell flips once per crossing whose value its point is below, so each crossing's first
  // column not below it (its end) flips every column before it: sorted, the ends bound runs.
  std::array<int, MaxScanEdges> ends{};
  size_t m = 0;
  for (size_t k = 0, j = positions.size() - 1; k < positions.size(); j = k++) {
    const glm::vec3& a = positions[k];
    const glm::vec3& b = positions[j];
    if ((pz < b.z) == (pz < a.z)) continue;
    const int end = FirstColumnFrom(a.x + (pz - a.z) * (b.x - a.x) / (b.z - a.z));
    size_t at = m++;
    for (; at > 0 && ends[at - 1] > end; --at) ends[at] = ends[at - 1];
    ends[at] = end;
  }
  // Columns in [ends[k − 1], ends[k]) lie below m − k crossings: inside when that is odd.
  for (size_t k = 0; k < m; ++k) {
    if (((m - k) & 1u) == 0) continue;
    const int to = ends[k];
    for (int x = k == 0 ? 0 : ends[k - 1]; x < to; ++x) take(x);
  }
  return row;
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
  _rectScratch.assign(cells, 0);
  _cutCells.assign(10 * static_cast<size_t>(_resolution), 0);
  _cutCount = 0;
  _rows.assign(static_cast<size_t>(_resolution), {});
  _rowFirst.assign(static_cast<size_t>(_resolution), 0);
  _prepared = true;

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
                        .CropDetailValue = Farm->Def.CropDetailValue};

  if (FirstTime()) ResetFarm();
  SettleResetTime();
  if (IsResetting() && GameManagerBase::IsSameOrNextDay(Services().Clock(), ResetTime())) ResetFarm();
  // Bare with no regrowth under way: a run that cut everything stores its regrowth moment, so the
  // save was spoilt (a field once started bare and its empty layers were saved). It grows back
  // rather than stay bare for good.
  if (!IsResetting() && std::ranges::none_of(_fullGrass, [](int density) { return density > 0; })) ResetFarm();
}

void FarmController::ResetFarm() {
  engine::LogInfo("Resetting Farm {}", FarmID());
  if (!_prepared) {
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
  if (Farm->CurrentFarmController() == this) {
    Farm->DetailSaver.RecordReset();
    Farm->DetailSaver.SaveDetailLayer();
  }
}

CutResult FarmController::RemoveGrass(std::span<const glm::vec3> cutterPositions) {
  assert(_prepared && "InitFarm prepares the field before it is cut");
  _cutCount = 0;
  if (cutterPositions.empty() || _resolution == 0 || !(_job.cellSizeX > 0.0f) || !(_job.cellSizeZ > 0.0f)) return {};
  glm::vec2 lo{cutterPositions[0].x, cutterPositions[0].z};
  glm::vec2 hi = lo;
  for (const glm::vec3& p : cutterPositions) {
    if (!std::isfinite(p.x) || !std::isfinite(p.z)) return {};
    lo = glm::min(lo, glm::vec2(p.x, p.z));
    hi = glm::max(hi, glm::vec2(p.x, p.z));
  }
  _job.positions = cutterPositions;
  _job.CropDetailValue = Farm->Def.CropDetailValue;
  // A row has crossings only where its z is in [lowest, highest) of the outline.
  const int z0 = _job.FirstRowFrom(lo.y);
  const int zEnd = _job.FirstRowFrom(hi.y);
  // Columns of the box, with a cell of margin for the rounding of the crossings; only outlines
  // tested cell by cell use them.
  const int x0 = std::max(0, _job.FirstColumnFrom(lo.x) - 1);
  const int x1 = std::min(_resolution - 1, _job.FirstColumnFrom(hi.x) + 1);
  if (zEnd <= z0 || x1 < x0) {
    _job.positions = {};
    return {};
  }
  const auto rows = static_cast<size_t>(zEnd - z0);
  const auto width = static_cast<size_t>(x1 - x0 + 1);
  const auto n = static_cast<size_t>(_resolution);

  int cx0 = _resolution, cx1 = -1, cz0 = _resolution, cz1 = -1;
  const auto bound = [&](int z, const RemoveGrassJob::Row& row) {
    if (row.Count == 0) return;
    cx0 = std::min(cx0, row.XMin);
    cx1 = std::max(cx1, row.XMax);
    cz0 = std::min(cz0, z);
    cz1 = std::max(cz1, z);
  };
  if (rows * width < ParallelCells) {
    for (int z = z0; z < zEnd; ++z) {
      // A row cuts at most N cells.
      if (_cutCells.size() < _cutCount + n) _cutCells.resize(_cutCount + n);
      const RemoveGrassJob::Row row = _job.CutRow(z, x0, x1, _cutCells.data() + _cutCount);
      _cutCount += static_cast<size_t>(row.Count);
      bound(z, row);
    }
  } else {
    // Count first, so every row knows where its cells go and the list comes out ascending.
    const size_t batch = std::max<size_t>(1, CellBatch / width);
    engine::ParallelFor(rows, batch, [this, z0, x0, x1](size_t r) {
      _rows[r] = _job.CutRow(z0 + static_cast<int>(r), x0, x1, nullptr);
    });
    for (size_t r = 0; r < rows; ++r) {
      bound(z0 + static_cast<int>(r), _rows[r]);
      _rowFirst[r] = _cutCount;
      _cutCount += static_cast<size_t>(_rows[r].Count);
    }
    if (_cutCells.size() < _cutCount) _cutCells.resize(_cutCount);
    engine::ParallelFor(rows, batch, [this, z0, x0, x1](size_t r) {
      if (_rows[r].Count > 0) _job.CutRow(z0 + static_cast<int>(r), x0, x1, _cutCells.data() + _rowFirst[r]);
    });
  }
  _job.positions = {};
  if (_cutCount == 0) return {};

  UpdateTerrain(cx0, cz0, cx1, cz1);
  SetCurrentGrassCount(std::max(0.0f, CurrentGrassCount() - static_cast<float>(_cutCount)));
  const std::span<const int> cut(_cutCells.data(), _cutCount);
  // In this frame's commit with the harvest, so a cell once harvested never stands again.
  if (Farm->CurrentFarmController() == this) Farm->DetailSaver.RecordCut(cut);

  // The count falls for the whole pass first, so the pass that bares the field harvests one cell.
  const bool completed = CheckFarmComplete();
  return {.Cut = cut, .Harvested = completed ? 1 : _cutCount, .Completed = completed};
}

void FarmController::UpdateTerrain(int x0, int z0, int x1, int z1) {
  const engine::DetailRect rect{x0, z0, x1 - x0 + 1, z1 - z0 + 1};
  const std::span<int> out(_rectScratch.data(), static_cast<size_t>(rect.Width) * static_cast<size_t>(rect.Height));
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
  if (complete) SetResetTime(engine::FormatStamp(Services().Clock().Now().AddSeconds(RegrowSeconds())));
  return complete;
}

double FarmController::RegrowSeconds() const { return static_cast<double>(Farm->Def.CropResetMin) * 60.0; }

std::optional<engine::DateTime> FarmController::SettleResetTime() {
  const std::string stored = ResetTime();
  const std::optional<engine::DateTime> moment = engine::ParseStamp(stored);
  if (!moment) return std::nullopt;
  const engine::DateTime settled =
      GameManagerBase::SettledReturn(*moment, Services().Clock().Now(), engine::TimeSpan::FromSeconds(RegrowSeconds()));
  if (settled == *moment) return moment;
  SetResetTime(engine::FormatStamp(settled));
  engine::LogInfo("{}: the regrowth moment \"{}\" is more than the regrowth ahead (the clock went back); \"{}\" now",
                  FarmID(), stored, ResetTime());
  return settled;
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
