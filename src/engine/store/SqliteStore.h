#pragma once
// The stored-state store on SQLite. Reads come from an in-memory copy of every key; writes change
// that copy at once and are remembered as dirty, and CommitFrame() writes the frame's dirty keys in
// one transaction. The file is in WAL mode and the game's connection never syncs: a committed frame
// survives the process being killed, and no frame waits for the disk. A WalCheckpointer copies the log
// into the file on a worker thread; Flush() does it at once and syncs, which makes the writes survive
// a power loss too.
//
// The file holds a log of rows: each commit appends one batch (see BatchCodec.h) with the frame's
// changed keys, and once the batches outgrow the live data a commit writes one snapshot of every key
// in their place. Rows are numbered from 1 without gaps; opening replays them in order.
//
// The previous generation: every Flush() that changes something numbers a new generation (kept in
// the log under a key of the store's own, never seen by callers) and, once its commit holds, writes
// the whole state as one checksummed batch to "<file>.previous" (atomically: temporary file, sync,
// rename, sync of the folder). One batch rather than a copy of the database: it is read back with
// the log's own decoder and checksum, needs no SQLite page of the damaged file, and is as small as
// the keys. When the file is damaged, opening takes the newer of what it could read and the previous
// generation, so a first row damaged costs at most the play since the last flush. DeleteAll() removes
// the previous generation in the commit that empties the file, so a wipe never comes back from it.
//
// A file is kept unless it is proven unreadable, and then kept aside, never deleted: see Open().
// The file is locked (flock) while the store is open: a second store on it fails to open.
// Single-threaded: the main loop is the only caller.
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoredValue.h"

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Clock;
class WalCheckpointer;

class SqliteStore final : public KeyValueStore {
public:
  struct Options {
    // The SQLite VFS every connection goes through; empty for the default (tests inject faults here).
    std::string Vfs;
  };

