// The field's cutting pass against a plain full-grid pass, turn about, and the cost of the two
// detail files against plain file writes and reads of the same size.
//
// The field is 80 units wide at N cells a side, cut by the largest cutter of content/vehicles.json
// (about 6.3 × 1 units) on a harvester turned 30° about y, driven in rows over the middle of the
// field, 0.5 units a pass, so every pass cuts fresh crop. The game's pass also packs the changed
// rectangle as the renderer's texture takes it (the GL upload itself is not timed: there is no
// context here). When a sweep ends the field is grown back with the clock stopped.
#include "app/GameHost.h"
#include "engine/files/AtomicFile.h"
#include "engine/jobs/AppendOnlyList.h"
#include "engine/jobs/ParallelFor.h"
#include "engine/render/GlTerrainPass.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/terrain/DetailLayerFile.h"
#include "engine/terrain/Terrain.h"
#include "game/content/ContentLoader.h"
#include "game/core/EX_GameManager.h"
#include "game/field/FarmController.h"
#include "game/field/FarmManager.h"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr float FieldWidth = 80.0f;
constexpr float CutterTurn = 0.5235988f; // 30°, in radians
constexpr float SweepLow = 8.0f;         // the sweep stays inside [low, high] on x and z
constexpr float SweepHigh = 72.0f;
constexpr float PassStep = 0.5f;
constexpr float RowStep = 6.0f;

// The largest cutter's outline, in the cutter's frame (x to the right, y forward).
const std::vector<glm::vec2>& LargestCutter() {
  static const std::vector<glm::vec2> outline = [] {
    std::string error;
    const std::optional<game::GameContent> content = game::LoadContent(ACREFIELD_CONTENT_DIR, &error);
    return content ? content->Vehicles.Cutters.back().Outline : std::vector<glm::vec2>();
  }();
  return outline;
}

// The cutter's outline on a harvester at `centre` (x, z), as the harvester hands it to a pass.
std::array<glm::vec3, 4> CutterAt(glm::vec2 centre) {
  const glm::vec2 forward(std::cos(CutterTurn), std::sin(CutterTurn));
  const glm::vec2 right(forward.y, -forward.x);
  std::array<glm::vec3, 4> points{};
  const std::vector<glm::vec2>& outline = LargestCutter();
  for (size_t k = 0; k < points.size() && k < outline.size(); ++k) {
    const glm::vec2 p = centre + right * outline[k].x + forward * outline[k].y;
    points[k] = {p.x, 0.0f, p.y};
  }
  return points;
}

// The cutter's path: rows along x, one after another along z; Next says false when a sweep ends.
class Sweep {
public:
  glm::vec2 Centre() const { return _centre; }
  bool Next() {
    _centre.x += PassStep;
    if (_centre.x <= SweepHigh) return true;
    _centre.x = SweepLow;
    _centre.y += RowStep;
    if (_centre.y <= SweepHigh) return true;
    _centre.y = SweepLow;
    return false;
  }

private:
  glm::vec2 _centre{SweepLow, SweepLow};
};

// The plain pass: every cell of the grid tested in parallel with the even–odd rule, both layers
// copied out of the terrain first and back whole after.
class ReferencePass {
public:
  explicit ReferencePass(engine::Terrain& terrain)
      : _terrain(terrain), _n(terrain.DetailResolution()), _cell(terrain.CellSize()), _corner(terrain.WorldPosition()),
        _cut(10 * static_cast<size_t>(_n)) {}

  static bool Inside(std::span<const glm::vec3> outline, float px, float pz) {
    bool inside = false;
    for (size_t k = 0, j = outline.size() - 1; !outline.empty() && k < outline.size(); j = k++) {
      if ((pz < outline[j].z) != (pz < outline[k].z) &&
          px < outline[k].x + (pz - outline[k].z) * (outline[j].x - outline[k].x) / (outline[j].z - outline[k].z))
        inside = !inside;
    }
    return inside;
  }

