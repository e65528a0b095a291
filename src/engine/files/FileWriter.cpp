#include "engine/files/FileWriter.h"

#include "engine/files/AtomicFile.h"
#include "engine/files/DataFolder.h"

#include <cassert>

namespace engine {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

bool WriteMakingFolder(const fs::path& file, std::string_view bytes, std::string* error) {
  // The folder is made again only when a write finds it missing.
  if (WriteFileAtomic(file, bytes, nullptr)) return true;
  if (!EnsureFolder(file.parent_path(), error)) return false;
  return WriteFileAtomic(file, bytes, error);
}

} // namespace

FileWriter::FileWriter(std::chrono::milliseconds minInterval, SteadyNow now, BeforeWrite beforeWrite)
    : _interval(minInterval), _now(std::move(now)), _beforeWrite(std::move(beforeWrite)), _worker([this](std::stop_token stop) { Run(stop); }) {}

FileWriter::~FileWriter() {
  // What waits is abandoned; the write in flight ends before the worker is joined.
  _worker.request_stop();
}

FileWriter::FileId FileWriter::Open(const fs::path& file) {
  std::lock_guard lock(_mutex);
  for (size_t i = 0; i < _entries.size(); ++i)
    if (_entries[i].File == file) return static_cast<FileId>(i);
  _entries.emplace_back().File = file;
  return static_cast<FileId>(_entries.size() - 1);
}

const fs::path& FileWriter::PathOf(FileId id) const {
  assert(id < _entries.size() && "a file id comes from Open");
  return _entries[id].File;
}

uint64_t FileWriter::Submit(FileId id, std::string_view bytes) {
  assert(id < _entries.size() && "a file id comes from Open");
  std::lock_guard lock(_mutex);
  Entry& entry = _entries[id];
  entry.Content.assign(bytes);
  entry.Version = ++entry.Submitted;
  entry.Retry = false;
  // Released content not yet taken is replaced, and the newer content waits for its own release.
  if (entry.Released) --_released;
  entry.Released = false;
  _held.store(true, std::memory_order_relaxed);
  return entry.Version;
}

void FileWriter::Release() {
  // Skips the mutex on frames that submitted nothing. Relaxed order is enough because Submit and
  // Release run on the same thread.
  if (!_held.load(std::memory_order_relaxed)) return;
  {
    std::lock_guard lock(_mutex);
    for (Entry& entry : _entries) {
      // An entry already released must not be counted twice.
      if (entry.Version == 0 || entry.Released) continue;
      entry.Released = true;
      ++_released;
    }
    _held.store(false, std::memory_order_relaxed);
    ++_signals;
  }
  _wake.notify_one();
}

void FileWriter::WriteAllAgain() {
  {
    std::lock_guard lock(_mutex);
    for (Entry& entry : _entries) {
      entry.LastWrite.reset();
      if (entry.Version != 0 || !entry.HasTaken) continue;
      entry.Retry = false;
      // The worker may be writing Taken this moment; it only reads it outside the lock, as this does.
      entry.Content.assign(entry.Taken);
      entry.Version = ++entry.Submitted;
      entry.Released = true;
      ++_released;
    }
    ++_signals;
  }
  _wake.notify_one();
}

void FileWriter::Wait() {
  std::unique_lock lock(_mutex);
  if (_released == 0 && !_busy) return;
  _hurry = true;
  ++_signals;
  _wake.notify_one();
  _idle.wait(lock, [this] { return _released == 0 && !_busy; });
  _hurry = false;
  // The worker set aside the tries again of failed writes while this waited: it counts them again.
  ++_signals;
  lock.unlock();
  _wake.notify_one();
}

FileWriter::Progress FileWriter::ProgressOf(FileId id) const {
  assert(id < _entries.size() && "a file id comes from Open");
  const Entry& entry = _entries[id];
  // Braces evaluate left to right: the acquire load of Written comes first, so Writes already
  // includes the write that produced that version.
  return {entry.Written.load(std::memory_order_acquire), entry.Failed.load(std::memory_order_acquire),
          entry.Writes.load(std::memory_order_relaxed)};
}

std::string FileWriter::LastError(FileId id) const {
  assert(id < _entries.size() && "a file id comes from Open");
  std::lock_guard lock(_mutex);
  return _entries[id].Error;
}

FileWriter::Entry* FileWriter::NextDue(Clock::time_point now, Clock::time_point* due) {
  *due = Clock::time_point::max();
  for (Entry& entry : _entries) {
    // A Wait() is for released content only: a file that keeps failing must not hold it.
    const bool retry = entry.Retry && !_hurry;
    if (!entry.Released && !retry) continue;
    if ((_hurry || !entry.LastWrite) && !retry) return &entry;
    const Clock::time_point at = *entry.LastWrite + (retry ? std::chrono::milliseconds(RetryInterval) : _interval);
    if (at <= now) return &entry;
    if (at < *due) *due = at;
  }
  return nullptr;
}

void FileWriter::Run(std::stop_token stop) {
  std::string error;
  std::unique_lock lock(_mutex);
  while (!stop.stop_requested()) {
    Clock::time_point due;
    const Clock::time_point now = _now();
    Entry* entry = NextDue(now, &due);
    if (entry == nullptr) {
      const uint64_t seen = _signals;
      const auto signalled = [&] { return _signals != seen; };
      // A span measured on the writer's own clock, so the wait holds whatever that clock is.
      if (due == Clock::time_point::max())
        _wake.wait(lock, stop, signalled);
      else
        _wake.wait_for(lock, stop, due - now, signalled);
      continue;
    }
    uint64_t version = 0;
    if (entry->Released) {
      // Swapped, not copied: both buffers stay with the entry and keep their capacity.
      entry->Taken.swap(entry->Content);
      entry->HasTaken = true;
      version = entry->Version;
      entry->Version = 0;
      entry->Released = false;
      --_released;
    } else {
      // A try again of the content that failed, as a version of its own.
      version = ++entry->Submitted;
    }
    entry->Retry = false;
    _busy = true;
    lock.unlock();
    error.clear();
    bool written = true;
    if (_beforeWrite && !_beforeWrite(&error)) {
      error = "not written before the stored state is on the disk: " + error;
      written = false;
    }
    written = written && WriteMakingFolder(entry->File, entry->Taken, &error);
    const Clock::time_point finished = _now();
    lock.lock();
    entry->LastWrite = finished;
    if (written) {
      entry->Writes.fetch_add(1, std::memory_order_relaxed);
      entry->Written.store(version, std::memory_order_release);
    } else {
      entry->Error = error;
      entry->Failed.store(version, std::memory_order_release);
      entry->Retry = entry->Version == 0;
    }
    if (entry->Failing != !written) {
      entry->Failing = !written;
      _failingFiles.fetch_add(written ? -1 : 1, std::memory_order_relaxed);
    }
    _busy = false;
    if (_released == 0) _idle.notify_all();
  }
  // A Wait() cannot be pending here: only the owner's destructor stops the worker.
}

} // namespace engine
