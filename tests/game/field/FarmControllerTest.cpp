#include "game/field/FarmController.h"

#include "engine/log/Log.h"
#include "engine/terrain/DetailLayerFile.h"
#include "engine/terrain/Terrain.h"
#include "engine/time/DateTime.h"
#include "game/core/EX_GameManager.h"
#include "game/field/FarmManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The field's cell test written plainly over the whole grid, as the cutting pass must agree with:
// the standing cells inside, ascending.
std::vector<int> ReferenceCut(const engine::Terrain& terrain, const std::vector<glm::vec3>& outline) {
  std::vector<int> cut;
  const int n = terrain.DetailResolution();
  const glm::vec2 cell = terrain.CellSize();
  const glm::vec2 corner = terrain.WorldPosition();
  const std::span<const int> standing = terrain.DetailLayer(0);
  for (int i = 0; i < n * n; ++i) {
    // Cells are numbered along x first: index = x + n × z.
    const int x = i % n, z = i / n;
    if (standing[static_cast<size_t>(i)] == 0) continue;
    // A cell is judged by its corner point, not its middle, so an outline may cover part of a cell
    // without cutting it.
    const float px = corner.x + cell.x * static_cast<float>(x);
    const float pz = corner.y + cell.y * static_cast<float>(z);
    bool inside = false;
    // j trails k by one and starts at the last point, which closes the outline. For an empty
    // outline size() - 1 wraps round, but the loop condition stops before it is used.
    for (size_t k = 0, j = outline.size() - 1; !outline.empty() && k < outline.size(); j = k++) {
      // Even-odd rule: each edge crossed to the right of the point flips the result. In a square
      // from 0 to 4, point (1, 2) has only the edge at x = 4 to its right, one flip, so it is
      // inside. Comparing with < on both ends counts a corner shared by two edges consistently,
      // and an edge along x never passes the first test, so the division cannot meet a zero.
      if ((pz < outline[j].z) != (pz < outline[k].z) &&
          px < outline[k].x + (pz - outline[k].z) * (outline[j].x - outline[k].x) / (outline[j].z - outline[k].z))
        inside = !inside;
    }
    if (inside) cut.push_back(i);
  }
  return cut;
}

std::string ReadBytes(const fs::path& file) {
  // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
  // string, which the size check in the caller then reports.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

int32_t IntAt(const std::string& bytes, size_t offset) {
  uint32_t bits = 0;
  // The lowest byte comes first: 128, 1, 0, 0 reads as 128 + 256 = 384. Without the cast to
  // unsigned char a byte from 128 up could be sign-extended and fill the higher bits. The caller
  // makes sure four bytes follow the offset.
  for (int b = 0; b < 4; ++b) bits |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[offset + b])) << (8 * b);
  return static_cast<int32_t>(bits);
}

class FarmControllerTest : public testing_support::GameFixture {
protected:
  void SetUp() override { Launch(); }
  game::FarmManager& Farm() { return *game::EX_GameManager::Instance(Services())->Farms.at(0); }
  game::FarmController& Field() { return *Farm().CurrentFarmController(); }
  engine::Terrain& Terrain() { return *Field().FieldTerrain(); }
  int N() { return Terrain().DetailResolution(); }
  fs::path File(int layer) {
    return data.Path() / "data" / Farm().Def.FarmID / ("_detail_layer_" + std::to_string(layer) + ".bytes");
  }
  // Hands the field's files to the writer as the game does, and returns once they are written and
  // the record has let go of what they hold.
  void SaveAndSettle() {
    Farm().DetailSaver.SaveDetailLayer();
    Settle();
  }
  void Settle() {
    Value("frames 1"); // the commit after which the writer may take the files
    Services().Files().Wait();
    Value("frames 1"); // the farm sees them written
  }
  // The point of cell (x, z), as an outline point.
  glm::vec3 Corner(int x, int z) { return Field().CellPoint(x + N() * z); }
  // A star of `points` tips between two radii around `centre`.
  static std::vector<glm::vec3> Star(glm::vec3 centre, int points, float inner, float outer) {
    std::vector<glm::vec3> star;
    for (int k = 0; k < 2 * points; ++k) {
      const float angle = 3.14159265f * static_cast<float>(k) / static_cast<float>(points);
      const float r = k % 2 == 0 ? outer : inner;
      star.push_back({centre.x + r * std::cos(angle), 0, centre.z + r * std::sin(angle)});
    }
    return star;
  }
  // A square outline of side `side` (world units) around the field's centre.
  std::vector<glm::vec3> Square(float side) {
    const glm::vec2 c = Terrain().WorldPosition() + Terrain().Size * 0.5f;
    const float h = side / 2;
    return {{c.x - h, 0, c.y - h}, {c.x + h, 0, c.y - h}, {c.x + h, 0, c.y + h}, {c.x - h, 0, c.y + h}};
  }
};

