#include "engine/store/SqliteStore.h"

#include "engine/log/Log.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <stdio.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr int SchemaVersion = 1;
constexpr const char* CreateSchema = "CREATE TABLE log(seq INTEGER PRIMARY KEY, batch BLOB NOT NULL);"
                                     "PRAGMA user_version = 1;";
constexpr int BusyTimeoutMs = 250;
// The batches since the last snapshot may grow to this, or to twice the snapshot if that is more,
// before a commit folds them into a new snapshot: rare enough to cost little per write, soon enough
// to keep the file and the replay at opening small.
constexpr size_t MinBatchBytesBeforeSnapshot = size_t{256} * 1024;

// A batch: the format byte, then entries up to its end. An entry starts with a byte holding the
// kind (the variant's index) and, in NamesKey, whether the entry names its key. The first entry for
// a key since the log was last replaced names it (length and bytes) and so gives it the next number,
// counting from 1; later entries give that number instead, which keeps a frame's batch small. Then
// the value: 4 bytes little-endian for an int or for a float's bit pattern (so a NaN comes back bit
// for bit), a length and bytes for a text. Lengths and numbers are LEB128.
constexpr uint8_t BatchFormat = 1;
constexpr uint8_t KindInt = 0;
constexpr uint8_t KindFloat = 1;
constexpr uint8_t KindText = 2;
constexpr uint8_t KindMask = 0x03;
constexpr uint8_t NamesKey = 0x04;
static_assert(std::is_same_v<std::variant_alternative_t<KindInt, StoredValue>, int32_t>);
static_assert(std::is_same_v<std::variant_alternative_t<KindFloat, StoredValue>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<KindText, StoredValue>, std::string>);

void PutLength(std::string& out, size_t length) {
  do {
    const auto low = static_cast<uint8_t>(length & 0x7f);
    length >>= 7;
    out.push_back(static_cast<char>(length != 0 ? low | 0x80 : low));
  } while (length != 0);
}

void PutWord(std::string& out, uint32_t word) {
  const char bytes[4] = {static_cast<char>(word), static_cast<char>(word >> 8), static_cast<char>(word >> 16),
                         static_cast<char>(word >> 24)};
  out.append(bytes, 4);
}

// Names the key when `number` is 0, else refers to it by number.
void PutEntry(std::string& out, std::string_view name, uint32_t number, const StoredValue& value) {
  const auto kind = static_cast<uint8_t>(value.index());
  if (number == 0) {
    out.push_back(static_cast<char>(kind | NamesKey));
    PutLength(out, name.size());
    out.append(name);
  } else {
    out.push_back(static_cast<char>(kind));
    PutLength(out, number);
  }
  if (const int32_t* integer = std::get_if<int32_t>(&value))
    PutWord(out, static_cast<uint32_t>(*integer));
  else if (const float* real = std::get_if<float>(&value))
    PutWord(out, std::bit_cast<uint32_t>(*real));
  else {
    const std::string& text = std::get<std::string>(value);
    PutLength(out, text.size());
    out.append(text);
  }
}

// Reads a batch from outside the program: every length is checked against what is left.
class BatchReader {
public:
  explicit BatchReader(std::string_view bytes) : _rest(bytes) {}

  bool Done() const { return _rest.empty(); }

  bool Byte(uint8_t* out) {
    if (_rest.empty()) return false;
    *out = static_cast<uint8_t>(_rest.front());
    _rest.remove_prefix(1);
    return true;
  }
  bool Length(size_t* out) {
    size_t length = 0;
    for (int shift = 0; shift < 35; shift += 7) {
      uint8_t byte = 0;
      if (!Byte(&byte)) return false;
      length |= static_cast<size_t>(byte & 0x7f) << shift;
      if ((byte & 0x80) == 0) {
        *out = length;
        return true;
      }
    }
    return false;
  }
  bool Word(uint32_t* out) {
    if (_rest.size() < 4) return false;
    const auto* b = reinterpret_cast<const unsigned char*>(_rest.data());
    *out = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
    _rest.remove_prefix(4);
    return true;
  }
  bool Bytes(size_t length, std::string_view* out) {
    if (_rest.size() < length) return false;
    *out = _rest.substr(0, length);
    _rest.remove_prefix(length);
    return true;
  }

private:
  std::string_view _rest;
};

