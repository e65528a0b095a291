#pragma once
// One field of a farm, built from its definition in content/farms.json (Def: Width,
// detailResolution). Its crop is the Terrain on the same object: layer 0 the standing crop, layer 1
// the stubble; a standing cell holds the farm's CropDetailValue in layer 0 and 0 in layer 1, a cut
// cell the reverse. Its stored counters are keyed by the farm's id, so all fields of a farm share
// them.
//
// A cutting pass (RemoveGrass) costs the rows and cells the cutter covers, not the field: a small
// cutter runs on the calling thread, a large one on the worker threads by rows. The cut cells come
// out in index order either way, so a headless run repeats. After InitFarm a pass allocates
// nothing unless it cuts more cells than any pass before.
#include "engine/scene/Component.h"
#include "engine/scene/Services.h"
#include "engine/time/DateTime.h"
#include "game/content/FarmDef.h"
#include "game/core/StoredProperty.h"

#include <glm/glm.hpp>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Terrain;
}

namespace game {

class FarmManager;

// The parameters of one cutting pass and its cell test. A pass walks the rows under the outline:
// per row, the outline's edge crossings at the row's z, computed with exactly the arithmetic of
// the cell test, give the runs of columns the even–odd rule puts inside, so a row costs its
// crossings plus the cells it covers, and the result is the cell test's, bit for bit.
struct RemoveGrassJob {
  std::span<const glm::vec3> positions; // the cutter outline, world points; y ignored
  int* fullGrass = nullptr;             // layer 0, N × N, cell (x, z) at x + N·z
  int* cutGrass = nullptr;              // layer 1, same layout
  int detailResolution = 0;
  float cellSizeX = 0.0f;
  float cellSizeZ = 0.0f;
  float terrainPosX = 0.0f; // world x of cell (0, 0)
  float terrainPosY = 0.0f; // world z of cell (0, 0)
  int CropDetailValue = 1;

  // What one row of a pass found: Count cells standing inside, in columns [XMin, XMax].
  struct Row {
    int Count = 0;
    int XMin = 0;
    int XMax = -1;
  };

  // Even–odd test of the point against the outline, last point joined to the first.
  static bool Inside(std::span<const glm::vec3> outline, float px, float pz);
  // The world point of a column or row of cells, rounded as the cell test rounds it.
  float CellX(int x) const { return terrainPosX + cellSizeX * static_cast<float>(x); }
  float CellZ(int z) const { return terrainPosY + cellSizeZ * static_cast<float>(z); }
  // The first column (row) whose point is not below v, in [0, N]; the points grow with the index.
  int FirstColumnFrom(float v) const;
  int FirstRowFrom(float v) const;
  // The standing cells of row z inside the outline, within columns [x0, x1] when the outline has
  // too many edges to scan. With `out` they are cut and their flat indices written there in
  // ascending order (room for the row's count); without, only counted.
  Row CutRow(int z, int x0, int x1, int* out) const;
};

// What one pass did: the cells it cut (flat indices, ascending) and how many of them, from the
// first, the harvester takes. Completed: the field fell below 2.5 % standing in this pass, so the
// run ends and only the first cut cell is harvested.
struct CutResult {
  std::span<const int> Cut;
  size_t Harvested = 0;
  bool Completed = false;
};

class FarmController : public engine::Component {
public:
  explicit FarmController(FieldDef def) : Def(def) {}

  FieldDef Def;
  FarmManager* Farm = nullptr;

  // Stored state, keyed by the farm's id; counts of cells are never negative.
  std::string ResetTime() const { return _resetTime.Get(Services(), FarmID()); }
  void SetResetTime(const std::string& stamp) { _resetTime.Set(Services(), FarmID(), stamp); }
  bool IsResetting() const { return !ResetTime().empty(); }
  // Seconds a bare field waits for its regrowth: the farm's CropResetMin.
  double RegrowSeconds() const;
  // The regrowth moment by the clock rule: one more than RegrowSeconds ahead of now (the device's
  // clock was set back) is stored as now + RegrowSeconds, so the field waits at most that and never
  // grows back early. Nothing while the field stands or the stamp does not read.
  std::optional<engine::DateTime> SettleResetTime();
  float TotalGrassCount() const { return _totalGrassCount.Get(Services(), FarmID()); }
  void SetTotalGrassCount(float count) { _totalGrassCount.Set(Services(), FarmID(), count); }
  float CurrentGrassCount() const { return _currentGrassCount.Get(Services(), FarmID()); }
  void SetCurrentGrassCount(float count) { _currentGrassCount.Set(Services(), FarmID(), count); }
  bool FirstTime() const { return _firstTime.Get(Services(), FarmID()); }
  void SetFirstTime(bool firstTime) { _firstTime.Set(Services(), FarmID(), firstTime); }

  // The field's terrain (on this object); null before the field is built.
  engine::Terrain* FieldTerrain() const;

  // Prepares the field from its terrain: takes over the terrain's layers, then the first-time fill
  // and the regrowth once its moment has come, or at once when nothing stands and no regrowth is
  // under way. Safe to call again.
  void InitFarm();
  // Fills every cell with standing crop, sets both counts to N × N, clears the regrowth timer and,
  // for the farm's current field, saves its detail files.
  void ResetFarm();
  // One cutting pass under the outline (world points, x–z plane); the cells it cuts of the farm's
  // current field are recorded until its files hold them. The result's span stays valid until the
  // next pass.
  CutResult RemoveGrass(std::span<const glm::vec3> cutterPositions);
  // True when fewer than 2.5 % of the cells stand; then the regrowth moment is stored as now plus
  // the farm's CropResetMin.
  bool CheckFarmComplete();
  // CurrentGrassCount / TotalGrassCount; 0 for a field never filled.
  float GetCropPercent() const;
  // World point of a cell (its corner nearest the terrain's origin, height 0).
  glm::vec3 CellPoint(int index) const;

private:
  const std::string& FarmID() const;
  // Gives the terrain cells [x0, x1] × [z0, z1] of both layers from the field's own.
  void UpdateTerrain(int x0, int z0, int x1, int z1);

  int _resolution = 0;
  std::vector<int> _fullGrass;
  std::vector<int> _cutGrass;
  std::vector<int> _rectScratch; // one rectangle of a layer, for the terrain
  std::vector<int> _cutCells;    // the last pass's cut cells, ascending, in the first _cutCount
  size_t _cutCount = 0;
  std::vector<RemoveGrassJob::Row> _rows; // per row of a parallel pass: what it finds
  std::vector<size_t> _rowFirst;          // and where its cells start in _cutCells
  bool _prepared = false;
  RemoveGrassJob _job;

  StoredPattern<std::string> _resetTime{"", "_ResetTime", ""};
  StoredPattern<float> _totalGrassCount{"", "_TotalGrassCount", 0.0f, {.Min = 0.0f}};
  StoredPattern<float> _currentGrassCount{"", "_CurrentGrassCount", 0.0f, {.Min = 0.0f}};
  StoredPattern<bool> _firstTime{"", "FirstTime", true};
};

} // namespace game
