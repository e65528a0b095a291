#pragma once
// The two detail files of a farm's current field: "_detail_layer_0.bytes" (standing crop) and
// "_detail_layer_1.bytes" (stubble) in a folder named after the farm's id inside the data folder,
// in engine/terrain/DetailLayerFile's layout (8 + 4·N² bytes each). Each farm has one saver.
//
// The files are written by the engine's file writer, off the frame. What they may not hold yet
// is recorded in the store under "<FarmID>_PendingCells" (see FieldRecord.h) in the frame it
// happens, so in the same commit as the harvest it goes with; the writer takes a file only after
// that commit, and the record lets go of what a submission held once the writer has written both
// files with it. So wherever the game stops, the files with the record applied are the field as
// it was: a cut cell never stands again to be harvested twice. A failed write keeps the record and
// is tried again every SubmitEvery seconds until one succeeds.
//
// The layers are handed over at a reset, at a run's end, at focus loss and quit while the files
// are behind the field, at a start that finds them behind, and during a run every SubmitEvery
// seconds while cells were cut since the last time.
#include "engine/files/FileWriter.h"
#include "game/core/StoredProperty.h"
#include "game/field/FieldRecord.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace game {

class FarmManager;

class TerrainDetailSaver {
public:
  // Seconds of real time between the first cut the files lack and their next submission, and
  // between tries of a write that failed.
  static constexpr double SubmitEvery = 1.5;

  explicit TerrainDetailSaver(FarmManager& farm) : _farm(farm) {}
  TerrainDetailSaver(const TerrainDetailSaver&) = delete;
  TerrainDetailSaver& operator=(const TerrainDetailSaver&) = delete;

  // Reads both files into the field's terrain, or neither, then applies the record; the stored
  // counts then follow the cells. A missing folder or file, or one that is not a regular file (never
  // opened), is warned about; a damaged one (wrong size or shape) is first kept aside as
  // "<file>.unreadable-<stamp>". A field filled before then grows back fresh; one never filled is
  // left to InitFarm's first fill. The terrain only: the field takes it over at its next InitFarm.
  // True when both files were read.
  bool LoadDetailLayer();
  // At a start before any field was entered, when the files are not read: the record alone.
  void ResumeRecord();
  // Hands both layers, as the terrain holds them, to the file writer.
  void SaveDetailLayer();
  // A cutting pass cut these cells of the current field (flat indices, ascending).
  void RecordCut(std::span<const int> cells);
  // The current field grew back full; its layers are saved next.
  void RecordReset();
  // Once a frame: what the writer has written leaves the record; a run's cuts and failed writes
  // are handed over again once due. Nothing to do costs nothing.
  void Update();
  // Hands the layers over unless the files are known to hold them already: at quit, for a farm
  // whose field was not entered in this load.
  void SaveIfBehind();
  // The files may not hold the field yet: the record is not empty.
  bool Behind() const { return !_record.Empty(); }

private:
  bool Open();
  // The current field's resolution, with the sets sized for it; a new resolution is a new field,
  // and what was recorded of another goes.
  int Prepare();
  bool Load(bool readFiles);
  // Both files into the read buffers; false with *why saying what went wrong with each.
  bool ReadFiles(int resolution, std::string* why);
  void Submit();
  void Confirm();
  void ReportFailure();
  void WriteRecord();
  double Now() const;
  // Both files written with the newest submission, or one of them failed.
  bool Written() const;
  bool Failed() const;

  FarmManager& _farm;
  bool _opened = false;
  bool _usable = false; // the farm id makes a folder inside the data folder
  std::array<std::filesystem::path, 2> _files;
  std::array<engine::FileWriter::FileId, 2> _ids{};
  int _resolution = -1;

  FieldRecord _record;
  // What the newest submission holds of the record, until the writer has written it.
  CellSet _covered;
  bool _coveredFull = false;
  std::array<uint64_t, 2> _versions{}; // of the newest submission; 0 once confirmed
  double _submittedAt = 0.0;
  // Cells were cut since the last submission, the first of them at _cutSince.
  bool _cut = false;
  double _cutSince = 0.0;
  bool _announce = false;        // a save asked for is logged once written
  bool _failureReported = false; // until a write succeeds again

  StoredPattern<std::string> _stored{"", "_PendingCells", ""};
};

} // namespace game