// Applies a batch to `values`, all of it or, when it is malformed, none of it. `numbered` holds the
// map entry of every key numbered so far in this log, by number - 1.
template <typename Map>
bool ApplyBatch(std::string_view bytes, Map& values, std::vector<typename Map::value_type*>& numbered) {
  BatchReader reader(bytes);
  uint8_t format = 0;
  if (!reader.Byte(&format) || format != BatchFormat) return false;
  struct Decoded {
    bool named = false;
    std::string_view name;
    size_t number = 0; // when not named
    StoredValue value;
  };
  std::vector<Decoded> entries;
  size_t known = numbered.size();
  while (!reader.Done()) {
    uint8_t head = 0;
    if (!reader.Byte(&head) || (head & ~(KindMask | NamesKey)) != 0) return false;
    Decoded entry;
    entry.named = (head & NamesKey) != 0;
    if (entry.named) {
      size_t length = 0;
      if (!reader.Length(&length) || !reader.Bytes(length, &entry.name)) return false;
      ++known;
    } else if (!reader.Length(&entry.number) || entry.number == 0 || entry.number > known) {
      return false;
    }
    uint32_t word = 0;
    size_t textLength = 0;
    std::string_view text;
    switch (head & KindMask) {
    case KindInt:
      if (!reader.Word(&word)) return false;
      entry.value = static_cast<int32_t>(word);
      break;
    case KindFloat:
      if (!reader.Word(&word)) return false;
      entry.value = std::bit_cast<float>(word);
      break;
    case KindText:
      if (!reader.Length(&textLength) || !reader.Bytes(textLength, &text)) return false;
      entry.value = std::string(text);
      break;
    default:
      return false;
    }
    entries.push_back(std::move(entry));
  }
  for (Decoded& entry : entries) {
    if (entry.named) {
      auto [it, inserted] = values.insert_or_assign(std::string(entry.name), typename Map::mapped_type{});
      it->second.value = std::move(entry.value);
      it->second.number = static_cast<uint32_t>(numbered.size() + 1);
      numbered.push_back(&*it);
    } else {
      numbered[entry.number - 1]->second.value = std::move(entry.value);
    }
  }
  return true;
}

void SetError(std::string* error, std::string message) {
  if (error != nullptr) *error = std::move(message);
}

std::string SqliteMessage(sqlite3* db, int rc) {
  std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return message + " (code " + std::to_string(rc) + ")";
}

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using StmtHandle = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

enum class ReadResult { Ok, Unreadable, Failed };

// Codes that say the file itself is the problem, as opposed to the machine (locks, memory, disk):
// only those justify moving a player's file out of the way.
bool FileIsAtFault(int rc) {
  switch (rc & 0xff) {
  case SQLITE_NOTADB:
  case SQLITE_CORRUPT:
  case SQLITE_FORMAT:
  case SQLITE_CANTOPEN:
  case SQLITE_ERROR: // a table or column this code expects is not there
  case SQLITE_MISMATCH:
    return true;
  default:
    return false;
  }
}

struct ReadOutcome {
  ReadResult result = ReadResult::Ok;
  std::string reason;
  size_t rows = 0;
  size_t bytes = 0;
  // The sequence number of the first batch that could not be decoded; replay stopped before it.
  std::optional<int64_t> badBatch;
  uint32_t nextNumber = 1;
};

ReadOutcome Outcome(ReadResult result, std::string reason) {
  ReadOutcome outcome;
  outcome.result = result;
  outcome.reason = std::move(reason);
  return outcome;
}

ReadOutcome Fault(sqlite3* db, int rc) {
  return Outcome(FileIsAtFault(rc) ? ReadResult::Unreadable : ReadResult::Failed, SqliteMessage(db, rc));
}