  // Cells cut.
  size_t Run(std::span<const glm::vec3> outline, int value) {
    _full.assign(_terrain.DetailLayer(0).begin(), _terrain.DetailLayer(0).end());
    _stubble.assign(_terrain.DetailLayer(1).begin(), _terrain.DetailLayer(1).end());
    _cut.Clear();
    const auto n = static_cast<size_t>(_n);
    engine::ParallelFor(n * n, 64, [&](size_t i) {
      if (_full[i] == 0) return;
      const float px = _corner.x + _cell.x * static_cast<float>(i % n);
      const float pz = _corner.y + _cell.y * static_cast<float>(i / n);
      if (!Inside(outline, px, pz)) return;
      _full[i] = 0;
      _stubble[i] = value;
      _cut.Append(static_cast<int>(i));
    });
    _terrain.SetDetailLayer(0, _full);
    _terrain.SetDetailLayer(1, _stubble);
    return _cut.Size();
  }

private:
  engine::Terrain& _terrain;
  int _n;
  glm::vec2 _cell;
  glm::vec2 _corner;
  std::vector<int> _full;
  std::vector<int> _stubble;
  engine::AppendOnlyList<int> _cut;
};

// A headless game on a fresh folder, with one bench farm per resolution and copy asked for: a farm of
// its own (so its files and counters touch no real farm) holding one 80-unit field at the origin.
class FieldGame {
public:
  static FieldGame& Get() {
    static FieldGame game;
    return game;
  }
  ~FieldGame() {
    host.reset();
    std::error_code ec;
    fs::remove_all(_folder, ec);
  }

  game::FarmManager* Farm(int n, int copy = 0) {
    if (host == nullptr) return nullptr;
    auto& farm = _farms[{n, copy}];
    if (farm != nullptr) return farm;
    engine::Scene& scene = *host->Engine().Scenes().ActiveScene();
    game::FarmDef def = game::EX_GameManager::Instance(host->Engine().Services())->Farms.at(0)->Def;
    def.FarmID = "BenchFarm" + std::to_string(n) + "-" + std::to_string(copy);
    def.FarmIndex = 1000 + n + 10000 * copy;
    def.Fields = {{FieldWidth, n}};
    engine::SceneObject& farmObject = scene.CreateObject(def.FarmID);
    farm = &farmObject.AddComponent<game::FarmManager>(def);
    engine::SceneObject& fieldObject = scene.CreateObject("Field", &farmObject);
    auto& terrain = fieldObject.AddComponent<engine::Terrain>();
    terrain.Size = glm::vec2(FieldWidth);
    terrain.SetDetailLayout(n, {{"", def.CropColor}, {"", def.CropColor * 0.5f}});
    auto& field = fieldObject.AddComponent<game::FarmController>(def.Fields[0]);
    field.Farm = farm;
    farm->Farms.push_back(&field);
    field.InitFarm();
    return farm;
  }

  std::unique_ptr<app::GameHost> host;
  std::string error;

private:
  FieldGame() : _folder(fs::temp_directory_path() / ("acrefield-bench-field-" + std::to_string(::getpid()))) {
    fs::remove_all(_folder);
    app::HostSettings settings;
    settings.DataFolder = _folder;
    settings.ContentFolder = ACREFIELD_CONTENT_DIR;
    settings.AppVersion = "bench";
    settings.Headless = true;
    settings.StartTime = *engine::DateTime::FromParts(2026, 1, 1, 9, 0, 0);
    settings.SkipIntro = true;
    // Every save and load logs a line; only trouble is worth printing here.
    spdlog::set_level(spdlog::level::warn);
    host = app::GameHost::Create(settings, &error);
    if (host != nullptr)
      for (int i = 0; i < 10; ++i) host->Frame();
  }

  fs::path _folder;
  std::map<std::pair<int, int>, game::FarmManager*> _farms;
};