  // Opens the store at `file`, creating it if it is missing.
  // - A file that is proven unreadable (not a database, a 1-byte or zero-filled file, damaged pages,
  //   a row that fails its checksum, a schema this code does not know, a header that lets SQLite open
  //   it read-only) is moved aside, with its -wal and -shm, to "<file>.unreadable-<yyyyMMdd-HHmmss>"
  //   (stamped by `clock`); the store starts from the newer of the last state it could read from it
  //   (the rows before the damage) and the previous generation, or empty, and one warning names the
  //   files. A -wal that is not a write-ahead log is moved aside alone.
  // - A file that is missing or empty (0 bytes) starts from the previous generation if there is one
  //   (with a warning), else afresh (an empty one says so in one info line).
  // - A previous generation that fails its checksum is moved aside the same way, with a warning, and
  //   ignored.
  // - A file that cannot be reached (permissions, a -wal or -shm that is not a regular file, a locked
  //   file, a read-only folder) is left untouched: nullptr, with *error (if given) naming the path and
  //   the cause. So is a path whose folder is missing.
  // The clock stamps what is moved aside, also while running; it must outlive the store.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file, const Clock& clock, std::string* error);
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file, const Clock& clock,
                                           const Options& options, std::string* error);

  // Closes without committing: writes since the last CommitFrame() or Flush() are lost, as in a crash.
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  const StoredValue* Find(std::string_view key) const override;

  void SetInt(std::string_view key, int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;

  // Takes effect in memory at once; the file is emptied by the next commit, in the same transaction
  // as the writes that follow it, so a crash before then keeps the old state whole.
  void DeleteAll() override;
  // A failed commit keeps the writes pending, sets Health() and is logged once; every later commit
  // tries again. Every commit, even one with nothing to write, checks (one stat) that the file is
  // still there: one removed, or its folder, is made again with every key. A commit the file itself
  // refuses (damaged pages, read-only by its header) keeps it aside as Open() does and goes on in a
  // new file with every key; the machine's refusals (a full disk, permissions, I/O) stay pending.
  // A commit that finds the log held by a checkpoint for over half a millisecond is left to the next frame.
  bool CommitFrame() override;
  // Commits, syncs, and keeps the previous generation (see above). A previous generation that cannot
  // be written is logged and does not make the flush fail: the writes themselves are durable.
  bool Flush() override;
  // The one member safe from another thread (the file writer's): see KeyValueStore.
  bool MakeDurable(std::string* error) override;
  const StoreHealth& Health() const override { return _health; }
  uint64_t TimesMadeAgain() const override { return _timesMadeAgain; }

  const std::filesystem::path& File() const { return _file; }
  // Where the last unreadable file was moved to, at open or while running; empty when none was.
  const std::optional<std::filesystem::path>& MovedAside() const { return _movedAside; }
  // Keys written since the last successful commit (a DeleteAll counts apart from these).
  size_t PendingWrites() const { return _dirty.size(); }

private:
  struct Entry {
    StoredValue value;
    uint32_t number = 0; // the key's number in the log; 0 until a batch has named it
    bool dirty = false;
  };
  using Map = StoredKeyMap<Entry>;

  SqliteStore(std::filesystem::path file, const Clock& clock, Options options);
  // Opens the connections on the locked file, makes the schema if the file has none and starts the
  // checkpointer.
  bool Connect(std::string* error);
  // `keepLog`: the file is damaged and goes aside as found, so closing copies nothing into it.
  void Disconnect(bool keepLog = false);
  // Connects afresh at the path, making the folder and the file again if they are gone.
  bool Reconnect(std::string* error);
  // True when the file at the path is still the one open; makes it again when it (or its folder) is gone.
  bool FileStillThere();
  // The file's own content refused a write: it goes aside and a new file takes every key. False with
  // *error when it cannot.
  bool ReplaceDamagedFile(const std::string& cause, std::string* error);
  int32_t Generation() const;
  // Takes the generation out of the keys read (it is the store's own, not the caller's).
  void TakeGeneration(Map& values);
  enum class Previous { None, Older, Taken };
  // Replaces the keys read with the previous generation when it is newer. A damaged one goes aside.
  Previous TakePreviousGeneration();
  // Writes the state as the previous generation; after a flush's commit has held.
  void KeepPreviousGeneration();
  // Before a wipe is committed: the previous generation must not outlive it.
  bool RemovePreviousGeneration();
  bool Commit(bool snapshot);
  enum class CommitResult {
    Done,
    Left,        // to the next frame: the checkpointer held the log
    Failed,      // in Health(), retried at every commit
    FileAtFault, // the file's own content refused it (why in *cause); nothing recorded yet
  };
  CommitResult CommitOnce(bool snapshot, std::string* cause);
  void CommitFailed(std::string message);
  template <typename T, typename Arg> void Write(std::string_view key, const Arg& value);
  void MarkDirty(Map::value_type& slot);
  void PutSlot(Map::value_type& slot);

  std::filesystem::path _file;
  std::filesystem::path _previous;
  const Clock* _clock;
  Options _options;
  std::optional<std::filesystem::path> _movedAside;
  int _lockFd = -1;
  dev_t _device = 0;
  ino_t _inode = 0;
  sqlite3* _db = nullptr;
  std::unique_ptr<WalCheckpointer> _checkpointer;
  // Held while the checkpointer is made or dropped, and by MakeDurable on the file writer's thread.
  std::mutex _checkpointerMutex;
  sqlite3_stmt* _begin = nullptr;
  sqlite3_stmt* _commit = nullptr;
  sqlite3_stmt* _rollback = nullptr;
  sqlite3_stmt* _append = nullptr;
  sqlite3_stmt* _deleteAll = nullptr;
  sqlite3_stmt* _setVersion = nullptr;
  Map _values;
  // The number of the last flush, logged as a key outside _values so no caller reads or wipes it.
  Map::value_type _generation;
  // Map nodes keep their address until erased, and only DeleteAll erases (clearing this list too).
  std::vector<Map::value_type*> _dirty;
  bool _deleteAllPending = false;
  // A file of the first schema: its next commit is a snapshot that also moves it to this one.
  bool _upgradeSchema = false;
  StoreHealth _health;
  // Reused for every batch so a commit allocates nothing once it has grown.
  std::string _batch;
  // Bytes of the rows in the log: the last snapshot, and the batches after it.
  size_t _snapshotBytes = 0;
  size_t _batchBytes = 0;
  uint32_t _nextNumber = 1;
  bool _snapshotNeeded = false;
  uint64_t _timesMadeAgain = 0;
  // Something was committed since the previous generation was last written.
  bool _changedSinceKept = true;
  bool _keepFailed = false; // logged once until a write succeeds
};

} // namespace engine
