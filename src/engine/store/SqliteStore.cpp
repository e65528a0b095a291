#include "engine/store/SqliteStore.h"

#include "engine/files/AtomicFile.h"
#include "engine/files/DataFolder.h"
#include "engine/files/MoveAside.h"
#include "engine/log/Log.h"
#include "engine/store/BatchCodec.h"
#include "engine/store/WalCheckpointer.h"
#include "engine/time/Clock.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr int SchemaVersion = 2;
// The first schema's rows carry no checksum; such a file is read and rewritten in this one.
constexpr int UncheckedSchemaVersion = 1;
constexpr const char* CreateSchema = "CREATE TABLE log(seq INTEGER PRIMARY KEY, batch BLOB NOT NULL);"
                                     "PRAGMA user_version = 2;";
// The batches since the last snapshot may grow to this, or to twice the snapshot if that is more,
// before a commit folds them into a new snapshot: rare enough to cost little per write, soon enough
// to keep the file and the replay at opening small.
constexpr size_t MinBatchBytesBeforeSnapshot = size_t{256} * 1024;
// Pages in the log past which a commit asks the checkpointer to copy it into the file. The game's
// connection never cuts the log when it starts it over (SQLite's journal_size_limit would, inside a
// commit, and a file system mounted with discard makes that wait for the disk); the checkpointer
// bounds its size.
constexpr int CheckpointPages = 1000;
// How long a commit waits for the checkpointer to let go of the log before leaving it to the next frame.
constexpr auto MaxCommitWait = std::chrono::microseconds(500);
constexpr char SqliteMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
// The store's own key for the generation. A leading NUL keeps it clear of any key the game spells.
constexpr std::string_view GenerationKey{"\0generation", 11};

void SetError(std::string* error, std::string message) {
  if (error != nullptr) *error = std::move(message);
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path result = file;
  result += suffix;
  return result;
}

// SQLite's message, with the system's cause when it has one (so a full disk reads as one).
std::string Describe(sqlite3* db, int rc) {
  std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  if (db != nullptr)
    if (const int code = sqlite3_system_errno(db); code != 0 && (rc & 0xff) == SQLITE_IOERR)
      message += std::string(": ") + std::strerror(code);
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

bool Exec(sqlite3* db, const char* sql, std::string* error) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (rc == SQLITE_OK) return true;
  SetError(error,
           std::string(message != nullptr ? message : sqlite3_errstr(rc)) + " (code " + std::to_string(rc) + ")");
  sqlite3_free(message);
  return false;
}

// Codes that say the file's content is the problem, as opposed to the machine (permissions, locks,
// memory, the disk): only those justify moving a player's file out of the way.
bool FileIsAtFault(int rc) {
  switch (rc & 0xff) {
  case SQLITE_NOTADB:
  case SQLITE_CORRUPT:
  case SQLITE_FORMAT:
  case SQLITE_ERROR: // a table or column this code expects is not there
  case SQLITE_MISMATCH:
    return true;
  default:
    return false;
  }
}

// Whether a commit's failure is the file's doing: damaged pages, or a file SQLite opened read-only
// although this process holds it open for writing (so its header, not the permissions, forbids
// writing). Read before the rollback, which sets its own code.
bool CommitBlamesTheFile(sqlite3* db, int rc) {
  switch (rc & 0xff) {
  case SQLITE_CORRUPT:
  case SQLITE_NOTADB:
    return true;
  case SQLITE_READONLY:
    return sqlite3_extended_errcode(db) == SQLITE_READONLY && sqlite3_db_readonly(db, "main") == 1;
  default:
    return false;
  }
}

enum class ReadResult {
  Ok,         // every row read
  Damaged,    // the rows before `rows` read, the rest cannot be
  Unreadable, // nothing of this game's can be read
  Failed,     // the machine stopped the read; says nothing about the file
};

struct ReadOutcome {
  ReadResult result = ReadResult::Ok;
  std::string reason;
  int schema = 0;
  size_t rows = 0; // rows applied
  size_t bytes = 0;
  uint32_t nextNumber = 1;
};

ReadOutcome Outcome(ReadResult result, std::string reason) {
  ReadOutcome outcome;
  outcome.result = result;
  outcome.reason = std::move(reason);
  return outcome;
}

ReadOutcome Fault(sqlite3* db, int rc) {
  return Outcome(FileIsAtFault(rc) ? ReadResult::Unreadable : ReadResult::Failed, Describe(db, rc));
}