// Replays an existing file through a read-only connection, so a file that turns out to be
// unreadable has not been touched (a read-write connection could checkpoint a stray WAL into it).
template <typename Map> ReadOutcome ReadExisting(const fs::path& file, Map& values) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  DbHandle db(raw);
  if (rc != SQLITE_OK) return Fault(raw, rc);
  sqlite3_busy_timeout(raw, BusyTimeoutMs);

  auto prepare = [&](const char* sql, StmtHandle& out) {
    sqlite3_stmt* stmt = nullptr;
    const int prc = sqlite3_prepare_v2(raw, sql, -1, &stmt, nullptr);
    out.reset(stmt);
    return prc;
  };

  StmtHandle version;
  if ((rc = prepare("PRAGMA user_version", version)) != SQLITE_OK) return Fault(raw, rc);
  if ((rc = sqlite3_step(version.get())) != SQLITE_ROW) return Fault(raw, rc);
  const int userVersion = sqlite3_column_int(version.get(), 0);
  version.reset();

  if (userVersion == 0) {
    // Empty (a zero-length file is a valid empty database) or some other program's database.
    StmtHandle tables;
    if ((rc = prepare("SELECT count(*) FROM sqlite_master", tables)) != SQLITE_OK) return Fault(raw, rc);
    if ((rc = sqlite3_step(tables.get())) != SQLITE_ROW) return Fault(raw, rc);
    if (sqlite3_column_int(tables.get(), 0) != 0)
      return Outcome(ReadResult::Unreadable, "a database without this game's tables");
    return {};
  }
  if (userVersion != SchemaVersion)
    return Outcome(ReadResult::Unreadable, "schema version " + std::to_string(userVersion) + " is not known");

  ReadOutcome outcome;
  std::vector<typename Map::value_type*> numbered;
  StmtHandle select;
  if ((rc = prepare("SELECT seq, batch FROM log ORDER BY seq", select)) != SQLITE_OK) return Fault(raw, rc);
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    ++outcome.rows;
    const auto* data = static_cast<const char*>(sqlite3_column_blob(select.get(), 1));
    const std::string_view bytes(data != nullptr ? data : "",
                                 static_cast<size_t>(sqlite3_column_bytes(select.get(), 1)));
    outcome.bytes += bytes.size();
    // What follows a bad batch was written on top of it; replaying it alone would mix two moments.
    if (!outcome.badBatch && !ApplyBatch(bytes, values, numbered))
      outcome.badBatch = sqlite3_column_int64(select.get(), 0);
  }
  if (rc != SQLITE_DONE) {
    values.clear();
    return Fault(raw, rc);
  }
  outcome.nextNumber = static_cast<uint32_t>(numbered.size() + 1);
  return outcome;
}

std::string LocalStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames without ever replacing what is at `to`; EEXIST when something is.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // The file system cannot refuse to replace: check first.
  std::error_code ec;
  if (fs::exists(fs::symlink_status(to, ec))) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path result = file;
  result += suffix;
  return result;
}

bool Exists(const fs::path& file) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(file, ec));
}

std::optional<fs::path> MoveAside(const fs::path& file, std::string* error) {
  const std::string base = file.string() + ".unreadable-" + LocalStamp();
  for (int attempt = 1; attempt < 1000; ++attempt) {
    const fs::path aside = attempt == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(attempt));
    if (Exists(WithSuffix(aside, "-wal")) || Exists(WithSuffix(aside, "-shm"))) continue;
    const int rc = RenameNoReplace(file, aside);
    if (rc == EEXIST) continue;
    if (rc != 0) {
      SetError(error, "cannot move unreadable stored-state file " + file.string() + " aside to " + aside.string() +
                          ": " + std::strerror(rc));
      return std::nullopt;
    }
    // A WAL left beside the fresh database would be replayed into it, so it must go along.
    for (const char* suffix : {"-wal", "-shm"}) {
      const fs::path from = WithSuffix(file, suffix);
      if (!Exists(from)) continue;
      const int sideRc = RenameNoReplace(from, WithSuffix(aside, suffix));
      if (sideRc != 0) {
        SetError(error, "moved unreadable stored-state file " + file.string() + " aside to " + aside.string() +
                            " but cannot move " + from.string() + ": " + std::strerror(sideRc));
        return std::nullopt;
      }
    }
    return aside;
  }
  SetError(error, "cannot find a free name to move unreadable stored-state file " + file.string() + " aside");
  return std::nullopt;
}