// Grows the field back to full, both in the terrain and in the controller's own copy.
void Regrow(game::FarmController& field) {
  engine::Terrain& terrain = *field.FieldTerrain();
  const size_t cells = terrain.DetailLayer(0).size();
  terrain.SetDetailLayer(0, std::vector<int>(cells, field.Farm->Def.CropDetailValue));
  terrain.SetDetailLayer(1, std::vector<int>(cells, 0));
  field.SetCurrentGrassCount(static_cast<float>(cells));
  field.SetTotalGrassCount(static_cast<float>(cells));
  field.InitFarm();
}

// The game's pass as a frame runs it: the cut, then the changed rectangle packed for the texture.
class GamePass {
public:
  explicit GamePass(game::FarmController& field)
      : _field(field), _terrain(*field.FieldTerrain()),
        _texels(_terrain.DetailLayer(0).size() * engine::GlTerrainPass::TexelBytes), _drawn(_terrain.ChangeCount()) {}

  // Cells cut.
  size_t Run(std::span<const glm::vec3> outline) {
    const size_t cut = _field.RemoveGrass(outline).Cut.size();
    const engine::DetailRect changed = _terrain.ChangedSince(_drawn);
    _drawn = _terrain.ChangeCount();
    const size_t bytes = static_cast<size_t>(changed.Width) * static_cast<size_t>(changed.Height) * engine::GlTerrainPass::TexelBytes;
    if (!changed.Empty()) engine::GlTerrainPass::PackTexels(_terrain, changed, std::span<uint8_t>(_texels.data(), bytes));
    benchmark::DoNotOptimize(_texels.data());
    return cut;
  }

  // After the field was grown back: that change is not the pass's to pack.
  void Regrown() { _drawn = _terrain.ChangeCount(); }

private:
  game::FarmController& _field;
  const engine::Terrain& _terrain;
  std::vector<uint8_t> _texels;
  uint64_t _drawn;
};

// A bench field grown to full, checked to cut what the plain test finds (or the comparison means
// nothing); null with the benchmark skipped when it cannot be had.
game::FarmController* CheckedField(benchmark::State& state, int copy) {
  FieldGame& game = FieldGame::Get();
  game::FarmManager* farm = game.Farm(static_cast<int>(state.range(0)), copy);
  if (farm == nullptr) {
    state.SkipWithError(game.error.c_str());
    return nullptr;
  }
  if (LargestCutter().size() != 4) {
    state.SkipWithError("the largest cutter is not a four-point outline");
    return nullptr;
  }
  game::FarmController& field = *farm->CurrentFarmController();
  Regrow(field);
  const auto outline = CutterAt(Sweep().Centre());
  size_t want = 0;
  const engine::Terrain& terrain = *field.FieldTerrain();
  for (int i = 0; i < static_cast<int>(terrain.DetailLayer(0).size()); ++i) {
    const glm::vec3 p = field.CellPoint(i);
    want += ReferencePass::Inside(outline, p.x, p.z) ? 1 : 0;
  }
  if (field.RemoveGrass(outline).Cut.size() != want) {
    state.SkipWithError("the pass disagrees with the plain test");
    return nullptr;
  }
  Regrow(field);
  return &field;
}

