#pragma once
// The stored-state store on SQLite. Reads come from an in-memory copy of every key; writes change
// that copy at once and are remembered as dirty, and CommitFrame() writes the frame's dirty keys in
// one transaction. The file is in WAL mode with synchronous=NORMAL: a committed frame survives the
// process being killed; Flush() also checkpoints, which makes it survive a power loss.
//
// The file holds a log of batches: each commit appends one row with the frame's changed keys, and
// once the batches outgrow the live data a commit writes one snapshot of every key in their place.
// Opening replays the log in order. One small row per frame, not one per key, keeps a commit to a
// single statement and about one page.
//
// The connection holds the file exclusively: a second store on the same file fails to open.
// Single-threaded: the main loop is the only caller.
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoredValue.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore final : public KeyValueStore {
public:
  // Opens the store at `file`, creating it if it is missing. A file SQLite cannot read (not a
  // database, corrupt, a schema this code does not know) is never overwritten or deleted: it is moved
  // aside, with its -wal and -shm files, to "<file>.unreadable-<yyyyMMdd-HHmmss>", one warning names
  // both paths, and the store starts empty at `file`. Returns nullptr and sets *error (if given) when
  // no store can be had at that path (the folder is missing or not writable, the file is locked).
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file, std::string* error);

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
  // A failed commit is logged once and kept pending, so the next commit tries again.
  void CommitFrame() override;
  void Flush() override;

  const std::filesystem::path& File() const { return _file; }
  // Where an unreadable file found at open was moved to; empty when the file was read or was new.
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

  SqliteStore(std::filesystem::path file, sqlite3* db, Map values);
  bool Prepare(std::string* error);
  bool Commit(bool snapshot);
  template <typename T, typename Arg> void Write(std::string_view key, const Arg& value);
  void MarkDirty(Map::value_type& slot);
  void PutSlot(Map::value_type& slot);

  std::filesystem::path _file;
  std::optional<std::filesystem::path> _movedAside;
  sqlite3* _db = nullptr;
  sqlite3_stmt* _begin = nullptr;
  sqlite3_stmt* _commit = nullptr;
  sqlite3_stmt* _rollback = nullptr;
  sqlite3_stmt* _append = nullptr;
  sqlite3_stmt* _deleteAll = nullptr;
  Map _values;
  // Map nodes keep their address until erased, and only DeleteAll erases (clearing this list too).
  std::vector<Map::value_type*> _dirty;
  bool _deleteAllPending = false;
  bool _commitFailing = false;
  // Reused for every batch so a commit allocates nothing once it has grown.
  std::string _batch;
  // Bytes of the rows in the log: the last snapshot, and the batches after it.
  size_t _snapshotBytes = 0;
  size_t _batchBytes = 0;
  uint32_t _nextNumber = 1;
  bool _snapshotNeeded = false;
};

} // namespace engine