bool Exec(sqlite3* db, const char* sql, std::string* error) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (rc == SQLITE_OK) return true;
  SetError(error,
           std::string(message != nullptr ? message : sqlite3_errstr(rc)) + " (code " + std::to_string(rc) + ")");
  sqlite3_free(message);
  return false;
}

} // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& file, std::string* error) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  const bool existed = fs::exists(status);
  if (existed && !fs::is_regular_file(status)) {
    SetError(error, "stored-state path " + file.string() + " is not a regular file");
    return nullptr;
  }

  Map values;
  ReadOutcome read;
  std::optional<fs::path> movedAside;
  if (existed) {
    // Reading a log left by a crash makes SQLite create the shared-memory index; the store's own
    // connection keeps its index in memory, so one made here would only be left lying about.
    const fs::path sharedMemory = WithSuffix(file, "-shm");
    const bool hadSharedMemory = Exists(sharedMemory);
    read = ReadExisting(file, values);
    if (!hadSharedMemory) fs::remove(sharedMemory, ec);
    if (read.result == ReadResult::Failed) {
      SetError(error, "cannot read stored-state file " + file.string() + ": " + read.reason);
      return nullptr;
    }
    if (read.result == ReadResult::Unreadable) {
      values.clear();
      movedAside = MoveAside(file, error);
      if (!movedAside) return nullptr;
      LogWarning("Stored-state file {} cannot be read ({}); moved it aside to {} and started with an empty store",
                 file.string(), read.reason, movedAside->string());
      read = {};
    } else if (read.badBatch) {
      LogWarning("Stored-state file {}: batch {} is malformed; kept the state from before it and dropped it and "
                 "what followed",
                 file.string(), *read.badBatch);
    }
  }

  sqlite3* raw = nullptr;
  int rc =
      sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  DbHandle db(raw);
  if (rc != SQLITE_OK) {
    SetError(error, "cannot open stored-state file " + file.string() + ": " + SqliteMessage(raw, rc));
    return nullptr;
  }
  sqlite3_busy_timeout(raw, BusyTimeoutMs);
  // Exclusive locking keeps the WAL index in process memory: no shared-memory file and no file
  // locks at each commit, and a second process on the same file is refused instead of interleaved.
  std::string sqlError;
  if (!Exec(raw, "PRAGMA locking_mode = EXCLUSIVE; PRAGMA synchronous = NORMAL;", &sqlError)) {
    SetError(error, "cannot set up stored-state file " + file.string() + ": " + sqlError);
    return nullptr;
  }
  sqlite3_stmt* journal = nullptr;
  rc = sqlite3_prepare_v2(raw, "PRAGMA journal_mode = WAL", -1, &journal, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(journal);
  if (rc != SQLITE_ROW) {
    SetError(error, "cannot set up stored-state file " + file.string() + ": " + SqliteMessage(raw, rc));
    sqlite3_finalize(journal);
    return nullptr;
  }
  const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(journal, 0));
  // Still safe without WAL (a rollback journal), only slower to commit.
  if (mode == nullptr || std::string_view(mode) != "wal")
    LogWarning("Stored-state file {}: the file system refused WAL mode; using journal mode {}", file.string(),
               mode != nullptr ? mode : "?");
  sqlite3_finalize(journal);
  // A file that was new, empty or moved aside gets the schema; one that was read already has it.
  sqlite3_stmt* probe = nullptr;
  const bool hasSchema = sqlite3_prepare_v2(raw, "PRAGMA user_version", -1, &probe, nullptr) == SQLITE_OK &&
                         sqlite3_step(probe) == SQLITE_ROW && sqlite3_column_int(probe, 0) == SchemaVersion;
  sqlite3_finalize(probe);
  if (!hasSchema) {
    if (!Exec(raw, "BEGIN IMMEDIATE", &sqlError) || !Exec(raw, CreateSchema, &sqlError) ||
        !Exec(raw, "COMMIT", &sqlError)) {
      Exec(raw, "ROLLBACK", nullptr);
      SetError(error, "cannot write stored-state file " + file.string() + ": " + sqlError);
      return nullptr;
    }
  }

  std::unique_ptr<SqliteStore> store(new SqliteStore(file, db.release(), std::move(values)));
  store->_movedAside = std::move(movedAside);
  if (!store->Prepare(error)) return nullptr;
  if (read.rows > 1 || read.badBatch) {
    // Fold the log into one snapshot now, so it starts short and a bad batch is gone for good.
    if (!store->Commit(true)) {
      SetError(error, "cannot write stored-state file " + file.string());
      return nullptr;
    }
  } else {
    store->_snapshotBytes = read.bytes;
    store->_nextNumber = read.nextNumber;
  }
  return store;
}

SqliteStore::SqliteStore(fs::path file, sqlite3* db, Map values)
    : _file(std::move(file)), _db(db), _values(std::move(values)) {}

SqliteStore::~SqliteStore() {
  for (sqlite3_stmt* stmt : {_begin, _commit, _rollback, _append, _deleteAll}) sqlite3_finalize(stmt);
  sqlite3_close_v2(_db);
}

bool SqliteStore::Prepare(std::string* error) {
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&_begin, "BEGIN IMMEDIATE"},     {&_commit, "COMMIT"},
      {&_rollback, "ROLLBACK"},         {&_append, "INSERT INTO log(batch) VALUES(?1)"},
      {&_deleteAll, "DELETE FROM log"},
  };
  for (const auto& [stmt, sql] : statements) {
    const int rc = sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
    if (rc != SQLITE_OK) {
      SetError(error,
               "cannot prepare statements on stored-state file " + _file.string() + ": " + SqliteMessage(_db, rc));
      return false;
    }
  }
  return true;
}

const StoredValue* SqliteStore::Find(std::string_view key) const {
  auto it = _values.find(key);
  return it == _values.end() ? nullptr : &it->second.value;
}