TEST_F(FarmControllerTest, TheFirstStartFillsTheFieldAndWritesBothFilesInTheirLayout) {
  const int n = N();
  const auto cells = static_cast<float>(n) * static_cast<float>(n);
  EXPECT_FALSE(Field().FirstTime());
  EXPECT_EQ(Field().TotalGrassCount(), cells);
  EXPECT_EQ(Field().CurrentGrassCount(), cells);
  for (int v : Terrain().DetailLayer(0)) ASSERT_EQ(v, Farm().Def.CropDetailValue);
  for (int v : Terrain().DetailLayer(1)) ASSERT_EQ(v, 0);

  // Cut the cell at (3, 1) alone, then check the saved bytes: W, H, then x-major order.
  const glm::vec3 p = Field().CellPoint(3 + n * 1);
  const float e = Terrain().CellSize().x * 0.25f;
  const std::vector<glm::vec3> around{{p.x - e, 0, p.z - e}, {p.x + e, 0, p.z - e}, {p.x + e, 0, p.z + e}, {p.x - e, 0, p.z + e}};
  ASSERT_EQ(Field().RemoveGrass(around).Cut.size(), 1u);
  SaveAndSettle();
  for (int layer = 0; layer < 2; ++layer) {
    const std::string bytes = ReadBytes(File(layer));
    ASSERT_EQ(bytes.size(), 8 + 4 * static_cast<size_t>(n) * n);
    EXPECT_EQ(IntAt(bytes, 0), n);
    EXPECT_EQ(IntAt(bytes, 4), n);
    const int value = Farm().Def.CropDetailValue;
    for (int x = 0; x < n; ++x)
      for (int z = 0; z < n; ++z) {
        const bool cut = x == 3 && z == 1;
        const int want = (layer == 0) != cut ? value : 0;
        ASSERT_EQ(IntAt(bytes, 8 + 4 * (static_cast<size_t>(x) * n + z)), want) << "layer " << layer << " cell " << x << ", " << z;
      }
  }
  // Saving twice writes the same bytes.
  const std::string first = ReadBytes(File(0));
  SaveAndSettle();
  EXPECT_EQ(ReadBytes(File(0)), first);
}