// Replays an existing file through a read-only connection, so a file that turns out to be
// unreadable has not been touched (a read-write connection could checkpoint a stray WAL into it).
// Rows are applied one by one; replay stops at the first that cannot be read, so what is left in
// `values` is the state as it was committed with the row before it.
template <typename Map> ReadOutcome ReadExisting(const fs::path& file, const std::string& vfs, Map& values) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                           vfs.empty() ? nullptr : vfs.c_str());
  DbHandle db(raw);
  if (rc != SQLITE_OK) return Outcome(ReadResult::Failed, Describe(raw, rc));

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
    // An empty database (never written past its header) or some other program's.
    StmtHandle tables;
    if ((rc = prepare("SELECT count(*) FROM sqlite_master", tables)) != SQLITE_OK) return Fault(raw, rc);
    if ((rc = sqlite3_step(tables.get())) != SQLITE_ROW) return Fault(raw, rc);
    if (sqlite3_column_int(tables.get(), 0) != 0)
      return Outcome(ReadResult::Unreadable, "a database without this game's tables");
    return {};
  }
  if (userVersion != SchemaVersion && userVersion != UncheckedSchemaVersion)
    return Outcome(ReadResult::Unreadable, "schema version " + std::to_string(userVersion) + " is not known");
  const uint8_t format = userVersion == SchemaVersion ? BatchFormat : BatchFormatUnchecked;

  ReadOutcome outcome;
  outcome.schema = userVersion;
  std::vector<typename Map::value_type*> numbered;
  std::vector<BatchEntry> entries;
  StmtHandle select;
  if ((rc = prepare("SELECT seq, batch FROM log ORDER BY seq", select)) != SQLITE_OK) return Fault(raw, rc);
  auto damaged = [&](std::string reason) {
    outcome.result = ReadResult::Damaged;
    outcome.reason = std::move(reason);
    outcome.nextNumber = static_cast<uint32_t>(numbered.size() + 1);
    return outcome;
  };
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    const int64_t seq = sqlite3_column_int64(select.get(), 0);
    // Rows are numbered from 1 without gaps: a gap is a row lost to damage.
    if (seq != static_cast<int64_t>(outcome.rows) + 1)
      return damaged("row " + std::to_string(outcome.rows + 1) + " is missing");
    const auto* data = static_cast<const char*>(sqlite3_column_blob(select.get(), 1));
    const std::string_view bytes(data != nullptr ? data : "",
                                 static_cast<size_t>(sqlite3_column_bytes(select.get(), 1)));
    if (!DecodeBatch(bytes, format, numbered.size(), entries))
      return damaged("row " + std::to_string(seq) + " is damaged");
    for (BatchEntry& entry : entries) {
      if (entry.Named) {
        auto [it, inserted] = values.insert_or_assign(std::string(entry.Name), typename Map::mapped_type{});
        it->second.value = std::move(entry.Value);
        it->second.number = static_cast<uint32_t>(numbered.size() + 1);
        numbered.push_back(&*it);
      } else {
        numbered[entry.Number - 1]->second.value = std::move(entry.Value);
      }
    }
    ++outcome.rows;
    outcome.bytes += bytes.size();
  }
  if (rc != SQLITE_DONE) {
    if (FileIsAtFault(rc)) return damaged("after row " + std::to_string(outcome.rows) + ": " + Describe(raw, rc));
    values.clear();
    return Fault(raw, rc);
  }
  outcome.nextNumber = static_cast<uint32_t>(numbered.size() + 1);
  return outcome;
}

enum class PreviousResult {
  Missing,
  Read,
  Damaged,    // fails its checksum or is not a whole state
  Unreadable, // could not be read at all (not a regular file, permissions)
};

// Reads a previous-generation file: one batch that names every key.
template <typename Map> PreviousResult ReadPrevious(const fs::path& file, Map& values, std::string* problem) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0 && errno == ENOENT) return PreviousResult::Missing;
  const std::optional<std::string> bytes = ReadWholeFile(file, problem);
  if (!bytes) return PreviousResult::Unreadable;
  std::vector<BatchEntry> entries;
  if (!DecodeBatch(*bytes, BatchFormat, 0, entries)) {
    *problem = "it fails its checksum";
    return PreviousResult::Damaged;
  }
  for (BatchEntry& entry : entries) {
    // Decoding with no keys known refuses an entry by number, so every one names its key.
    assert(entry.Named && "a batch decoded with no known numbers names every key");
    values.insert_or_assign(std::string(entry.Name), typename Map::mapped_type{std::move(entry.Value)});
  }
  return PreviousResult::Read;
}

