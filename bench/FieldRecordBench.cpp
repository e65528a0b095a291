// The upkeep of a field's record of cut cells (what its files may not hold yet) in a cutting pass:
// the pass's cells added and the record's text made again for the store, against the simplest
// version that walks every cell of the field and builds the text afresh. Both run turn about on
// the same passes and must give the same text.
//
// The passes: a cutter N/8 cells wide drives lanes along z, two rows a pass. With pruning, what a
// write would hold leaves the record every 30 passes (1.5 s of cutting, as the field's files are
// written); without, the record only grows, as while the disk is full.
#include "AllocationCount.h"

#include "engine/store/SqliteStore.h"
#include "engine/time/Clock.h"
#include "game/field/FieldRecord.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* Key = "BenchFarm_PendingCells";

// The plain record: a flag per cell, the text written cell by cell.
class PlainRecord {
public:
  explicit PlainRecord(int n) : _n(n), _cut(static_cast<size_t>(n) * static_cast<size_t>(n), false) {}

  void Add(const std::vector<int>& cells) {
    for (int cell : cells) _cut[static_cast<size_t>(cell)] = true;
  }
  void Remove(const std::vector<bool>& cells) {
    for (size_t i = 0; i < _cut.size(); ++i)
      if (cells[i]) _cut[i] = false;
  }
  const std::vector<bool>& Cut() const { return _cut; }

  std::string Text() const {
    std::string text = std::to_string(_n) + "x" + std::to_string(_n);
    bool any = false;
    const auto n = static_cast<size_t>(_n);
    for (size_t z = 0; z < n; ++z) {
      for (size_t x = 0; x < n;) {
        if (!_cut[z * n + x]) {
          ++x;
          continue;
        }
        const size_t start = x;
        while (x < n && _cut[z * n + x]) ++x;
        text += ' ';
        text += std::to_string(z * n + start);
        text += '+';
        text += std::to_string(x - start);
        any = true;
      }
    }
    return any ? text : std::string();
  }

private:
  int _n;
  std::vector<bool> _cut;
};

// The cells of each pass, ascending.
class Passes {
public:
  explicit Passes(int n) : _n(n), _width(n / 8) {}
  const std::vector<int>& Next() {
    _cells.clear();
    for (int z = _row; z < _row + 2 && z < _n; ++z)
      for (int x = _lane * _width; x < (_lane + 1) * _width && x < _n; ++x) _cells.push_back(x + _n * z);
    _row += 2;
    if (_row >= _n) {
      _row = 0;
      _lane = (_lane + 1) % 8;
    }
    return _cells;
  }
  // A whole field was swept: it grows back.
  bool Wrapped() const { return _row == 0 && _lane == 0; }

private:
  int _n, _width;
  int _row = 0, _lane = 0;
  std::vector<int> _cells;
};

class BenchStore {
public:
  BenchStore() : _folder(fs::temp_directory_path() / ("acrefield-bench-record-" + std::to_string(::getpid()))) {
    fs::remove_all(_folder);
    fs::create_directories(_folder);
    store = engine::SqliteStore::Open(_folder / "store.db", _clock, &error);
  }
  ~BenchStore() {
    store.reset();
    std::error_code ec;
    fs::remove_all(_folder, ec);
  }
  std::unique_ptr<engine::SqliteStore> store;
  std::string error;

private:
  fs::path _folder;
  engine::VirtualClock _clock{*engine::DateTime::FromParts(2026, 1, 1, 9, 0, 0)};
};

void BM_FieldRecordUpkeep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool pruned = state.range(1) != 0;
  BenchStore bench;
  if (!bench.store) return state.SkipWithError(bench.error.c_str());
  engine::SqliteStore& store = *bench.store;
  game::FieldRecord record;
  record.Reset(n);
  game::CellSet written;
  written.Reset(static_cast<size_t>(n) * static_cast<size_t>(n));
  PlainRecord plain(n);
  Passes passes(n);
  // One sweep first, so the record's rows and the stored text have held the most they hold.
  do {
    record.Add(passes.Next());
    store.SetString(Key, record.Text());
  } while (!passes.Wrapped());
  record.Clear();
  store.SetString(Key, record.Text());

  using Clock = std::chrono::steady_clock;
  double fast = 0.0, slow = 0.0;
  uint64_t allocations = 0;
  long pass = 0;
  for (auto _ : state) {
    const std::vector<int>& cells = passes.Next();
    const uint64_t allocationsBefore = bench::ThreadAllocationCount();
    const Clock::time_point start = Clock::now();
    record.Add(cells);
    store.SetString(Key, record.Text());
    const Clock::time_point kept = Clock::now();
    allocations += bench::ThreadAllocationCount() - allocationsBefore;
    plain.Add(cells);
    store.SetString(Key, plain.Text());
    const double seconds = std::chrono::duration<double>(kept - start).count();
    fast += seconds;
    slow += std::chrono::duration<double>(Clock::now() - kept).count();
    state.SetIterationTime(seconds);

    if (record.Text() != plain.Text()) return state.SkipWithError("the record's text differs from the plain one");
    if (pruned && ++pass % 30 == 0) {
      // A write of the field has landed: what it held leaves both records.
      written.Assign(record.Cut());
      std::vector<bool> held(plain.Cut());
      record.Remove(written);
      plain.Remove(held);
    }
    if (passes.Wrapped()) {
      record.Clear();
      plain = PlainRecord(n);
    }
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["reference_us"] = slow * 1e6 / runs;
  state.counters["times_faster"] = slow / fast;
  state.counters["allocations"] = static_cast<double>(allocations) / runs;
}
BENCHMARK(BM_FieldRecordUpkeep)
    ->ArgNames({"N", "pruned"})
    ->Args({128, 1})
    ->Args({192, 1})
    ->Args({192, 0})
    ->Args({1024, 1})
    ->Iterations(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
