/*
 * Keeps a farm's two detail layers on disk in step with its terrain while the store records what
 * the files may still lack. A load puts the files and then the record into the terrain. Cuts and
 * resets go into the record at once, and Submit later hands both whole layers to the writer,
 * noting in _covered which part of the record they hold. Update polls the writer: a finished write
 * takes that part out of the record through Confirm, a failed one is submitted again. Open and
 * Prepare come before any use of the files or the record.
 */
#include "game/field/TerrainDetailSaver.h"

#include "engine/core/EngineSettings.h"
#include "engine/files/MoveAside.h"
#include "engine/files/SafePath.h"
#include "engine/log/Log.h"
#include "engine/terrain/DetailLayerFile.h"
#include "engine/terrain/Terrain.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameTime.h"
#include "game/field/FarmController.h"
#include "game/field/FarmManager.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <system_error>

namespace game {

namespace {

constexpr std::array<const char*, 2> FileNames{"_detail_layer_0.bytes", "_detail_layer_1.bytes"};

engine::Terrain& FieldTerrainOf(const FarmManager& farm) {
  FarmController* field = farm.CurrentFarmController();
  assert(field != nullptr && field->FieldTerrain() != nullptr && "a farm has a field with its terrain");
  return *field->FieldTerrain();
}

// Shared by every farm: one load or save at a time, on the main thread.
std::array<std::string, 2>& FileBuffers() {
  static std::array<std::string, 2> buffers;
  return buffers;
}

// The cells are what the files hold; the stored counts go on every frame. A game stopped during a
// run, before the files were written again, left counts of cells the files still show standing:
// the counts follow the cells, so completion is judged on what stands.
void MatchCountsToCells(FarmManager& farm, const engine::Terrain& terrain) {
  FarmController& field = *farm.CurrentFarmController();
  const std::span<const int> standing = terrain.DetailLayer(0);
  const auto count = static_cast<float>(std::count_if(standing.begin(), standing.end(), [](int v) { return v > 0; }));
  const auto cells = static_cast<float>(standing.size());
  // Both sides are whole numbers, which a float holds exactly up to 16,777,216, so comparing for
  // equality works; a 128 by 128 field has 16,384 cells.
  if (field.CurrentGrassCount() != count || field.TotalGrassCount() != cells) {
    engine::LogInfo("field of {}: {} of {} cells stand, the stored counts said {} of {}; counts follow the cells",
                    farm.Def.FarmID, count, cells, field.CurrentGrassCount(), field.TotalGrassCount());
    field.SetCurrentGrassCount(count);
    field.SetTotalGrassCount(cells);
  }
}

} // namespace

bool TerrainDetailSaver::Open() {
  // The outcome of the first call is kept, so a refused id is logged once and later calls just
  // return false.
  if (_opened) return _usable;
  _opened = true;
  const engine::Services& services = _farm.Services();
  // Content already keeps farm ids to plain words; the join still refuses one that would leave the folder.
  const std::optional<std::filesystem::path> folder =
      engine::SafeJoin(services.Settings().DataFolder, _farm.Def.FarmID);
  if (!folder) {
    engine::LogError("farm {}: its id is not a plain name; its field is not kept", _farm.Def.FarmID);
    return false;
  }
  for (size_t layer = 0; layer < 2; ++layer) {
    _files[layer] = *folder / FileNames[layer];
    _ids[layer] = services.Files().Open(_files[layer]);
  }
  _usable = true;
  return true;
}

int TerrainDetailSaver::Prepare() {
  const int n = FieldTerrainOf(_farm).DetailResolution();
  // The resolution starts at -1, so the first call sizes the sets. Resetting empties the record,
  // so this has to run before the record is read or added to.
  if (n != _resolution) {
    _resolution = n;
    _record.Reset(n);
    _covered.Reset(static_cast<size_t>(n) * static_cast<size_t>(n));
    _coveredFull = false;
  }
  return n;
}

// Unscaled time keeps the submission delays in real seconds whatever the game's time scale is.
double TerrainDetailSaver::Now() const { return _farm.Services().Time().UnscaledTime; }

void TerrainDetailSaver::WriteRecord() { _stored.Set(_farm.Services(), _farm.Def.FarmID, _record.Text()); }

bool TerrainDetailSaver::LoadDetailLayer() { return Load(true); }

void TerrainDetailSaver::ResumeRecord() { Load(false); }

bool TerrainDetailSaver::ReadFiles(int resolution, std::string* why) {
  const std::filesystem::path folder = _files[0].parent_path();
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    *why = "Detail layer directory not found: " + folder.string();
    return false;
  }
  bool read = true;
  for (size_t layer = 0; layer < 2; ++layer) {
    std::string error;
    const engine::DetailFileStatus status =
        engine::ReadDetailLayerBytes(_files[layer], resolution, FileBuffers()[layer], &error);
    // A failure does not end the loop: the other file is still checked, so one message covers both
    // and each damaged file is moved aside.
    if (status == engine::DetailFileStatus::Read) continue;
    read = false;
    if (status == engine::DetailFileStatus::NotRegular) error += "; refused unopened";
    if (status == engine::DetailFileStatus::Damaged) {
      // Never written over: the player's field may yet be read out of it.
      std::string moveError;
      const auto aside = engine::MoveAside(_files[layer], _farm.Services().Clock().Now(), &moveError);
      error += aside ? "; kept aside as " + aside->string() : "; it could not be kept aside (" + moveError + ")";
    }
    if (!why->empty()) *why += "; ";
    *why += error;
  }
  return read;
}