// Opens (making it if missing) and locks the file. -1 with *error when it cannot be had.
int LockFile(const fs::path& file, dev_t* device, ino_t* inode, std::string* error) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    SetError(error, "cannot open stored-state file " + file.string() + ": " + std::strerror(errno));
    return -1;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int code = errno;
    ::close(fd);
    SetError(error, "cannot lock stored-state file " + file.string() + ": " +
                        (code == EWOULDBLOCK ? std::string("another copy of the game has it open")
                                             : std::string(std::strerror(code))));
    return -1;
  }
  struct stat info {};
  ::fstat(fd, &info);
  *device = info.st_dev;
  *inode = info.st_ino;
  return fd;
}

// Why the file cannot be written where it is, or nothing; checked before SQLite, whose own answer
// ("unable to open database file", "disk I/O error") names no cause.
std::optional<std::string> AccessProblem(const fs::path& file) {
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return "folder " + folder.string() + ": " + std::strerror(errno);
  for (const char* suffix : {"-wal", "-shm"}) {
    const fs::path side = WithSuffix(file, suffix);
    if (::lstat(side.c_str(), &info) != 0) continue;
    if (!S_ISREG(info.st_mode)) return side.string() + " is not a regular file";
    const int fd = ::open(side.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return side.string() + ": " + std::strerror(errno);
    ::close(fd);
  }
  // The log and its index are made beside the file.
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return "folder " + folder.string() + " is not writable: " + std::strerror(errno);
  return std::nullopt;
}

// What makes a non-empty file not a database at all (a 1-byte or zero-filled file is not an empty
// database), or nothing.
std::optional<std::string> NotADatabase(int fd, off_t size) {
  if (size == 0) return std::nullopt;
  char head[sizeof SqliteMagic] = {};
  const ssize_t got = ::pread(fd, head, sizeof head, 0);
  if (got == static_cast<ssize_t>(sizeof head) && std::memcmp(head, SqliteMagic, sizeof head) == 0)
    return std::nullopt;
  if (size == 1) return "a 1-byte file";
  return "not an SQLite database";
}

uint32_t Get32(const unsigned char* p, bool bigEndian) {
  return bigEndian ? (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3]
                   : (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
}

// A write-ahead log whose header SQLite would reject (and so silently ignore, then overwrite).
bool IsBadWal(const fs::path& wal) {
  const int fd = ::open(wal.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  unsigned char header[32];
  const ssize_t got = ::pread(fd, header, sizeof header, 0);
  struct stat info {};
  ::fstat(fd, &info);
  ::close(fd);
  if (info.st_size == 0) return false;
  if (got != static_cast<ssize_t>(sizeof header)) return true;
  const uint32_t magic = Get32(header, true);
  if ((magic & 0xFFFFFFFEu) != 0x377f0682u || Get32(header + 4, true) != 3007000) return true;
  const uint32_t pageSize = Get32(header + 8, true);
  if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return true;
  const bool checksumBigEndian = (magic & 1) != 0;
  uint32_t s1 = 0;
  uint32_t s2 = 0;
  for (int i = 0; i < 24; i += 8) {
    s1 += Get32(header + i, checksumBigEndian) + s2;
    s2 += Get32(header + i + 4, checksumBigEndian) + s1;
  }
  return s1 != Get32(header + 24, true) || s2 != Get32(header + 28, true);
}

// A -wal beside a database that SQLite would ignore (and then overwrite) is moved aside alone.
bool KeepBadWalAside(const fs::path& file, const Clock& clock, std::string* error) {
  const fs::path wal = WithSuffix(file, "-wal");
  if (!IsBadWal(wal)) return true;
  std::string asideError;
  const std::optional<fs::path> aside = MoveAside(wal, clock.Now(), &asideError);
  if (!aside) {
    SetError(error, "stored-state file " + file.string() + " has a damaged write-ahead log: " + asideError);
    return false;
  }
  // The index describes the log just moved; SQLite makes a new one.
  ::unlink(WithSuffix(file, "-shm").c_str());
  LogWarning("Stored-state file {}: its write-ahead log is damaged; kept it aside as {} and read the file "
             "without it",
             file.string(), aside->string());
  return true;
}

// Spins a little rather than sleeping: SQLite's own busy wait sleeps a millisecond at a time.
thread_local std::chrono::steady_clock::time_point BusySince;

int WaitBriefly(void*, int attempt) {
  const auto now = std::chrono::steady_clock::now();
  if (attempt == 0) BusySince = now;
  if (now - BusySince > MaxCommitWait) return 0;
  std::this_thread::yield();
  return 1;
}

int AskForCheckpoint(void* checkpointer, sqlite3*, const char*, int pages) {
  if (pages >= CheckpointPages) static_cast<WalCheckpointer*>(checkpointer)->Request();
  return SQLITE_OK;
}

} // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& file, const Clock& clock, std::string* error) {
  return Open(file, clock, Options{}, error);
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& file, const Clock& clock, const Options& options,
                                               std::string* error) {
  struct stat info {};
  const bool existed = ::stat(file.c_str(), &info) == 0;
  if (!existed && errno != ENOENT) {
    SetError(error, "cannot reach stored-state file " + file.string() + ": " + std::strerror(errno));
    return nullptr;
  }
  if (existed && !S_ISREG(info.st_mode)) {
    SetError(error, "stored-state path " + file.string() + " is not a regular file");
    return nullptr;
  }
  if (std::optional<std::string> problem = AccessProblem(file)) {
    SetError(error, "cannot open stored-state file " + file.string() + ": " + *problem);
    return nullptr;
  }

  std::unique_ptr<SqliteStore> store(new SqliteStore(file, clock, options));
  store->_lockFd = LockFile(file, &store->_device, &store->_inode, error);
  if (store->_lockFd < 0) return nullptr;
  // The lock goes with the file moved aside; the store's file is then a new one at the path.
  auto keepAside = [&](const std::string& reason) {
    std::string asideError;
    store->_movedAside = MoveAside(file, clock.Now(), &asideError);
    if (!store->_movedAside) {
      SetError(error, "stored-state file " + file.string() + " cannot be read (" + reason +
                          ") and cannot be kept aside: " + asideError);
      return false;
    }
    ::close(store->_lockFd);
    store->_lockFd = LockFile(file, &store->_device, &store->_inode, error);
    return store->_lockFd >= 0;
  };

  ReadOutcome read;
  bool empty = false;
  if (existed) {
    struct stat now {};
    ::fstat(store->_lockFd, &now);
    empty = now.st_size == 0;
    if (std::optional<std::string> reason = NotADatabase(store->_lockFd, now.st_size)) {
      read = Outcome(ReadResult::Unreadable, *reason);
    } else {
      if (!KeepBadWalAside(file, clock, error)) return nullptr;
      // Reading makes SQLite create the log's index if it is missing; one made here holds nothing
      // and would only be carried aside with a damaged file.
      const fs::path sharedMemory = WithSuffix(file, "-shm");
      const bool hadSharedMemory = ::access(sharedMemory.c_str(), F_OK) == 0;
      read = ReadExisting(file, options.Vfs, store->_values);
      if (!hadSharedMemory) ::unlink(sharedMemory.c_str());
    }
    if (read.result == ReadResult::Failed) {
      SetError(error, "cannot read stored-state file " + file.string() + ": " + read.reason);
      return nullptr;
    }
    if (read.result == ReadResult::Unreadable) store->_values.clear();
  }
  store->TakeGeneration(store->_values);
  const bool damaged = read.result == ReadResult::Unreadable || read.result == ReadResult::Damaged;
  if (damaged && !keepAside(read.reason)) return nullptr;
  // The previous generation is read only when the file gave less than a whole state.
  const Previous previous = damaged || !existed || empty ? store->TakePreviousGeneration() : Previous::None;
  const bool fromPrevious = previous == Previous::Taken;

  if (damaged && fromPrevious)
    LogWarning("Stored-state file {} is damaged ({}); kept the whole file aside as {} and started from the "
               "previous generation {}, which is newer than what it still holds",
               file.string(), read.reason, store->_movedAside->string(), store->_previous.string());
  else if (read.result == ReadResult::Damaged && read.rows > 0 && previous == Previous::Older)
    LogWarning("Stored-state file {} is damaged ({}); kept the whole file aside as {} and started from the "
               "last state it holds before the damage, which is newer than the previous generation {}",
               file.string(), read.reason, store->_movedAside->string(), store->_previous.string());
  else if (read.result == ReadResult::Damaged && read.rows > 0)
    LogWarning("Stored-state file {} is damaged ({}); kept the whole file aside as {} and started from the "
               "last state it holds before the damage",
               file.string(), read.reason, store->_movedAside->string());
  else if (damaged)
    LogWarning("Stored-state file {} cannot be read ({}); kept it aside as {} and started with an empty store",
               file.string(), read.reason, store->_movedAside->string());
  else if (fromPrevious)
    LogWarning("Stored-state file {} is {}; started from the previous generation {}", file.string(),
               empty ? "empty (0 bytes)" : "missing", store->_previous.string());
  else if (empty)
    LogInfo("Stored-state file {} is empty (0 bytes): a new game starts", file.string());

  if (!store->Connect(error)) return nullptr;
  if (sqlite3_db_readonly(store->_db, "main") == 1) {
    // This process holds the file open for writing, yet SQLite will only read it: its header names
    // a file format newer than this SQLite writes. Everything in it was read.
    store->Disconnect(true);
    if (!keepAside("its header allows reading only")) return nullptr;
    LogWarning("Stored-state file {} opens only for reading (its header names a newer file format); kept it "
               "aside as {} and carried on from everything it holds in a new file",
               file.string(), store->_movedAside->string());
    if (!store->Connect(error)) return nullptr;
  }
  const bool newLog = store->_movedAside.has_value() || fromPrevious;
  store->_upgradeSchema = !newLog && read.schema == UncheckedSchemaVersion;
  if (read.rows > 1 || store->_upgradeSchema || (newLog && (!store->_values.empty() || store->Generation() != 0))) {
    // Fold the log into one snapshot now, so it starts short (and a new file holds what was kept).
    // A failure is in Health(), and the next commit tries again.
    store->Commit(true);
  } else if (!newLog) {
    store->_snapshotBytes = read.bytes;
    store->_nextNumber = read.nextNumber;
  }
  return store;
}

SqliteStore::SqliteStore(fs::path file, const Clock& clock, Options options)
    : _file(std::move(file)), _previous(WithSuffix(_file, ".previous")), _clock(&clock), _options(std::move(options)),
      _generation(std::string(GenerationKey), Entry{StoredValue(std::in_place_type<int32_t>, 0)}) {}

int32_t SqliteStore::Generation() const { return std::get<int32_t>(_generation.second.value); }

void SqliteStore::TakeGeneration(Map& values) {
  Entry& generation = _generation.second;
  generation = Entry{StoredValue(std::in_place_type<int32_t>, 0)};
  auto it = values.find(GenerationKey);
  if (it == values.end()) return;
  // Its number in the log comes along: later rows of the same log name it by number.
  if (std::holds_alternative<int32_t>(it->second.value)) generation = it->second;
  generation.dirty = false;
  values.erase(it);
}

SqliteStore::Previous SqliteStore::TakePreviousGeneration() {
  Map values;
  std::string problem;
  switch (ReadPrevious(_previous, values, &problem)) {
  case PreviousResult::Missing:
    return Previous::None;
  case PreviousResult::Unreadable:
    LogWarning("Stored-state file {}: its previous generation cannot be read ({}); ignored it", _file.string(),
               problem);
    return Previous::None;
  case PreviousResult::Damaged: {
    std::string asideError;
    if (const std::optional<fs::path> aside = MoveAside(_previous, _clock->Now(), &asideError))
      LogWarning("Previous generation {} is damaged ({}); kept it aside as {} and ignored it", _previous.string(),
                 problem, aside->string());
    else
      LogWarning("Previous generation {} is damaged ({}) and cannot be kept aside ({}); ignored it", _previous.string(),
                 problem, asideError);
    return Previous::None;
  }
  case PreviousResult::Read:
    break;
  }
  const auto it = values.find(GenerationKey);
  const int32_t generation = it != values.end() ? StoredOr<int32_t>(&it->second.value, 0) : 0;
  // What the file still holds is as new as the flush it last recorded, and newer than any before it.
  if (generation <= Generation()) return Previous::Older;
  _values = std::move(values);
  TakeGeneration(_values);
  return Previous::Taken;
}

SqliteStore::~SqliteStore() {
  Disconnect();
  if (_lockFd >= 0) ::close(_lockFd);
}

bool SqliteStore::Connect(std::string* error) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(_file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           _options.Vfs.empty() ? nullptr : _options.Vfs.c_str());
  DbHandle db(raw);
  auto fail = [&](const std::string& what, const std::string& cause) {
    SetError(error, what + " stored-state file " + _file.string() + ": " + cause);
    return false;
  };
  if (rc != SQLITE_OK) return fail("cannot open", Describe(raw, rc));
  sqlite3_busy_handler(raw, WaitBriefly, nullptr);
  // The game's connection never syncs; the checkpointer's does, off the frame.
  std::string sqlError;
  if (!Exec(raw, "PRAGMA synchronous = OFF; PRAGMA journal_size_limit = -1;", &sqlError))
    return fail("cannot set up", sqlError);
  sqlite3_stmt* journal = nullptr;
  rc = sqlite3_prepare_v2(raw, "PRAGMA journal_mode = WAL", -1, &journal, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(journal);
  const auto* mode = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(journal, 0)) : nullptr;
  const bool wal = mode != nullptr && std::string_view(mode) == "wal";
  sqlite3_finalize(journal);
  if (!wal) return fail("cannot use a write-ahead log on", rc == SQLITE_ROW ? "the file system refused" : Describe(raw, rc));

  // A file that was new, empty or moved aside gets the schema; one that was read already has it.
  sqlite3_stmt* probe = nullptr;
  rc = sqlite3_prepare_v2(raw, "PRAGMA user_version", -1, &probe, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(probe);
  const int version = rc == SQLITE_ROW ? sqlite3_column_int(probe, 0) : -1;
  sqlite3_finalize(probe);
  if (version < 0) return fail("cannot read", Describe(raw, rc));
  if (version == 0) {
    if (!Exec(raw, "BEGIN IMMEDIATE", &sqlError) || !Exec(raw, CreateSchema, &sqlError) ||
        !Exec(raw, "COMMIT", &sqlError)) {
      Exec(raw, "ROLLBACK", nullptr);
      return fail("cannot write", sqlError);
    }
  }

  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&_begin, "BEGIN IMMEDIATE"},     {&_commit, "COMMIT"},
      {&_rollback, "ROLLBACK"},         {&_append, "INSERT INTO log(batch) VALUES(?1)"},
      {&_deleteAll, "DELETE FROM log"}, {&_setVersion, "PRAGMA user_version = 2"},
  };
  _db = db.release();
  for (const auto& [stmt, sql] : statements) {
    rc = sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
    if (rc != SQLITE_OK) {
      const std::string cause = Describe(_db, rc);
      Disconnect();
      return fail("cannot prepare statements on", cause);
    }
  }
  {
    std::lock_guard lock(_checkpointerMutex);
    _checkpointer = WalCheckpointer::Start(_file, _options.Vfs, error);
  }
  if (!_checkpointer) {
    Disconnect();
    return false;
  }
  // Replaces SQLite's automatic checkpoint, which would sync inside a commit.
  sqlite3_wal_autocheckpoint(_db, 0);
  sqlite3_wal_hook(_db, AskForCheckpoint, _checkpointer.get());
  return true;
}