TEST_F(FarmControllerTest, APassCutsWhatThePlainCellTestFindsAndCountsEachCellOnce) {
  const glm::vec2 o = Terrain().WorldPosition();
  const glm::vec2 s = Terrain().Size;
  const std::vector<std::vector<glm::vec3>> outlines{
      Square(5.0f),
      // rotated
      {{o.x + 10, 0, o.y + 4}, {o.x + 16, 0, o.y + 10}, {o.x + 10, 0, o.y + 16}, {o.x + 4, 0, o.y + 10}},
      // concave
      {{o.x + 2, 0, o.y + 2}, {o.x + 12, 0, o.y + 2}, {o.x + 7, 0, o.y + 6}, {o.x + 12, 0, o.y + 12}, {o.x + 2, 0, o.y + 12}},
      // collinear: contains nothing
      {{o.x + 1, 0, o.y + 1}, {o.x + 5, 0, o.y + 5}, {o.x + 9, 0, o.y + 9}},
      // crossing the edges and the corner
      {{o.x - 3, 0, o.y - 3}, {o.x + 4, 0, o.y - 3}, {o.x + 4, 0, o.y + 4}, {o.x - 3, 0, o.y + 4}},
      {{o.x + s.x - 2, 0, o.y + s.y - 2}, {o.x + s.x + 5, 0, o.y + s.y - 2}, {o.x + s.x + 5, 0, o.y + s.y + 5}},
      // wholly outside, a single point, none
      {{o.x - 9, 0, o.y - 9}, {o.x - 5, 0, o.y - 9}, {o.x - 5, 0, o.y - 5}},
      {{o.x + 5, 0, o.y + 5}},
      {},
      // corners exactly on cells' points, edges along a row's z and a column's x
      {Corner(20, 20), Corner(40, 20), Corner(40, 31), Corner(20, 31)},
      {Corner(50, 10), Corner(70, 10), Corner(60, 25)},
      {Corner(5, 60), Corner(25, 60), Corner(25, 61), Corner(5, 61)},
      // spikes thinner than a cell, along z and along x
      {{o.x + 30.0f, 0, o.y + 2}, {o.x + 30.01f, 0, o.y + 2}, {o.x + 30.005f, 0, o.y + 20}},
      {Corner(80, 80), Corner(100, 80), {Corner(100, 80).x, 0, Corner(100, 80).z + 0.001f}},
      // repeated points and a zero-area bow tie
      {Corner(90, 5), Corner(90, 5), Corner(110, 9), Corner(95, 20), Corner(95, 20)},
      {Corner(10, 100), Corner(20, 110), Corner(20, 100), Corner(10, 110)},
      // a star of more edges than a pass scans, tested cell by cell
      Star(Field().CellPoint(64 + N() * 64), 40, 3.0f, 9.0f),
  };
  for (size_t k = 0; k < outlines.size(); ++k) {
    SCOPED_TRACE(k);
    // Each outline starts from a full field, so an earlier cut cannot hide cells the pass should
    // find.
    Field().ResetFarm();
    // Has to run before the pass, because it reads the cells still standing.
    const std::vector<int> want = ReferenceCut(Terrain(), outlines[k]);
    const float before = Field().CurrentGrassCount();
    const game::CutResult pass = Field().RemoveGrass(outlines[k]);
    EXPECT_EQ(std::vector<int>(pass.Cut.begin(), pass.Cut.end()), want) << "the same cells, ascending";
    // Holds as long as the pass leaves the field incomplete; the pass that completes it counts
    // differently.
    EXPECT_EQ(pass.Harvested, want.size());
    EXPECT_EQ(Field().CurrentGrassCount(), before - static_cast<float>(want.size()));
    for (int i : want) {
      EXPECT_EQ(Terrain().DetailLayer(0)[static_cast<size_t>(i)], 0);
      EXPECT_EQ(Terrain().DetailLayer(1)[static_cast<size_t>(i)], Farm().Def.CropDetailValue);
    }
    // The same outline again finds nothing standing.
    EXPECT_TRUE(Field().RemoveGrass(outlines[k]).Cut.empty());
    EXPECT_EQ(Field().CurrentGrassCount(), before - static_cast<float>(want.size()));
  }
  EXPECT_EQ(ReferenceCut(Terrain(), outlines[3]).size(), 0u) << "a collinear outline holds no cell";
}

