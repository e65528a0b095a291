#pragma once
// Whole files written atomically (WriteFileAtomic) on a worker thread, so no frame waits for a disk
// sync. The frame hands over a file's newest content and goes on; latest content wins: content not
// yet being written is replaced by newer content, so a file changed every frame is written a few
// times a second, in order, never an older content after a newer one. A file's folder is made when
// a write finds it missing.
//
// Content is held until Release(): the engine releases after each store commit that succeeds, so a
// file never gets ahead of the stored state it must agree with. Wait() blocks until every released
// write is done; the engine waits on quit, pause and focus loss. Each file's last content taken for
// writing is kept, so WriteAllAgain() can put every file back in a data folder made again.
// A write that failed (a full disk, a folder made read-only) is tried again every RetryInterval
// with the same content until it lands or newer content replaces it; Wait() does not wait for
// those tries.
//
// Dropped without Wait() (a crash): the write in flight ends, what waits is abandoned, as a killed
// process would leave it. Every member is for the main thread; the worker is the writer's own.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

class FileWriter {
public:
  // A file this writer knows, from Open.
  using FileId = uint32_t;
  // Versions count the contents handed to one file (WriteAllAgain hands one too), from 1; 0 is none.
  struct Progress {
    uint64_t Written = 0; // the newest version in place on disk
    uint64_t Failed = 0;  // the newest version whose write failed
    uint64_t Writes = 0;  // how many times the file was written
  };

  // The steady time the interval is measured on, read by the worker; the steady clock unless a
  // test gives its own. Its readings may stand anywhere, near its epoch too.
  using SteadyNow = std::function<std::chrono::steady_clock::time_point()>;
  // Run on the worker before each write: the engine makes the store's commits durable there, so a
  // power loss can never leave a file ahead of the stored state it agrees with. False (with the
  // cause) holds the write back as a failure, tried again like one.
  using BeforeWrite = std::function<bool(std::string* error)>;

  // A file is written at most once every `minInterval` (seconds of real time) except in Wait();
  // a file not written yet is due at once.
  static constexpr std::chrono::milliseconds DefaultInterval{250};
  static constexpr std::chrono::milliseconds RetryInterval{1000};
  explicit FileWriter(std::chrono::milliseconds minInterval = DefaultInterval,
                      SteadyNow now = std::chrono::steady_clock::now, BeforeWrite beforeWrite = {});
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  // The id of `file`: the same path gets the same id for the writer's life, so a component made
  // again (a scene reload) keeps the order of its file's writes. Allocates; call it at set-up.
  FileId Open(const std::filesystem::path& file);
  const std::filesystem::path& PathOf(FileId id) const;

  // The file's newest content, held until the next Release(); its version. Allocates nothing once
  // the file has held content this long.
  uint64_t Submit(FileId id, std::string_view bytes);
  // Content submitted so far may be written.
  void Release();
  // For a folder made again: every file is written again at once, ignoring the interval. A file with
  // content waiting gets that content (unreleased content still waits for its release); any other
  // file gets the last content taken for writing, as a new version. Files never written are left alone.
  void WriteAllAgain();
  // Blocks until every released content is written or has failed, ignoring the interval.
  void Wait();

  Progress ProgressOf(FileId id) const;
  // How many files' newest write failed with no newer one in place since: one atomic read, for a
  // frame to ask every frame.
  int FailingFiles() const { return _failingFiles.load(std::memory_order_relaxed); }
  // Why the file's newest failed write failed, naming the file; empty when it never failed.
  std::string LastError(FileId id) const;

private:
  struct Entry {
    std::filesystem::path File;
    std::string Content;    // the newest content not yet taken by the worker
    uint64_t Version = 0;   // of Content; 0 when nothing waits
    // The content the worker last took, written from outside the lock; swapped with Content under it.
    std::string Taken;
    bool HasTaken = false;
    uint64_t Submitted = 0; // the last version handed out
    bool Released = false;
    // When the last write ended; none before the first, so a new file never waits.
    std::optional<std::chrono::steady_clock::time_point> LastWrite;
    std::atomic<uint64_t> Written{0};
    std::atomic<uint64_t> Failed{0};
    std::atomic<uint64_t> Writes{0};
    std::string Error;
    bool Failing = false; // the newest write failed; the worker's, under the lock
    bool Retry = false;   // Taken failed and nothing newer waits: tried again after RetryInterval
  };

  void Run(std::stop_token stop);
  // The entry due for writing now, or null with *due the earliest moment one will be.
  Entry* NextDue(std::chrono::steady_clock::time_point now, std::chrono::steady_clock::time_point* due);

  const std::chrono::milliseconds _interval;
  const SteadyNow _now;
  const BeforeWrite _beforeWrite;
  mutable std::mutex _mutex;
  std::condition_variable_any _wake;
  std::condition_variable _idle;
  // Entries keep their address: the worker writes one outside the lock.
  std::deque<Entry> _entries;
  std::atomic<bool> _held{false}; // some content waits for Release
  uint64_t _signals = 0;          // counts releases and waits, so the worker sees each
  int _released = 0;              // entries released and not yet taken
  bool _busy = false;             // the worker is writing
  bool _hurry = false;            // a Wait() ignores the interval
  std::atomic<int> _failingFiles{0};
  // Last, so the worker starts once everything it reads exists.
  std::jthread _worker;
};

} // namespace engine