void SqliteStore::Disconnect(bool keepLog) {
  // The checkpointer goes first, so the game's connection is the last one and its close copies the
  // log into the file; synced, as a checkpoint must be. A damaged file keeps its log as it is.
  {
    std::lock_guard lock(_checkpointerMutex);
    _checkpointer.reset();
  }
  for (sqlite3_stmt** stmt : {&_begin, &_commit, &_rollback, &_append, &_deleteAll, &_setVersion}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  if (_db != nullptr) {
    if (keepLog)
      sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    else
      Exec(_db, "PRAGMA synchronous = NORMAL;", nullptr);
    sqlite3_close_v2(_db);
    _db = nullptr;
  }
}

bool SqliteStore::Reconnect(std::string* error) {
  Disconnect();
  if (_lockFd >= 0) ::close(_lockFd);
  _lockFd = -1;
  if (!EnsureFolder(_file.parent_path().empty() ? fs::path(".") : _file.parent_path(), error)) return false;
  _lockFd = LockFile(_file, &_device, &_inode, error);
  return _lockFd >= 0 && Connect(error);
}

bool SqliteStore::FileStillThere() {
  struct stat info {};
  const bool present = ::stat(_file.c_str(), &info) == 0;
  if (present && _db != nullptr) {
    if (info.st_dev == _device && info.st_ino == _inode) return true;
    CommitFailed("stored-state file " + _file.string() +
                 " was replaced by another file while the game ran; not writing over it");
    return false;
  }
  if (!present && errno != ENOENT && _db != nullptr) {
    CommitFailed("cannot reach stored-state file " + _file.string() + ": " + std::strerror(errno));
    return false;
  }
  // Gone, or not connected since an earlier failure.
  std::string error;
  if (!Reconnect(&error)) {
    CommitFailed(error);
    return false;
  }
  if (!present) {
    LogWarning("Stored-state file {} was removed while the game ran; made it again with every key", _file.string());
    ++_timesMadeAgain;
  }
  _snapshotNeeded = true;
  return true;
}

bool SqliteStore::ReplaceDamagedFile(const std::string& cause, std::string* error) {
  Disconnect(true);
  std::string asideError;
  const std::optional<fs::path> aside = MoveAside(_file, _clock->Now(), &asideError);
  if (!aside) {
    *error = "stored-state file " + _file.string() + " refuses writes (" + cause +
             ") and cannot be kept aside: " + asideError;
    return false;
  }
  _movedAside = aside;
  if (!Reconnect(error)) return false;
  LogWarning("Stored-state file {} refused a write of its own doing ({}); kept it aside as {} and wrote every key "
             "to a new file",
             _file.string(), cause, aside->string());
  _snapshotNeeded = true;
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
  if (key == GenerationKey) {
    LogError("Stored-state key \"\\0generation\" is the store's own; the write is ignored");
    return;
  }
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
  // The generation outlives a wipe, named afresh in the log that replaces the old one.
  _generation.second.number = 0;
  _generation.second.dirty = false;
  if (Generation() != 0) MarkDirty(_generation);
}

bool SqliteStore::CommitFrame() { return Commit(false); }

bool SqliteStore::MakeDurable(std::string* error) {
  std::lock_guard lock(_checkpointerMutex);
  if (!_checkpointer) {
    if (error != nullptr) *error = "stored-state file " + _file.string() + " is not open";
    return false;
  }
  return _checkpointer->MakeDurable(error);
}

bool SqliteStore::Flush() {
  // Nothing new since the previous generation was kept: there is no new generation to number.
  const bool newGeneration = _changedSinceKept || !_dirty.empty() || _deleteAllPending;
  if (newGeneration && Generation() < INT32_MAX) {
    _generation.second.value = Generation() + 1;
    MarkDirty(_generation);
  }
  if (!Commit(false) || !_checkpointer) return false;
  // Syncs the log and copies it into the file, so the writes outlive a power loss too.
  std::string error;
  const bool synced = _checkpointer->CheckpointNow(&error);
  if (!synced) LogWarning("Stored-state file {}: {}", _file.string(), error);
  if (newGeneration) KeepPreviousGeneration();
  return synced;
}

void SqliteStore::KeepPreviousGeneration() {
  std::string error;
  struct stat info {};
  if (::lstat(_previous.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    error = _previous.string() + " is not a regular file; not writing over it";
  } else {
    // The same state the commit just made, with its generation, as one batch.
    BeginBatch(_batch);
    for (const auto& [key, entry] : _values) PutBatchEntry(_batch, key, 0, entry.value);
    PutBatchEntry(_batch, GenerationKey, 0, _generation.second.value);
    EndBatch(_batch);
    if (WriteFileAtomic(_previous, _batch, &error)) {
      _changedSinceKept = false;
      _keepFailed = false;
      return;
    }
  }
  if (!_keepFailed) LogWarning("Stored-state file {}: cannot keep the previous generation: {}", _file.string(), error);
  _keepFailed = true;
}

bool SqliteStore::RemovePreviousGeneration() {
  struct stat info {};
  // Anything but a regular file there is not a generation of this store.
  if (::lstat(_previous.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return true;
  if (::unlink(_previous.c_str()) == 0 || errno == ENOENT) return true;
  CommitFailed("cannot remove the previous generation " + _previous.string() +
               " before emptying the store: " + std::strerror(errno));
  return false;
}

void SqliteStore::PutSlot(Map::value_type& slot) {
  Entry& entry = slot.second;
  const uint32_t number = entry.number;
  if (number == 0) entry.number = _nextNumber++;
  PutBatchEntry(_batch, slot.first, number, entry.value);
}

void SqliteStore::CommitFailed(std::string message) {
  // Kept dirty, and any numbers handed out are not in the file: the next commit writes a snapshot,
  // which numbers every key afresh. Logged once, not at every frame.
  _snapshotNeeded = true;
  if (_health.Ok) LogError("{}; will retry at every commit", message);
  _health.Ok = false;
  _health.Error = std::move(message);
}

bool SqliteStore::Commit(bool snapshot) {
  std::string cause;
  CommitResult result = CommitOnce(snapshot, &cause);
  if (result != CommitResult::FileAtFault) return result == CommitResult::Done;
  // Once per commit: a new file that refused too is left to the retries.
  std::string error;
  if (ReplaceDamagedFile(cause, &error)) {
    result = CommitOnce(true, &cause);
    if (result != CommitResult::FileAtFault) return result == CommitResult::Done;
    error = "stored-state file " + _file.string() + " refuses writes: " + cause;
  }
  CommitFailed(std::move(error));
  return false;
}

SqliteStore::CommitResult SqliteStore::CommitOnce(bool snapshot, std::string* cause) {
  // Looked at even with nothing to write, so a folder removed while the game idles comes back at once.
  if (!FileStillThere()) return CommitResult::Failed;
  snapshot = snapshot || _snapshotNeeded || _upgradeSchema;
  if (!snapshot && _dirty.empty() && !_deleteAllPending) return CommitResult::Done;
  if (_deleteAllPending && !RemovePreviousGeneration()) return CommitResult::Failed;

  auto run = [](sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc;
  };
  auto failed = [&](int rc) {
    const std::string message = Describe(_db, rc);
    const bool fileAtFault = CommitBlamesTheFile(_db, rc);
    if (sqlite3_get_autocommit(_db) == 0) run(_rollback);
    if (fileAtFault) {
      *cause = message;
      return CommitResult::FileAtFault;
    }
    CommitFailed("cannot commit " + std::to_string(_dirty.size()) + " write(s) to stored-state file " + _file.string() +
                 ": " + message);
    return CommitResult::Failed;
  };
  // The log is taken before the batch is made: a commit left to the next frame has handed out no
  // numbers, so it costs only the wait and the next one appends as usual.
  int rc = run(_begin);
  if (rc != SQLITE_DONE) {
    if ((rc & 0xff) == SQLITE_BUSY) {
      if (sqlite3_get_autocommit(_db) == 0) run(_rollback);
      return CommitResult::Left; // the checkpointer held the log past the wait
    }
    return failed(rc);
  }

  // The keys' numbers count from 1 again in a log that this commit replaces.
  if (_deleteAllPending && !snapshot) _nextNumber = 1;
  BeginBatch(_batch);
  if (!snapshot) {
    for (Map::value_type* slot : _dirty) {
      assert(slot->second.dirty && "a key in the dirty list must be marked dirty");
      PutSlot(*slot);
    }
    snapshot = _batchBytes + _batch.size() > std::max(MinBatchBytesBeforeSnapshot, 2 * _snapshotBytes);
  }
  if (snapshot) {
    BeginBatch(_batch);
    _nextNumber = 1;
    for (auto& slot : _values) slot.second.number = 0;
    _generation.second.number = 0;
    for (auto& slot : _values) PutSlot(slot);
    if (Generation() != 0) PutSlot(_generation);
  }
  const bool replaceLog = snapshot || _deleteAllPending;
  const bool append = !BatchIsEmpty(_batch); // an empty store's snapshot is an empty log
  if (append) EndBatch(_batch);

  if (replaceLog) rc = run(_deleteAll);
  if (rc == SQLITE_DONE && _upgradeSchema) rc = run(_setVersion);
  if (rc == SQLITE_DONE && append) {
    sqlite3_bind_blob(_append, 1, _batch.data(), static_cast<int>(_batch.size()), SQLITE_STATIC);
    rc = run(_append);
  }
  if (rc == SQLITE_DONE) rc = run(_commit);
  if (rc != SQLITE_DONE) {
    // Numbers handed out are not in the file: the next commit is a snapshot.
    _snapshotNeeded = true;
    return failed(rc);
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
  _upgradeSchema = false;
  _changedSinceKept = _changedSinceKept || append || replaceLog;
  if (!_health.Ok) {
    LogInfo("Stored-state file {}: commits succeed again", _file.string());
    _health.Ok = true;
    _health.Error.clear();
  }
  return CommitResult::Done;
}

} // namespace engine