bool TerrainDetailSaver::Load(bool readFiles) {
  const engine::Services& services = _farm.Services();
  FarmController& field = *_farm.CurrentFarmController();
  engine::Terrain& terrain = FieldTerrainOf(_farm);
  const bool usable = Open();
  const int n = Prepare();
  // Forgets any earlier submission, so that its completion cannot take cells out of the record
  // about to be read.
  _covered.Clear();
  _coveredFull = false;
  _versions = {};
  _cut = false;

  std::string problem;
  const std::string stored = _stored.Get(services, _farm.Def.FarmID);
  if (!_record.ReadText(stored, &problem))
    engine::LogWarning("field of {}: the record of cells its files lack, \"{}\", does not read ({}); it is dropped",
                       _farm.Def.FarmID, stored, problem);

  // Noted before a failed read can mark the record full below, so the later message speaks only of
  // what the store held.
  const bool recorded = !_record.Empty();
  std::string why;
  // Both files are checked into the buffers before either is decoded, so the terrain never gets
  // one layer from disk without the other.
  const bool read = usable && readFiles && ReadFiles(n, &why);
  if (read) {
    for (int layer = 0; layer < 2; ++layer) {
      const bool decoded = engine::DecodeDetailLayer(FileBuffers()[static_cast<size_t>(layer)], n,
                                                     terrain.EditDetailLayer(layer), nullptr);
      assert(decoded && "checked bytes decode");
      (void)decoded;
      engine::LogInfo("Detail layer loaded from: {}", _files[static_cast<size_t>(layer)].string());
    }
  } else if (usable && readFiles) {
    if (field.FirstTime()) {
      engine::LogWarning("{}", why);
    } else {
      engine::LogWarning("{}; the field of {} is filled fresh", why, _farm.Def.FarmID);
      // Grown back: nothing waits for a regrowth, and the files take the fresh field.
      _record.SetFull(true);
      field.SetResetTime("");
    }
  }

  // The record on top of what the files held. Unchanged cells tell a record the files already
  // hold (the game stopped after the write, before the record let go).
  const int value = _farm.Def.CropDetailValue;
  const std::span<int> standing = terrain.EditDetailLayer(0);
  const std::span<int> stubble = terrain.EditDetailLayer(1);
  bool changed = false;
  const auto set = [&](size_t cell, int crop, int cut) {
    if (standing[cell] == crop && stubble[cell] == cut) return;
    standing[cell] = crop;
    stubble[cell] = cut;
    changed = true;
  };
  // With "128x128 full 300+12", the 16,372 cells outside the run are set to standing crop here,
  // and the 12 in it to stubble below.
  if (_record.Full())
    for (size_t cell = 0; cell < standing.size(); ++cell)
      if (!_record.Cut().Contains(cell)) set(cell, value, 0);
  _record.Cut().ForEachRun([&](size_t start, size_t length) {
    for (size_t cell = start; cell < start + length; ++cell) set(cell, 0, value);
  });
  // With the files unread and no record, nothing was put into the terrain, so the stored counts
  // are left alone.
  if (readFiles || !_record.Empty()) MatchCountsToCells(_farm, terrain);

  // Only files that were read and already agree with the record let it go; otherwise it stays
  // until a write is confirmed.
  if (read && !changed) _record.Clear();
  if (!_record.Empty()) {
    if (recorded)
      engine::LogInfo("field of {}: its files lacked what the store recorded; they are written again",
                      _farm.Def.FarmID);
    SaveDetailLayer();
  }
  // Also clears a record that did not read.
  WriteRecord();
  return read;
}

void TerrainDetailSaver::SaveDetailLayer() {
  if (!Open()) return;
  Prepare();
  Submit();
  _announce = true;
}