TEST_F(FarmControllerTest, RandomOutlinesOnAnUnevenGridCutExactlyWhatThePlainCellTestFinds) {
  // Cells of a width no binary fraction holds, the corner off the origin, so crossings round.
  Terrain().Object().LocalPosition = {-13.7f, 0.0f, 5.3f};
  Terrain().Size = glm::vec2(37.3f);
  constexpr int Cells = 240;
  // The new layout replaces the grid, so the field is initialised and refilled after it and not
  // before. A cell is now 37.3 / 240, about 0.155 units wide.
  Terrain().SetDetailLayout(Cells, Terrain().DetailPrototypes());
  Field().InitFarm();
  Field().ResetFarm();
  const glm::vec2 o = Terrain().WorldPosition();
  const glm::vec2 s = Terrain().Size;
  // A fixed seed repeats the same engine sequence on each run, so a failing index from the trace
  // can be reached again.
  std::mt19937 random(20261224);
  auto uniform = [&random](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  // Both ends of the distribution are included, hence below - 1: pick(4) gives 0 to 3.
  auto pick = [&random](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };
  for (int k = 0; k < 200; ++k) {
    SCOPED_TRACE(k);
    // Refilled every fiftieth turn only, so the passes in between also cross ground that is
    // already cut.
    if (k % 50 == 0) Field().ResetFarm();
    // Mostly cutter-sized, now and then most of the field, which the workers share by rows.
    const float reach = k % 10 == 9 ? uniform(18.0f, 40.0f) : uniform(0.2f, 4.0f);
    // Centres may lie up to 3 units outside the field, which brings in outlines that cross its
    // border or miss it.
    const glm::vec2 centre(uniform(o.x - 3, o.x + s.x + 3), uniform(o.y - 3, o.y + s.y + 3));
    // Between three and eight points.
    std::vector<glm::vec3> outline(static_cast<size_t>(3 + pick(6)));
    for (glm::vec3& p : outline) {
      p = {centre.x + uniform(-reach, reach), 0, centre.y + uniform(-reach, reach)};
      // Points on cells' points, and edges along a row, where the rounding is closest.
      const int snap = pick(4);
      // Finds the column the point falls in: 18.65 units from the corner is 18.65 / 37.3 × 240 =
      // 120. Points outside the field are clamped to the first or last column.
      const int x = std::clamp(static_cast<int>((p.x - o.x) / s.x * Cells), 0, Cells - 1);
      const int z = std::clamp(static_cast<int>((p.z - o.y) / s.y * Cells), 0, Cells - 1);
      // About a quarter of the points land exactly on a cell's point and another quarter only on
      // its row; the rest stay where they fell.
      if (snap == 0) p = Corner(x, z);
      if (snap == 1) p.z = Corner(x, z).z;
    }
    const std::vector<int> want = ReferenceCut(Terrain(), outline);
    const game::CutResult pass = Field().RemoveGrass(outline);
    // Compares the cut cells alone, since the harvested number differs from them when a pass
    // completes the field.
    ASSERT_EQ(std::vector<int>(pass.Cut.begin(), pass.Cut.end()), want);
  }
}

TEST_F(FarmControllerTest, APassCuttingMoreThanTheListsWereMadeForLosesNoCell) {
  // The outline is meant to reach far past the field on all sides, so the whole grid falls in a
  // single pass.
  const game::CutResult pass = Field().RemoveGrass(Square(1000.0f));
  EXPECT_EQ(pass.Cut.size(), static_cast<size_t>(N()) * N());
  EXPECT_TRUE(pass.Completed);
  EXPECT_EQ(pass.Harvested, 1u) << "the pass that bares the field harvests its first cell only";
  EXPECT_EQ(Field().CurrentGrassCount(), 0.0f);
}

TEST_F(FarmControllerTest, TheFieldIsCompleteStrictlyBelowTwoAndAHalfPercent) {
  struct Case {
    float standing;
    bool complete;
  };
  // Of 10000 cells, 2.5 percent is 250: with 250 standing the field is still incomplete, with 249
  // it is done.
  for (const Case c : {Case{251, false}, Case{250, false}, Case{249, true}, Case{0, true}}) {
    SCOPED_TRACE(c.standing);
    // Clears the stamp of the case before, so that the one checked below can only come from this
    // call.
    Field().SetResetTime("");
    Field().SetTotalGrassCount(10000);
    Field().SetCurrentGrassCount(c.standing);
    EXPECT_EQ(Field().CheckFarmComplete(), c.complete);
    // On completion the regrow moment is stored as now plus the field's minutes: 5 minutes would
    // add 300 seconds. An incomplete field must leave the stamp empty.
    const std::string expected =
        c.complete ? engine::FormatStamp(Services().Clock().Now().AddSeconds(Farm().Def.CropResetMin * 60.0)) : "";
    EXPECT_EQ(Field().ResetTime(), expected);
  }
}

TEST_F(FarmControllerTest, TheFieldGrowsBackAtInitOnceTheStoredMomentHasCome) {
  Field().RemoveGrass(Square(6.0f));
  const float cut = Field().CurrentGrassCount();
  const float full = Field().TotalGrassCount();
  // Makes sure something was cut; otherwise the two outcomes below could not be told apart.
  ASSERT_LT(cut, full);
  const engine::DateTime now = Services().Clock().Now();

  Field().SetResetTime(engine::FormatStamp(now.AddSeconds(60)));
  Field().InitFarm();
  EXPECT_EQ(Field().CurrentGrassCount(), cut) << "not yet";

  // One second past the stored moment is enough, and the check is made by InitFarm, which is why
  // it is called again.
  Field().SetResetTime(engine::FormatStamp(now.AddSeconds(-1)));
  Field().InitFarm();
  EXPECT_EQ(Field().CurrentGrassCount(), full);
  EXPECT_FALSE(Field().IsResetting());
  for (int v : Terrain().DetailLayer(1)) ASSERT_EQ(v, 0);
}

// Before a field was ever entered its files are not read: every field stands as its counts say.
TEST_F(FarmControllerTest, BeforeTheFilesAreReadEveryFieldStandsFullAsItsCountsSay) {
  ASSERT_FALSE(game::EX_GameManager::Instance(Services())->FirstFarmEnter());
  ASSERT_TRUE(Run("restart").value("ok", false));
  for (game::FarmManager* farm : game::EX_GameManager::Instance(Services())->Farms) {
    SCOPED_TRACE(farm->Def.FarmID);
    for (game::FarmController* field : farm->Farms) {
      for (int v : field->FieldTerrain()->DetailLayer(0)) ASSERT_EQ(v, farm->Def.CropDetailValue);
      for (int v : field->FieldTerrain()->DetailLayer(1)) ASSERT_EQ(v, 0);
    }
    const engine::Terrain& current = *farm->CurrentFarmController()->FieldTerrain();
    const auto cells = static_cast<float>(current.DetailLayer(0).size());
    EXPECT_EQ(farm->CurrentFarmController()->CurrentGrassCount(), cells);
    EXPECT_EQ(farm->CurrentFarmController()->TotalGrassCount(), cells);
  }
}

// A run that cuts everything stores its regrowth moment; a field bare without one was spoilt and
// grows back, while a bare field waiting for its moment, or one with crop left, stays as it is.
TEST_F(FarmControllerTest, ABareFieldWithNoRegrowthUnderWayGrowsBackAtInit) {
  const struct {
    const char* Name;
    bool Bare;           // else a square cut out of a full field
    int RegrowInSeconds; // 0: no regrowth moment stored
    bool GrowsBack;
  } cases[] = {
      {"bare, no moment", true, 0, true},
      {"bare, waiting", true, 600, false},
      {"crop left, no moment", false, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Field().ResetFarm();
    const float full = Field().TotalGrassCount();
    if (c.Bare) {
      Terrain().SetDetailLayer(0, std::vector<int>(static_cast<size_t>(full), 0));
      Terrain().SetDetailLayer(1, std::vector<int>(static_cast<size_t>(full), Farm().Def.CropDetailValue));
      Field().SetCurrentGrassCount(0.0f);
    } else {
      Field().RemoveGrass(Square(6.0f));
    }
    const float standing = Field().CurrentGrassCount();
    Field().SetResetTime(
        c.RegrowInSeconds == 0 ? "" : engine::FormatStamp(Services().Clock().Now().AddSeconds(c.RegrowInSeconds)));
    const std::vector<int> before(Terrain().DetailLayer(0).begin(), Terrain().DetailLayer(0).end());

    Field().InitFarm();
    if (c.GrowsBack) {
      EXPECT_EQ(Field().CurrentGrassCount(), full);
      for (int v : Terrain().DetailLayer(0)) ASSERT_EQ(v, Farm().Def.CropDetailValue);
      Settle();
      ASSERT_TRUE(Farm().DetailSaver.LoadDetailLayer());
      EXPECT_EQ(Field().CurrentGrassCount(), full) << "the full field was saved";
    } else {
      EXPECT_EQ(Field().CurrentGrassCount(), standing);
      EXPECT_TRUE(std::ranges::equal(Terrain().DetailLayer(0), before));
    }
  }
}

// The counts follow the loaded cells: a count stored after the files were last written (a game
// stopped in a run) would judge completion on cells that stand again.
TEST_F(FarmControllerTest, LoadingRestoresTheSavedCellsAndTheCountsFollowThem) {
  Field().RemoveGrass(Square(6.0f));
  const std::vector<int> saved(Terrain().DetailLayer(1).begin(), Terrain().DetailLayer(1).end());
  const float count = Field().CurrentGrassCount();
  SaveAndSettle();
  Terrain().SetDetailLayer(1, std::vector<int>(saved.size(), 7));
  Field().SetCurrentGrassCount(count - 5);

  ASSERT_TRUE(Farm().DetailSaver.LoadDetailLayer());
  EXPECT_TRUE(std::equal(saved.begin(), saved.end(), Terrain().DetailLayer(1).begin()));
  EXPECT_EQ(Field().CurrentGrassCount(), count);
}

// A damaged file is kept aside before the field grows back fresh, never written over.
TEST_F(FarmControllerTest, ADamagedFileIsKeptAsideAndTheFieldIsFilledFresh) {
  struct Damage {
    const char* name;
    void (*apply)(const fs::path& layer0, const fs::path& layer1, int n);
    int keptAside; // the layer whose file is kept, or -1
  };
  const Damage damages[] = {
      {"short", [](const fs::path&, const fs::path& f, int) { fs::resize_file(f, 100); }, 1},
      {"long",
       [](const fs::path& f, const fs::path&, int n) { fs::resize_file(f, 8 + 4 * static_cast<size_t>(n) * n + 4); },
       0},
      {"another width",
       [](const fs::path& f, const fs::path&, int n) {
         std::string bytes = ReadBytes(f);
         bytes[0] = static_cast<char>(n + 1);
         std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
       },
       0},
      {"missing", [](const fs::path&, const fs::path& f, int) { fs::remove(f); }, -1},
      {"no folder", [](const fs::path& f, const fs::path&, int) { fs::remove_all(f.parent_path()); }, -1},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    Field().ResetFarm();
    Field().RemoveGrass(Square(6.0f));
    SaveAndSettle();
    d.apply(File(0), File(1), N());
    const std::string damaged = d.keptAside < 0 ? std::string() : ReadBytes(File(d.keptAside));

    EXPECT_FALSE(Farm().DetailSaver.LoadDetailLayer());
    for (int v : Terrain().DetailLayer(0)) ASSERT_EQ(v, Farm().Def.CropDetailValue);
    EXPECT_EQ(Field().CurrentGrassCount(), Field().TotalGrassCount());
    std::vector<fs::path> aside;
    if (fs::exists(File(0).parent_path()))
      for (const auto& entry : fs::directory_iterator(File(0).parent_path()))
        if (entry.path().filename().string().find(".unreadable-") != std::string::npos)
          aside.push_back(entry.path());
    if (d.keptAside < 0) {
      EXPECT_TRUE(aside.empty());
    } else {
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_TRUE(aside[0].filename().string().starts_with(File(d.keptAside).filename().string()));
      EXPECT_EQ(ReadBytes(aside[0]), damaged) << "kept as it was";
      fs::remove(aside[0]);
    }
    Settle();
    EXPECT_TRUE(Farm().DetailSaver.LoadDetailLayer()) << "the fresh field was saved whole";
  }
}

// What a stop can leave: the record in the store, and the files before or after the write that
// would have let it go. The next start gives the field the files with the record applied, and
// writes the files again only when they lack it.
TEST_F(FarmControllerTest, AStartAppliesTheRecordToTheFilesAndWritesThemOnlyWhenTheyLackIt) {
  const int n = N();
  const std::string size = std::to_string(n) + "x" + std::to_string(n);
  const int value = Farm().Def.CropDetailValue;
  // Cells of row 2 and row 5, as files and records hold them.
  const auto field = [&](std::initializer_list<std::pair<int, int>> runs) {
    std::vector<int> cut(static_cast<size_t>(n) * n, 0);
    for (auto [start, length] : runs) std::fill_n(cut.begin() + start, length, 1);
    return cut;
  };
  const std::vector<int> none = field({});
  const std::vector<int> row2 = field({{2 * n + 4, 6}});
  const std::vector<int> both = field({{2 * n + 4, 6}, {5 * n, 3}});
  const std::vector<int> row5 = field({{5 * n, 3}});
  const std::string run2 = " " + std::to_string(2 * n + 4) + "+6";
  const std::string run5 = " " + std::to_string(5 * n) + "+3";
  const struct {
    const char* Name;
    std::string Record;
    const std::vector<int>& Files; // cut cells the files hold
    const std::vector<int>& Field; // cut cells after the start
    bool Written;
    const char* Warns = nullptr;
  } cases[] = {
      {"cut since the files were written", size + run5, row2, both, true},
      {"stopped after the write, before the record let go", size + run2 + run5, both, both, false},
      {"grown back and cut since", size + " full" + run5, row2, row5, true},
      {"grown back, the files written since", size + " full", none, none, false},
      {"nothing recorded", "", row2, row2, false},
      {"a record that does not read", size + " 3+x", row2, row2, false, "\"3+x\" is not a run of cells"},
      {"a record of another field", "4x4 1+2", row2, row2, false, "it is for a field of 4x4 cells"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Settle();
    for (int layer = 0; layer < 2; ++layer) {
      std::vector<int> cells(c.Files.size());
      for (size_t i = 0; i < cells.size(); ++i) cells[i] = (c.Files[i] != 0) == (layer == 1) ? value : 0;
      ASSERT_TRUE(engine::WriteDetailLayerFile(File(layer), n, cells, nullptr));
    }
    Services().Store().SetString("Wheat_PendingCells", c.Record);
    Value("set FirstFarmEnter int 1");
    Value("frames 1"); // committed, as the frame the game stopped after
    engine::LogCapture log;
    ASSERT_TRUE(Run("crash").value("ok", false));
    if (c.Warns) {
      EXPECT_TRUE(log.Contains(c.Warns));
    }

    for (size_t i = 0; i < c.Field.size(); ++i) {
      ASSERT_EQ(Terrain().DetailLayer(0)[i], c.Field[i] != 0 ? 0 : value) << i;
      ASSERT_EQ(Terrain().DetailLayer(1)[i], c.Field[i] != 0 ? value : 0) << i;
    }
    const auto standing = static_cast<float>(std::count(c.Field.begin(), c.Field.end(), 0));
    EXPECT_EQ(Field().CurrentGrassCount(), standing);
    Value("frames 1");
    Services().Files().Wait();
    EXPECT_EQ(Services().Files().ProgressOf(Services().Files().Open(File(0))).Writes, c.Written ? 1u : 0u);
    Value("frames 1");
    EXPECT_EQ(Value("get Wheat_PendingCells text"), "") << "the files hold the field";
    std::vector<int> back(c.Field.size());
    ASSERT_TRUE(engine::ReadDetailLayerFile(File(1), n, back, nullptr));
    EXPECT_TRUE(std::ranges::equal(back, Terrain().DetailLayer(1)));
  }
}

// A write that fails keeps the record and is logged once; it is tried again, with nothing cut
// since, until it succeeds.
TEST_F(FarmControllerTest, AFieldWriteThatFailsIsTriedAgainUntilTheFilesHoldTheField) {
  Settle();
  // A file where the farm's folder should be: the writer can neither make it nor write in it.
  const fs::path folder = File(0).parent_path();
  fs::remove_all(folder);
  std::ofstream(folder) << "in the way";
  engine::LogCapture log;
  ASSERT_FALSE(Field().RemoveGrass(Square(6.0f)).Cut.empty());
  SaveAndSettle();
  EXPECT_TRUE(log.Contains("Detail layers of Wheat not written"));
  const std::string record = Value("get Wheat_PendingCells text");
  EXPECT_TRUE(record.starts_with(std::to_string(N()) + "x" + std::to_string(N()) + " ")) << record;
  Value("wait 2");
  EXPECT_EQ(Value("get Wheat_PendingCells text"), record) << "still failing, still recorded";

  fs::remove(folder);
  Value("wait 2");
  Services().Files().Wait();
  Value("frames 1");
  EXPECT_EQ(Value("get Wheat_PendingCells text"), "");
  EXPECT_TRUE(log.Contains("Detail layers of Wheat written again"));
  std::vector<int> back(Terrain().DetailLayer(0).size());
  ASSERT_TRUE(engine::ReadDetailLayerFile(File(0), N(), back, nullptr));
  EXPECT_TRUE(std::ranges::equal(back, Terrain().DetailLayer(0)));
}

} // namespace