void SqliteStore::MarkDirty(Map::value_type& slot) {
  if (slot.second.dirty) return;
  slot.second.dirty = true;
  _dirty.push_back(&slot);
}

template <typename T, typename Arg> void SqliteStore::Write(std::string_view key, const Arg& value) {
  auto it = _values.find(key);
  if (it == _values.end()) {
    it = _values.emplace(std::string(key), Entry{StoredValue(std::in_place_type<T>, value)}).first;
  } else if (T* current = std::get_if<T>(&it->second.value)) {
    if constexpr (std::is_same_v<T, float>) {
      if (std::bit_cast<uint32_t>(*current) == std::bit_cast<uint32_t>(value)) return;
    } else {
      if (*current == value) return;
    }
    *current = value; // a text assigned in place keeps its buffer
  } else {
    it->second.value.template emplace<T>(value);
  }
  MarkDirty(*it);
}

void SqliteStore::SetInt(std::string_view key, int32_t value) { Write<int32_t>(key, value); }

void SqliteStore::SetFloat(std::string_view key, float value) { Write<float>(key, value); }

void SqliteStore::SetString(std::string_view key, std::string_view value) { Write<std::string>(key, value); }

void SqliteStore::DeleteAll() {
  _values.clear();
  _dirty.clear();
  _deleteAllPending = true;
}

void SqliteStore::CommitFrame() { Commit(false); }

void SqliteStore::Flush() {
  if (!Commit(false)) return;
  // Syncs the WAL and copies it into the database file, so the writes outlive a power loss too.
  const int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc != SQLITE_OK)
    LogWarning("Stored-state file {}: checkpoint failed: {}", _file.string(), SqliteMessage(_db, rc));
}

void SqliteStore::PutSlot(Map::value_type& slot) {
  Entry& entry = slot.second;
  const uint32_t number = entry.number;
  if (number == 0) entry.number = _nextNumber++;
  PutEntry(_batch, slot.first, number, entry.value);
}

bool SqliteStore::Commit(bool snapshot) {
  snapshot = snapshot || _snapshotNeeded;
  if (!snapshot && _dirty.empty() && !_deleteAllPending) return true;

  // The keys' numbers count from 1 again in a log that this commit replaces.
  if (_deleteAllPending && !snapshot) _nextNumber = 1;
  _batch.clear();
  _batch.push_back(static_cast<char>(BatchFormat));
  if (!snapshot) {
    for (Map::value_type* slot : _dirty) {
      assert(slot->second.dirty && "a key in the dirty list must be marked dirty");
      PutSlot(*slot);
    }
    snapshot = _batchBytes + _batch.size() > std::max(MinBatchBytesBeforeSnapshot, 2 * _snapshotBytes);
  }
  if (snapshot) {
    _batch.resize(1);
    _nextNumber = 1;
    for (auto& slot : _values) slot.second.number = 0;
    for (auto& slot : _values) PutSlot(slot);
  }
  const bool replaceLog = snapshot || _deleteAllPending;
  const bool append = _batch.size() > 1; // an empty store's snapshot is an empty log

  auto run = [](sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc;
  };
  int rc = run(_begin);
  if (rc == SQLITE_DONE && replaceLog) rc = run(_deleteAll);
  if (rc == SQLITE_DONE && append) {
    sqlite3_bind_blob(_append, 1, _batch.data(), static_cast<int>(_batch.size()), SQLITE_STATIC);
    rc = run(_append);
  }
  if (rc == SQLITE_DONE) rc = run(_commit);

  if (rc != SQLITE_DONE) {
    const std::string message = SqliteMessage(_db, rc);
    if (sqlite3_get_autocommit(_db) == 0) run(_rollback);
    // Kept dirty, and the numbers handed out above are not in the file: the next commit writes a
    // snapshot, which numbers every key afresh. Logged once, not at every frame.
    _snapshotNeeded = true;
    if (!_commitFailing)
      LogError("Stored-state file {}: cannot commit {} write(s), will retry: {}", _file.string(), _dirty.size(),
               message);
    _commitFailing = true;
    return false;
  }

  const size_t written = append ? _batch.size() : 0;
  if (replaceLog) {
    _snapshotBytes = snapshot ? written : 0;
    _batchBytes = snapshot ? 0 : written;
  } else {
    _batchBytes += written;
  }
  for (Map::value_type* slot : _dirty) slot->second.dirty = false;
  _dirty.clear();
  _deleteAllPending = false;
  _snapshotNeeded = false;
  if (_commitFailing) LogInfo("Stored-state file {}: commits succeed again", _file.string());
  _commitFailing = false;
  return true;
}

} // namespace engine
