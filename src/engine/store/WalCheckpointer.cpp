#include "engine/store/WalCheckpointer.h"

#include "engine/files/AtomicFile.h"

#include <sqlite3.h>

#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

// Passive rounds before giving up on catching up with a writer that commits between them.
constexpr int CatchUpRounds = 4;
// How long a copy that needs the writer's lock waits for it before leaving it to the next request.
constexpr int WriterWaitMillis = 100;
// A log grown past this (a checkpoint held off for long) is emptied and cut back, once copied.
constexpr std::uintmax_t MaxLogBytes = std::uintmax_t{16} * 1024 * 1024;

std::string Describe(sqlite3* db, int rc) {
  std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return message + " (code " + std::to_string(rc) + ")";
}

} // namespace

std::unique_ptr<WalCheckpointer> WalCheckpointer::Start(const fs::path& file, const std::string& vfs,
                                                        std::string* error) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                 vfs.empty() ? nullptr : vfs.c_str());
  // The writer holds its lock only for a commit; the locked copies wait that out.
  if (rc == SQLITE_OK) sqlite3_busy_timeout(db, WriterWaitMillis);
  if (rc == SQLITE_OK &&
      sqlite3_exec(db, "PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0;", nullptr, nullptr, nullptr) ==
          SQLITE_OK) {
    return std::unique_ptr<WalCheckpointer>(new WalCheckpointer(file, db));
  }
  if (error != nullptr) *error = "cannot open a checkpoint connection on " + file.string() + ": " + Describe(db, rc);
  sqlite3_close_v2(db);
  return nullptr;
}

WalCheckpointer::WalCheckpointer(fs::path file, sqlite3* db) : _file(std::move(file)), _db(db) {
  _log = _file;
  _log += "-wal";
  _worker = std::thread([this] { Run(); });
}

WalCheckpointer::~WalCheckpointer() {
  {
    std::lock_guard lock(_mutex);
    _stop = true;
  }
  _wake.notify_one();
  _worker.join();
  sqlite3_close_v2(_db);
}

void WalCheckpointer::Request() {
  // try_lock, so the commit never waits for a checkpoint under way: that one will have caught most
  // of the log, and the next commit asks again.
  std::unique_lock lock(_mutex, std::try_to_lock);
  if (!lock.owns_lock()) return;
  _requested = true;
  lock.unlock();
  _wake.notify_one();
}

bool WalCheckpointer::CheckpointNow(std::string* error) { return CheckpointOnThisThread(SQLITE_CHECKPOINT_RESTART, error); }

// A passive checkpoint syncs the whole log before it copies any of it, and never blocks a writer.
bool WalCheckpointer::MakeDurable(std::string* error) { return CheckpointOnThisThread(SQLITE_CHECKPOINT_PASSIVE, error); }

bool WalCheckpointer::CheckpointOnThisThread(int mode, std::string* error) {
  std::lock_guard lock(_mutex);
  NoteSync();
  const int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, mode, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  if (error != nullptr) *error = "checkpoint of " + _file.string() + " failed: " + Describe(_db, rc);
  return false;
}

int WalCheckpointer::CheckpointInBackground() {
  int logged = 0;
  int copied = 0;
  int rc = SQLITE_OK;
  for (int round = 0; round < CatchUpRounds; ++round) {
    rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
    if (rc != SQLITE_OK || copied >= logged) break;
  }
  // Then the frames committed since (a synced copy takes long enough for a writer to add some) under
  // the writer's lock, which the game's connection waits out briefly or leaves for its next commit.
  // With the copy complete, the next commit starts the log over from its beginning, in place: the
  // file keeps its size and its blocks, so no commit waits for the file system to grow or cut it.
  if (rc == SQLITE_OK && logged > 0) {
    std::error_code ec;
    const bool oversized = fs::file_size(_log, ec) > MaxLogBytes && !ec;
    rc = sqlite3_wal_checkpoint_v2(_db, nullptr, oversized ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_RESTART,
                                   nullptr, nullptr);
  }
  return rc;
}

void WalCheckpointer::Run() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _stop || _requested; });
    if (_stop) return;
    _requested = false;
    // A failure here loses nothing: the log keeps every frame, and the next request or Flush tries
    // again (Flush reports its own failure).
    CheckpointInBackground();
  }
}

} // namespace engine