void TerrainDetailSaver::Submit() {
  const engine::Terrain& terrain = FieldTerrainOf(_farm);
  engine::FileWriter& writer = _farm.Services().Files();
  // One encoding buffer for every farm; the writer keeps its own copy.
  static std::string bytes;
  for (size_t layer = 0; layer < 2; ++layer) {
    engine::EncodeDetailLayer(_resolution, terrain.DetailLayer(static_cast<int>(layer)), bytes);
    _versions[layer] = writer.Submit(_ids[layer], bytes);
  }
  // Taken in the same call as the bytes, so it names exactly the recorded cells they contain.
  // Cells cut after this are not in it and outlast the confirmation.
  _covered.Assign(_record.Cut());
  _coveredFull = _record.Full();
  _submittedAt = Now();
  _cut = false;
}

void TerrainDetailSaver::RecordCut(std::span<const int> cells) {
  if (cells.empty() || !Open()) return;
  Prepare();
  _record.Add(cells);
  // Only the first cut since a submission starts the clock, so steady cutting cannot put the write
  // off: cuts at 10.0 and 11.0 seconds are due at 11.5.
  if (!_cut) {
    _cut = true;
    _cutSince = Now();
  }
  WriteRecord();
}

void TerrainDetailSaver::RecordReset() {
  if (!Open()) return;
  Prepare();
  // With _covered emptied as well, a write still under way from before the reset removes nothing
  // from the new record when it completes.
  _record.Clear();
  _record.SetFull(true);
  // What was handed over before is of the field before it grew back.
  _covered.Clear();
  _coveredFull = false;
  _cut = true;
  _cutSince = Now();
  WriteRecord();
}

bool TerrainDetailSaver::Written() const {
  const engine::FileWriter& writer = _farm.Services().Files();
  for (size_t layer = 0; layer < 2; ++layer)
    if (writer.ProgressOf(_ids[layer]).Written < _versions[layer]) return false;
  return true;
}

// A failure counts only for the newest submission: if 7 failed and 6 was the last written, this is
// true, but once 8 is submitted the failure of 7 no longer matters and the wait goes on.
bool TerrainDetailSaver::Failed() const {
  const engine::FileWriter& writer = _farm.Services().Files();
  for (size_t layer = 0; layer < 2; ++layer) {
    const engine::FileWriter::Progress progress = writer.ProgressOf(_ids[layer]);
    if (progress.Failed >= _versions[layer] && progress.Written < _versions[layer]) return true;
  }
  return false;
}

void TerrainDetailSaver::Update() {
  if (!_usable) return;
  // Both versions are set and cleared together, so the first speaks for the pair.
  const bool waiting = _versions[0] != 0;
  if (!waiting && !_cut) return;
  if (waiting && Written()) {
    Confirm();
  } else if (waiting && Failed()) {
    ReportFailure();
    // Measured from the last submission, so tries stay 1.5 seconds apart. Each one encodes the
    // terrain anew and so includes cuts made meanwhile; the return keeps the check below from
    // submitting sooner.
    if (Now() - _submittedAt >= SubmitEvery) Submit();
    return;
  }
  if (_cut && Now() - _cutSince >= SubmitEvery) Submit();
}

void TerrainDetailSaver::Confirm() {
  // Removes only what was submitted: if cells 300 to 311 were handed over and 428 was cut
  // afterwards, 428 stays recorded for the next write.
  _record.Remove(_covered);
  if (_coveredFull) _record.SetFull(false);
  _covered.Clear();
  _coveredFull = false;
  _versions = {};
  if (_failureReported) {
    engine::LogInfo("Detail layers of {} written again", _farm.Def.FarmID);
    _failureReported = false;
  }
  if (_announce) {
    for (const auto& file : _files) engine::LogInfo("Detail layers saved to: {}", file.string());
    _announce = false;
  }
  WriteRecord();
}

void TerrainDetailSaver::ReportFailure() {
  // Logs once per run of failures; Confirm lifts the flag after a successful write.
  if (_failureReported) return;
  _failureReported = true;
  const engine::FileWriter& writer = _farm.Services().Files();
  for (size_t layer = 0; layer < 2; ++layer) {
    const engine::FileWriter::Progress progress = writer.ProgressOf(_ids[layer]);
    if (progress.Failed >= _versions[layer] && progress.Written < _versions[layer])
      engine::LogError("Detail layers of {} not written ({}); the store keeps the cells they lack and the write is "
                       "tried again",
                       _farm.Def.FarmID, writer.LastError(_ids[layer]));
  }
}

void TerrainDetailSaver::SaveIfBehind() {
  if (!_usable) return;
  // Settles a write that finished since the last Update first, so layers the files already hold
  // are not handed over again.
  if (_versions[0] != 0 && Written()) Confirm();
  if (Behind()) SaveDetailLayer();
}

} // namespace game