void BM_FieldCutPass(benchmark::State& state) {
  game::FarmController* field = CheckedField(state, 0);
  if (field == nullptr) return;
  GamePass pass(*field);
  Sweep sweep;
  size_t cut = 0;
  for (auto _ : state) {
    cut += pass.Run(CutterAt(sweep.Centre()));
    if (!sweep.Next()) {
      state.PauseTiming();
      Regrow(*field);
      pass.Regrown();
      state.ResumeTiming();
    }
  }
  state.counters["cells_cut"] = benchmark::Counter(static_cast<double>(cut), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FieldCutPass)->Arg(256)->Arg(1024)->Arg(2048)->Unit(benchmark::kMicrosecond);

// The game's pass against the reference on the same sweep, turn about in each iteration, each on a
// field of its own so both cut fresh crop: a machine whose speed drifts slows both alike. The time
// is the game's pass in real time (the reference does its work on the worker threads). The count is
// fixed: timed by the fast pass alone, the slow one would run for minutes.
void BM_FieldCutPassSpeedup(benchmark::State& state) {
  game::FarmController* field = CheckedField(state, 0);
  game::FarmController* other = field != nullptr ? CheckedField(state, 1) : nullptr;
  if (other == nullptr) return;
  GamePass pass(*field);
  ReferencePass reference(*other->FieldTerrain());
  const int value = other->Farm->Def.CropDetailValue;
  using Clock = std::chrono::steady_clock;
  Sweep sweep;
  double fast = 0.0, slow = 0.0;
  for (auto _ : state) {
    const auto outline = CutterAt(sweep.Centre());
    const Clock::time_point start = Clock::now();
    pass.Run(outline);
    const Clock::time_point passed = Clock::now();
    reference.Run(outline, value);
    const double seconds = std::chrono::duration<double>(passed - start).count();
    fast += seconds;
    slow += std::chrono::duration<double>(Clock::now() - passed).count();
    state.SetIterationTime(seconds);
    if (!sweep.Next()) {
      Regrow(*field);
      Regrow(*other);
      pass.Regrown();
    }
  }
  state.counters["reference_us"] = benchmark::Counter(slow * 1e6 / static_cast<double>(state.iterations()));
  state.counters["times_faster"] = slow / fast;
}
BENCHMARK(BM_FieldCutPassSpeedup)->Arg(256)->Arg(1024)->Arg(2048)->Iterations(300)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Both detail files of a 1024-wide field saved and loaded again: handed to the file writer, the
// frame's commit that lets it take them, the wait for the writer and the read.
void BM_FieldDetailFilesSaveLoad(benchmark::State& state) {
  FieldGame& game = FieldGame::Get();
  game::FarmManager* farm = game.Farm(1024);
  if (farm == nullptr) return state.SkipWithError(game.error.c_str());
  Regrow(*farm->CurrentFarmController());
  engine::Engine& engine = game.host->Engine();
  for (auto _ : state) {
    farm->DetailSaver.SaveDetailLayer();
    if (engine.Store().CommitFrame()) engine.Files().Release();
    engine.Files().Wait();
    if (!farm->DetailSaver.LoadDetailLayer()) return state.SkipWithError("the detail files did not round-trip");
  }
}
BENCHMARK(BM_FieldDetailFilesSaveLoad)->Unit(benchmark::kMillisecond);

// The yardstick: 8 MiB written atomically and read back, one file, beside the field's files.
void BM_FileWriteRead8MiB(benchmark::State& state) {
  FieldGame& game = FieldGame::Get();
  if (game.host == nullptr) return state.SkipWithError(game.error.c_str());
  const fs::path file = game.host->Engine().Services().Settings().DataFolder / "bench-8MiB.bytes";
  const std::string bytes(size_t{8} << 20, '\x5a');
  for (auto _ : state) {
    std::string error;
    if (!engine::WriteFileAtomic(file, bytes, &error)) return state.SkipWithError(error.c_str());
    const auto back = engine::ReadWholeFile(file);
    if (!back || back->size() != bytes.size()) return state.SkipWithError("the file did not read back");
    benchmark::DoNotOptimize(back->data());
  }
  std::error_code ec;
  fs::remove(file, ec);
}
BENCHMARK(BM_FileWriteRead8MiB)->Unit(benchmark::kMillisecond);

// The files' byte form alone, both layers of a 1024-wide field encoded and decoded: the share of
// the save and load above that is not the file system.
void BM_FieldDetailLayersEncodeDecode(benchmark::State& state) {
  constexpr int N = 1024;
  std::vector<int> layer(static_cast<size_t>(N) * N, 1);
  for (auto _ : state) {
    for (int k = 0; k < 2; ++k) {
      const std::string bytes = engine::EncodeDetailLayer(N, layer);
      if (!engine::DecodeDetailLayer(bytes, N, layer, nullptr)) return state.SkipWithError("the layer did not decode");
    }
    benchmark::DoNotOptimize(layer.data());
  }
}
BENCHMARK(BM_FieldDetailLayersEncodeDecode)->Unit(benchmark::kMillisecond);

} // namespace
