// The store on the per-frame path: cached reads, and writes paid for together with the frame's commit.
#include "engine/store/SqliteStore.h"
#include "engine/time/Clock.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int KeyCount = 2000;
constexpr int WritesPerFrame = 100;

// A store of KeyCount keys of mixed kinds in a folder of its own, removed afterwards.
class StoreOnDisk {
public:
  StoreOnDisk() {
    _folder = fs::temp_directory_path() / ("acrefield-bench-" + std::to_string(::getpid()));
    fs::remove_all(_folder);
    fs::create_directories(_folder);
    std::string error;
    store = engine::SqliteStore::Open(_folder / "store.db", _clock, &error);
    if (store == nullptr) return;
    for (int i = 0; i < KeyCount; ++i) {
      keys.push_back("Machine" + std::to_string(i) + "_CurrentInputAmount");
      switch (i % 3) {
      case 0:
        store->SetInt(keys.back(), i);
        break;
      case 1:
        store->SetFloat(keys.back(), static_cast<float>(i));
        break;
      default:
        store->SetString(keys.back(), "2026-01-01 09:00:00");
        break;
      }
    }
    store->Flush();
  }
  ~StoreOnDisk() {
    store.reset();
    std::error_code ec;
    fs::remove_all(_folder, ec);
  }

  // The write-ahead log's size now, in MiB.
  double LogMiB() const {
    std::error_code ec;
    const auto bytes = fs::file_size(_folder / "store.db-wal", ec);
    return ec ? 0.0 : static_cast<double>(bytes) / (1024.0 * 1024.0);
  }

  std::unique_ptr<engine::SqliteStore> store;
  std::vector<std::string> keys;

private:
  fs::path _folder;
  engine::VirtualClock _clock{engine::VirtualClock::FirstMoment};
};

void BM_StoreGetIntCached(benchmark::State& state) {
  StoreOnDisk disk;
  if (!disk.store) return state.SkipWithError("cannot open the store");
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(disk.store->GetInt(disk.keys[i], -1));
    i = (i + 3) % KeyCount; // ints sit at every third key
  }
}
BENCHMARK(BM_StoreGetIntCached);

void BM_StoreGetFloatCached(benchmark::State& state) {
  StoreOnDisk disk;
  if (!disk.store) return state.SkipWithError("cannot open the store");
  size_t i = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(disk.store->GetFloat(disk.keys[i], -1.0f));
    i += 3;
    if (i >= KeyCount) i = 1;
  }
}
BENCHMARK(BM_StoreGetFloatCached);

// A frame that wrote nothing: its commit only looks (one stat) that the file is still there, so a
// folder removed while the game idles is noticed at once.
void BM_StoreIdleCommit(benchmark::State& state) {
  StoreOnDisk disk;
  if (!disk.store) return state.SkipWithError("cannot open the store");
  for (auto _ : state) benchmark::DoNotOptimize(disk.store->CommitFrame());
}
BENCHMARK(BM_StoreIdleCommit);

// One iteration is one frame: WritesPerFrame float writes to distinct keys, each a new value, then
// the commit; reported per write. spread:0 writes the same keys every frame (a wallet, a field's
// counters); spread:1 moves to other keys each frame, so every key of the store changes over time.
void BM_StoreSetFloatWithFrameCommit(benchmark::State& state) {
  StoreOnDisk disk;
  if (!disk.store) return state.SkipWithError("cannot open the store");
  const bool spread = state.range(0) != 0;
  float value = 0.0f;
  int frame = 0;
  for (auto _ : state) {
    const int first = spread ? (frame++ * WritesPerFrame) % (KeyCount - WritesPerFrame) : 0;
    for (int i = 0; i < WritesPerFrame; ++i) disk.store->SetFloat(disk.keys[first + i], value);
    value += 1.0f;
    disk.store->CommitFrame();
  }
  state.counters["per_write"] = benchmark::Counter(static_cast<double>(state.iterations() * WritesPerFrame),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StoreSetFloatWithFrameCommit)->ArgName("spread")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A long run frame by frame: each iteration is 20 000 frames of `writes` float writes and the
// commit, each frame timed on its own. The counters are the median, the 99.9th percentile and the
// worst frame of the last run, in microseconds: what a player feels is the worst frame, so this is
// where a checkpoint or a sync inside a commit would show. wal_mib is the log's size at the end,
// which the checkpointer keeps bounded.
void BM_StoreFrameTimes(benchmark::State& state) {
  constexpr int Frames = 20000;
  const int writes = static_cast<int>(state.range(0));
  std::vector<double> micros(Frames);
  float value = 0.0f;
  for (auto _ : state) {
    state.PauseTiming();
    StoreOnDisk disk;
    if (!disk.store) return state.SkipWithError("cannot open the store");
    state.ResumeTiming();
    for (int frame = 0; frame < Frames; ++frame) {
      const auto start = std::chrono::steady_clock::now();
      const int first = (frame * writes) % (KeyCount - writes);
      for (int i = 0; i < writes; ++i) disk.store->SetFloat(disk.keys[first + i], value);
      value += 1.0f;
      disk.store->CommitFrame();
      micros[frame] = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    }
    if (!disk.store->Health().Ok) return state.SkipWithError(disk.store->Health().Error.c_str());
    state.PauseTiming();
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[Frames / 2];
    state.counters["p999_us"] = micros[Frames * 999 / 1000];
    state.counters["worst_us"] = micros.back();
    state.counters["wal_mib"] = disk.LogMiB();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StoreFrameTimes)->ArgName("writes")->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
