#pragma once
// Copies a WAL-mode SQLite file's write-ahead log into the file, on a thread of its own, so that no
// frame of the game waits for a disk sync. It has its own connection (synchronous=NORMAL: the log is
// synced before it is copied and the file after), while the game's connection never syncs.
//
// Request() is for the main thread's commit: it only wakes the worker and never blocks or allocates.
// The worker copies what it can without blocking writers, then the rest holding the writer's lock
// briefly; the next commit then starts the log over from its beginning, in place, which keeps its
// size bounded over a long run without a commit ever growing or cutting the file (either can wait
// for the disk). Only a log grown far past that bound (a checkpoint held off for long) is cut back.
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace engine {

class WalCheckpointer {
public:
  // Opens the second connection on `file` (already in WAL mode) through `vfs` (empty for the default)
  // and starts the worker. Nullptr with *error (if given) naming the file and the cause.
  static std::unique_ptr<WalCheckpointer> Start(const std::filesystem::path& file, const std::string& vfs,
                                                std::string* error);
  // Stops the worker and closes the connection; as the last connection on the file, that close
  // copies the log in (synced) and removes it.
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // Asks the worker for a checkpoint soon.
  void Request();
  // Copies the whole log into the file and syncs it now, on the calling thread (waiting for a
  // checkpoint the worker has under way). The log keeps its size, to be written over. False with *error (if given) when it could not.
  bool CheckpointNow(std::string* error);
  // Syncs the log (and copies what it can into the file) on the calling thread without holding off
  // writers: every commit made before the call then survives a power loss.
  bool MakeDurable(std::string* error);

private:
  WalCheckpointer(std::filesystem::path file, sqlite3* db);
  void Run();
  // With _mutex held. Copies without blocking the writer, then the rest under its lock if the copy
  // could not catch up.
  int CheckpointInBackground();
  // A checkpoint of SQLite's `mode` on the calling thread, counted as its sync.
  bool CheckpointOnThisThread(int mode, std::string* error);

  std::filesystem::path _file;
  std::filesystem::path _log; // the write-ahead log beside it
  sqlite3* _db = nullptr;
  std::mutex _mutex;
  std::condition_variable _wake;
  bool _requested = false;
  bool _stop = false;
  std::thread _worker;
};

} // namespace engine
