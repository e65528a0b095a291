/*
 * Drives the store through normal writes, killed processes, full disks and damaged files, and
 * checks what a later open on the same path gives back. Values set on a store are readable from
 * memory at once. CommitFrame puts them in the log table as a batch, and Flush makes them certain
 * and leaves a previous generation beside the file. Tests go behind the store's back with raw
 * SQLite connections, plain file writes and forked children. A store has to be closed before its
 * path is opened again, because a second one on the same file is refused, hence the inner scopes
 * and the reset() calls.
 */
#include "engine/store/SqliteStore.h"

#include "engine/files/AtomicFile.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "support/FaultyVfs.h"
#include "support/TempFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <thread>

namespace {

namespace fs = std::filesystem;
using engine::SqliteStore;

// What stamps the names of files moved aside, where a test does not look at them.
const engine::VirtualClock TestClock(*engine::DateTime::FromParts(2026, 1, 1, 9, 0, 0));

// Zeros over one row of the log, through SQLite: a row that fails its checksum.
void DamageRow(const fs::path& file, int seq) {
  // The blob keeps its length and the row keeps its place, so the file stays a valid database and
  // just the row's content is wrong. The callers have closed their store before they come here.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  const std::string sql = "UPDATE log SET batch = zeroblob(length(batch)) WHERE seq = " + std::to_string(seq);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// GoogleTest builds a new fixture for each test, so each starts in its own folder with no store in
// it.
class SqliteStoreTest : public ::testing::Test {
protected:
  std::unique_ptr<SqliteStore> Open() {
    // Moving an unreadable file aside is not an error: the store is returned and the message stays
    // empty, so tests of damage can use this helper too. Where a null store is the expected
    // result, they call SqliteStore::Open themselves.
    std::string error;
    auto store = SqliteStore::Open(file, TestClock, &error);
    EXPECT_NE(store, nullptr) << error;
    EXPECT_TRUE(error.empty()) << error;
    return store;
  }

  // Replaces whatever the file held. The stream is a temporary that closes at the end of the
  // statement, so the bytes are in the file before the next line opens it.
  static void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }

  // Files in the folder other than the store's own (its log, index and previous generation).
  std::vector<fs::path> Others() const {
    // The prefix "store.db-" covers the -wal and -shm files. A file moved aside is named
    // "store.db.unreadable-...", with a dot after "db", so it is listed.
    std::vector<fs::path> result;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
      if (entry.path() != file && entry.path() != previous &&
          entry.path().filename().string().rfind("store.db-", 0) != 0)
        result.push_back(entry.path());
    return result;
  }

  // Declared before the two paths, whose initializers use it: members are initialized in the order
  // of their declaration.
  testing_support::TempFolder folder;
  fs::path file = folder / "store.db";
  fs::path previous = folder / "store.db.previous";
};

TEST_F(SqliteStoreTest, ValuesSurviveReopenAfterFlush) {
  // NaN differs from itself under ==, so the reopened value is compared by its bits further down.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  {
    // The scope closes this store before the second Open; two at once on one file are refused.
    auto store = Open();
    store->SetInt("PlayerLevel", 3);
    store->SetInt("Min", INT32_MIN);
    store->SetInt("Max", INT32_MAX);
    store->SetFloat("Coin", 1234.5f);
    store->SetFloat("NegativeZero", -0.0f);
    store->SetFloat("NaN", nan);
    store->SetFloat("Tiny", std::numeric_limits<float>::denorm_min());
    store->SetString("FarmName", "Acre");
    store->SetString("Empty", "");
    store->Flush();
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("PlayerLevel"), 3);
  EXPECT_EQ(store->GetInt("Min"), INT32_MIN);
  EXPECT_EQ(store->GetInt("Max"), INT32_MAX);
  EXPECT_EQ(store->GetFloat("Coin"), 1234.5f);
  // Zero and negative zero compare equal, so the sign bit is what is checked. The default is
  // positive, so a lost key fails here as well.
  EXPECT_TRUE(std::signbit(store->GetFloat("NegativeZero", 1.0f)));
  EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat("NaN")), std::bit_cast<uint32_t>(nan));
  EXPECT_EQ(store->GetFloat("Tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(store->GetString("FarmName", "Farm"), "Acre");
  // An empty text is a stored value: the key exists, and the default "Farm" must not take its
  // place.
  EXPECT_TRUE(store->HasKey("Empty"));
  EXPECT_EQ(store->GetString("Empty", "Farm"), "");
  // Kinds survive too: an int is not read back as a float.
  EXPECT_EQ(store->GetFloat("PlayerLevel", -1.0f), -1.0f);
  // The same rule in the other direction: "Coin" holds a float, so asking for an int gives the
  // default -1 and not 1234.
  EXPECT_EQ(store->GetInt("Coin", -1), -1);
  EXPECT_FALSE(store->MovedAside().has_value());
}

TEST_F(SqliteStoreTest, ACrashKeepsTheCommittedFrameAndLosesTheNext) {
  {
    auto store = Open();
    store->SetFloat("Coin", 10.0f);
    store->SetInt("PlayerLevel", 1);
    store->CommitFrame();

    // From here on nothing is committed. The writes and the wipe touch both the keys of the
    // committed frame and a new one, so a part of this frame reaching the disk would show after
    // the reopening.
    store->SetFloat("Coin", 99.0f);
    store->SetString("FarmName", "Lost");
    store->DeleteAll();
    store->SetInt("PlayerLevel", 7);
    EXPECT_EQ(store->GetFloat("Coin"), 0.0f) << "writes are visible at once";
    // Destroyed without Flush: the process was killed.
  }
  auto store = Open();
  // Coin is 10 and not 99 or 0: neither the later write nor the DeleteAll got into the file.
  EXPECT_EQ(store->GetFloat("Coin"), 10.0f);
  EXPECT_EQ(store->GetInt("PlayerLevel"), 1);
  EXPECT_FALSE(store->HasKey("FarmName"));
}

// A real kill: the process ends with the connection open, leaving the write-ahead log behind.
TEST_F(SqliteStoreTest, AKilledProcessKeepsItsCommittedFrames) {
  // The child must leave through _exit on each path. Returning would carry on running the tests in
  // a second process and destroy the fixture they share. It has no way to fail an assertion in the
  // parent, so it reports trouble as exit code 2.
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    std::string error;
    auto store = SqliteStore::Open(file, TestClock, &error);
    if (store == nullptr) _exit(2);
    store->SetFloat("Coin", 10.0f);
    store->CommitFrame();
    store->SetString("FarmName", "Acre");
    store->CommitFrame();
    // Set but not committed, so the parent must find 10.
    store->SetFloat("Coin", 99.0f);
    _exit(0); // no destructor, no close
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // Confirms the setup: without a log left behind, the reopening below would prove nothing about
  // recovering one.
  ASSERT_TRUE(fs::exists(file.string() + "-wal")) << "the commits should still sit in the log";

  {
    // Scoped so that the store is closed before the two checks on the files beside it.
    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->MovedAside().has_value());
    EXPECT_EQ(store->GetFloat("Coin"), 10.0f);
    EXPECT_EQ(store->GetString("FarmName"), "Acre");
  }
  // Closing copies the log into the file: nothing is left lying beside it.
  EXPECT_FALSE(fs::exists(file.string() + "-wal"));
  EXPECT_FALSE(fs::exists(file.string() + "-shm"));
}

// The log held by another connection (as the checkpointer holds it for a moment) leaves the frame's
// commit to the next frame: the writes stay pending, nothing is reported, and the next commit appends
// one row as usual rather than rewriting the whole state.
TEST_F(SqliteStoreTest, ACommitLeftToTheNextFrameAppendsAsUsual) {
  auto store = Open();
  store->SetFloat("Coin", 10.0f);
  store->SetInt("PlayerLevel", 2);
  store->CommitFrame();
  store->SetFloat("Coin", 11.0f);
  store->CommitFrame();

  sqlite3* other = nullptr;
  // A connection of the test's own, used both to count rows and to hold the write lock.
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  auto rows = [&] {
    sqlite3_stmt* count = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(other, "SELECT count(*) FROM log", -1, &count, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_step(count), SQLITE_ROW);
    const int result = sqlite3_column_int(count, 0);
    sqlite3_finalize(count);
    return result;
  };
  // Counted before the lock is taken, as the figure the later count is compared with.
  const int before = rows();
  // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write. Nothing is
  // written under it, so the COMMIT that releases it adds no row to the count.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->SetFloat("Coin", 12.0f);
  store->CommitFrame();
  EXPECT_TRUE(store->Health().Ok) << store->Health().Error;
  // One key is waiting, Coin. PlayerLevel was committed earlier and has not changed, so it is not
  // counted.
  EXPECT_EQ(store->PendingWrites(), 1u);
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);

  store->CommitFrame();
  EXPECT_EQ(store->PendingWrites(), 0u);
  // One row more means the delayed write was appended. A rewrite of the whole state would have
  // changed the count in another way.
  EXPECT_EQ(rows(), before + 1);
  sqlite3_close(other);
  // Needed before the next line: in "store = Open()" alone, the new store would open while the old
  // one still held the file, and be refused.
  store.reset();
  store = Open();
  EXPECT_EQ(store->GetFloat("Coin"), 12.0f);
  EXPECT_EQ(store->GetInt("PlayerLevel"), 2);
}

TEST_F(SqliteStoreTest, DeleteAllIsCommittedWithTheWritesAfterIt) {
  {
    auto store = Open();
    store->SetInt("PlayerLevel", 5);
    store->SetFloat("Coin", 50.0f);
    // Puts the old values on disk first, so the wipe has something to remove there and not just in
    // memory.
    store->Flush();
    // The wipe and the two writes after it share a frame. Replayed in another order, the wipe
    // would take the new keys with it, or the old keys would stay.
    store->DeleteAll();
    store->SetInt("FirstTime", 1);
    store->SetInt("DebugPanelOpen", 1);
    store->CommitFrame();
  }
  auto store = Open();
  EXPECT_FALSE(store->HasKey("PlayerLevel"));
  EXPECT_FALSE(store->HasKey("Coin"));
  EXPECT_EQ(store->GetInt("FirstTime"), 1);
  EXPECT_EQ(store->GetInt("DebugPanelOpen"), 1);
}

TEST_F(SqliteStoreTest, DeleteAllThenReopenIsEmpty) {
  {
    auto store = Open();
    store->SetInt("PlayerLevel", 5);
    store->SetString("FarmName", "Acre");
    store->Flush();
    // No write follows the wipe, so this covers a frame that holds nothing but a DeleteAll: it has
    // to count as a change to be written.
    store->DeleteAll();
    store->Flush();
  }
  auto store = Open();
  EXPECT_FALSE(store->HasKey("PlayerLevel"));
  EXPECT_FALSE(store->HasKey("FarmName"));
}

TEST_F(SqliteStoreTest, OnlyChangedValuesAreDirty) {
  auto store = Open();
  store->SetInt("Level", 2);
  store->SetFloat("Coin", 0.0f);
  store->SetString("Name", "Acre");
  // Starts the table from nothing pending, so the counts below come from the case's own write.
  store->CommitFrame();
  ASSERT_EQ(store->PendingWrites(), 0u);

  // dirty is the number of keys waiting for a commit, not the number of Set calls: Level set to 3
  // and then 4 counts once. A value is unchanged only if its kind and its bits are the same. Hence
  // 2.0f over the int 2 counts as a change, and so does -0.0f over 0.0f, although == calls those
  // two equal.
  const struct {
    const char* label;
    std::function<void(SqliteStore&)> write;
    size_t dirty;
  } cases[] = {
      {"same int", [](SqliteStore& s) { s.SetInt("Level", 2); }, 0},
      {"same float", [](SqliteStore& s) { s.SetFloat("Coin", 0.0f); }, 0},
      {"same text", [](SqliteStore& s) { s.SetString("Name", "Acre"); }, 0},
      {"same number as another kind", [](SqliteStore& s) { s.SetFloat("Level", 2.0f); }, 1},
      {"negative zero", [](SqliteStore& s) { s.SetFloat("Coin", -0.0f); }, 1},
      {"new text", [](SqliteStore& s) { s.SetString("Name", "Acre2"); }, 1},
      {"one key written twice",
       [](SqliteStore& s) {
         s.SetInt("Level", 3);
         s.SetInt("Level", 4);
       },
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    c.write(*store);
    EXPECT_EQ(store->PendingWrites(), c.dirty);
    // Puts the three starting values back and commits them, so the cases do not depend on their
    // order. Left at "Acre2", for instance, Name would make a later write of "Acre" a change.
    store->DeleteAll();
    store->SetInt("Level", 2);
    store->SetFloat("Coin", 0.0f);
    store->SetString("Name", "Acre");
    store->CommitFrame();
  }
}

TEST_F(SqliteStoreTest, TextsWithSqlInThemRoundTrip) {
  // Keys and values go in as data, so quotes, statement ends and parameter marks must come back as
  // they went in. The two texts with a zero byte are given their lengths, 7 and 9, because a
  // string built from the literal alone would end at "nul". An empty key is allowed.
  const std::pair<std::string, std::string> texts[] = {
      {"O'Brien", "it's \"quoted\""},
      {"x'); DROP TABLE kv; --", "'; DELETE FROM kv; SELECT '"},
      {"semi;colon", ";;;"},
      {"Ферма🌾", "Поле пшеницы"},
      {std::string("nul\0key", 7), std::string("nul\0value", 9)},
      {"%s%n?1", "?2 :name @x $y"},
      {"", "the empty key"},
  };
  {
    auto store = Open();
    for (const auto& [key, value] : texts) store->SetString(key, value);
    store->Flush();
  }
  auto store = Open();
  // "missing" is not among the values, so a key that was lost or cut short shows up as a mismatch.
  for (const auto& [key, value] : texts) EXPECT_EQ(store->GetString(key, "missing"), value) << key;
}

TEST_F(SqliteStoreTest, AFileThatIsNotADatabaseIsMovedAsideIntact) {
  // Cut to exactly 4096 bytes, so the size is that of a common database page and just the content
  // is wrong.
  std::string garbage;
  while (garbage.size() < 4096) garbage += "this is not a database, it is a farmer's diary; ";
  garbage.resize(4096);
  const std::string wal = "stray write-ahead log";
  WriteBytes(file, garbage);
  // A log beside the file belongs to it and has to move along with it, even if neither can be
  // read.
  WriteBytes(fs::path(file.string() + "-wal"), wal);

  engine::LogCapture log;
  std::unique_ptr<SqliteStore> store = Open();
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->MovedAside().has_value());
  const fs::path aside = *store->MovedAside();
  EXPECT_EQ(aside.parent_path(), folder.Path());
  // rfind with position 0 tests for a prefix. The rest of the name is a time stamp, which another
  // test checks.
  EXPECT_EQ(aside.filename().string().rfind("store.db.unreadable-", 0), 0u) << aside;
  EXPECT_EQ(engine::ReadWholeFile(aside), garbage);
  // The log keeps its "-wal" ending after the new name, so file and log still pair up under the
  // name SQLite would look for.
  EXPECT_EQ(engine::ReadWholeFile(aside.string() + "-wal"), wal);

  // The new name starts with the old path, so a line about either one matches here. Exactly one
  // line may do so, and it has to give the new name.
  std::vector<std::string> naming;
  for (const std::string& line : log.Lines())
    if (line.find(file.string()) != std::string::npos) naming.push_back(line);
  ASSERT_EQ(naming.size(), 1u);
  EXPECT_NE(naming[0].find(aside.string()), std::string::npos) << naming[0];

  // A working store now sits at the original path.
  EXPECT_FALSE(store->HasKey("PlayerLevel"));
  store->SetInt("PlayerLevel", 2);
  store->Flush();
  // The old store is closed first so that the reopening is not refused. It then finds a healthy
  // file, and MovedAside is empty because it tells what this opening did, not an earlier one.
  store.reset();
  store = Open();
  EXPECT_EQ(store->GetInt("PlayerLevel"), 2);
  EXPECT_FALSE(store->MovedAside().has_value());
}

TEST_F(SqliteStoreTest, AnUnreadableDatabaseIsMovedAside) {
  // The assertions in this lambda return from the lambda alone, so the test itself goes on after a
  // failure here.
  auto makeDatabase = [](const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  };
  // Each of these is a database SQLite can open, so it is the content that decides: no version of
  // ours, a version whose table is missing or has other columns, or version 3, above the 2 the
  // store writes.
  const struct {
    const char* label;
    const char* sql;
  } cases[] = {
      {"another program's database", "CREATE TABLE notes(text); INSERT INTO notes VALUES('keep me');"},
      {"our version, other columns", "CREATE TABLE log(name, data); PRAGMA user_version = 1;"},
      {"our version, no table", "CREATE TABLE other(x); PRAGMA user_version = 1;"},
      {"a newer version", "CREATE TABLE log(seq INTEGER PRIMARY KEY, batch BLOB); PRAGMA user_version = 3;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Removes what the case before left behind, both the file moved aside and the new store at the
    // path, so that the table starts from the foreign database alone.
    for (const fs::path& other : Others()) fs::remove(other);
    fs::remove(file);
    makeDatabase(file, c.sql);
    // Read before opening, so the comparison below also shows that looking into the file did not
    // change a byte of it.
    const std::optional<std::string> before = engine::ReadWholeFile(file);

    auto store = Open();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->MovedAside().has_value());
    EXPECT_EQ(engine::ReadWholeFile(*store->MovedAside()), before);
    EXPECT_FALSE(store->HasKey("K"));
  }
}

TEST_F(SqliteStoreTest, ATakenAsideNameGetsACounter) {
  // TestClock stands still, so both files moved aside in this test get the same time stamp. The
  // second name would equal the first without something added to it.
  WriteBytes(file, "first unreadable file");
  auto first = Open();
  ASSERT_TRUE(first->MovedAside().has_value());
  const fs::path firstAside = *first->MovedAside();
  // Closed so that the working store it made at the path can be removed and replaced by a second
  // unreadable file.
  first.reset();

  fs::remove(file);
  WriteBytes(file, "second unreadable file");
  auto second = Open();
  ASSERT_TRUE(second->MovedAside().has_value());
  EXPECT_NE(*second->MovedAside(), firstAside);
  // The first file is checked again after the second move: a rename onto the same name would have
  // overwritten it.
  EXPECT_EQ(engine::ReadWholeFile(firstAside), "first unreadable file");
  EXPECT_EQ(engine::ReadWholeFile(*second->MovedAside()), "second unreadable file");
}

TEST_F(SqliteStoreTest, AMalformedBatchKeepsTheStateFromBeforeIt) {
  {
    auto store = Open();
    store->SetInt("Level", 4);
    store->CommitFrame();
    store->SetInt("Level", 5);
    store->SetString("FarmName", "Acre");
    store->CommitFrame();
  }
  // A damaged frame, then a good one written after it.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // The two commits above are rows 1 and 2, so the bad batch becomes row 3 and the copy of row 1
  // becomes row 4. Row 1 sets Level to 4. If reading skipped row 3 and went on, Level would end as
  // 4; stopping at the bad row leaves the 5 of row 2.
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO log(batch) VALUES(x'0104054c6576656c');" // names "Level", then no value
                         "INSERT INTO log(batch) SELECT batch FROM log WHERE seq = 1;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);

  // Taken after the test's own edit, so it is the damaged file that must be found whole under its
  // new name.
  const std::optional<std::string> before = engine::ReadWholeFile(file);
  {
    engine::LogCapture log;
    auto store = Open();
    ASSERT_TRUE(store->MovedAside().has_value()) << "a damaged file is kept whole";
    EXPECT_EQ(engine::ReadWholeFile(*store->MovedAside()), before);
    EXPECT_EQ(store->GetInt("Level"), 5) << "the frame after the bad batch is not replayed";
    EXPECT_EQ(store->GetString("FarmName"), "Acre");
    EXPECT_TRUE(log.Contains("damaged"));
  }
  // Opening wrote what was good into a new file: the bad batch does not come back.
  engine::LogCapture log;
  // A second opening shows that the repair is finished: the new file has no damage to report, and
  // nothing is moved again.
  auto store = Open();
  EXPECT_EQ(store->GetInt("Level"), 5);
  EXPECT_FALSE(store->MovedAside().has_value());
  EXPECT_FALSE(log.Contains("damaged"));
}

// Many frames of writes, deletes and a crash, checked against a plain map of what was committed.
// Enough bytes go through to fold the log into snapshots several times on the way.
TEST_F(SqliteStoreTest, ReopeningGivesWhatWasCommittedAcrossManyFrames) {
  // Two maps mirror the store: pending follows each Set, and committed takes its content at each
  // CommitFrame. The reopened store is compared with committed.
  std::map<std::string, engine::StoredValue> committed;
  std::map<std::string, engine::StoredValue> pending;
  size_t bytesWritten = 0;
  {
    auto store = Open();
    uint32_t seed = 12345;
    // A small generator with a fixed seed, so a failing run can be repeated. Unsigned arithmetic
    // wraps around on overflow, which it relies on.
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int frame = 0; frame < 600; ++frame) {
      // One wipe early in the run: keys from before frame 100 must not return unless they are
      // written again, even though later folds rewrite the log.
      if (frame == 100) {
        store->DeleteAll();
        pending.clear();
      }
      for (int i = 0; i < 60; ++i) {
        // 300 keys for 36,000 writes (600 frames of 60), so keys are overwritten many times and
        // change kind. That is what makes folding the log worthwhile.
        const std::string key = "Key" + std::to_string(next() % 300);
        switch (next() % 3) {
        case 0: {
          const auto value = static_cast<int32_t>(next());
          store->SetInt(key, value);
          pending[key] = value;
          break;
        }
        case 1: {
          // Dividing by 7 gives fractions a float has to round, so the exact comparison at the end
          // shows that the bits survive.
          const float value = static_cast<float>(next() % 100000) / 7.0f;
          store->SetFloat(key, value);
          pending[key] = value;
          break;
        }
        default: {
          // The compiler may draw the length and the letter in either order. That does not matter,
          // because the same finished value goes to the store and to the map.
          const std::string value(next() % 80, static_cast<char>('a' + next() % 26));
          store->SetString(key, value);
          pending[key] = value;
          bytesWritten += value.size();
          break;
        }
        }
        // A rough count of the bytes sent, used below to show that the run is long enough.
        bytesWritten += key.size() + 6;
      }
      store->CommitFrame();
      committed = pending;
    }
    // A frame's commit may wait for the next one while the checkpointer holds the log; flushing
    // makes the last frame certain, so the map below is exactly what is on disk.
    ASSERT_TRUE(store->Flush());
    // Key1 is within the range of keys compared below, so this write would be noticed if closing
    // the store saved it.
    store->SetInt("Key1", -7); // never committed
  }
  // The bound is 786,432 bytes, three times the fold threshold. A shorter run could pass the size
  // check below without a single fold.
  ASSERT_GT(bytesWritten, 3 * 256 * 1024u) << "the test should fold the log several times";

  // The log is bounded by the fold threshold (256 KiB of batches past a snapshot of about 10 KiB),
  // not by everything ever written.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* sum = nullptr;
  // total() gives 0.0 for a table with no rows where sum() gives NULL, so the column can be read
  // as a double in either case.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT total(length(batch)) FROM log", -1, &sum, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(sum), SQLITE_ROW);
  // 300 KiB leaves room for the 256 KiB of batches, the snapshot of about 10 KiB and the frame
  // that crosses the threshold.
  EXPECT_LT(sqlite3_column_double(sum, 0), 300 * 1024.0);
  sqlite3_finalize(sum);
  sqlite3_close(db);

  auto store = Open();
  // Walks through the key names the run could use and not just those in the map, so a key that
  // should be gone is checked too.
  for (int i = 0; i < 300; ++i) {
    const std::string key = "Key" + std::to_string(i);
    SCOPED_TRACE(key);
    auto it = committed.find(key);
    if (it == committed.end()) {
      EXPECT_FALSE(store->HasKey(key));
    } else if (const int32_t* number = std::get_if<int32_t>(&it->second)) {
      // Reading with the getter of the recorded kind checks the kind as well: a value stored as
      // another one gives the default. The other defaults cannot occur in the run, since its
      // floats are not negative and its texts repeat one letter.
      EXPECT_EQ(store->GetInt(key, 0x7eadbeef), *number);
    } else if (const float* real = std::get_if<float>(&it->second)) {
      EXPECT_EQ(store->GetFloat(key, -1.0f), *real);
    } else {
      EXPECT_EQ(store->GetString(key, "missing"), std::get<std::string>(it->second));
    }
  }
}

TEST_F(SqliteStoreTest, NoStoreWhereNoFileCanBeMade) {
  WriteBytes(folder / "plain-file", "x");
  // One path has no parent folder, the other has a plain file where the folder should be. In both
  // cases no file can be created.
  const fs::path paths[] = {folder / "missing" / "store.db", folder / "plain-file" / "store.db"};
  for (const fs::path& path : paths) {
    SCOPED_TRACE(path.string());
    std::string error;
    EXPECT_EQ(SqliteStore::Open(path, TestClock, &error), nullptr);
    // The caller gets no store, so the message has to say which path failed.
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
  }
  // Opening must not create the missing folder. That differs from a store already running, which
  // makes its folder again when it is removed.
  EXPECT_FALSE(fs::exists(folder / "missing"));
}

TEST_F(SqliteStoreTest, AFolderAtThePathIsLeftAlone) {
  // A folder is not a damaged save: it is neither renamed nor replaced, and the opening fails with
  // an error.
  fs::create_directory(file);
  WriteBytes(file / "inside", "keep");
  std::string error;
  EXPECT_EQ(SqliteStore::Open(file, TestClock, &error), nullptr);
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  EXPECT_EQ(engine::ReadWholeFile(file / "inside"), "keep");
  EXPECT_TRUE(Others().empty());
}

// The states a run of frames commits: State(f) is what the store holds after frame f (0: none yet).
// Texts long enough that the log spans several pages, and keys rewritten, added and deleted.
struct FrameScript {
  static constexpr int Frames = 60;
  // Has to name each key that Play writes, or Read would miss it and two different states could
  // look the same. The seven Field names match the "frame % 7" in Play.
  static std::vector<std::string> Keys() {
    std::vector<std::string> keys = {"Frame", "Coin", "Name"};
    for (int i = 0; i < 7; ++i) keys.push_back("Field" + std::to_string(i));
    return keys;
  }
  static void Play(SqliteStore& store, int frame) {
    store.SetInt("Frame", frame);
    store.SetFloat("Coin", static_cast<float>(frame) * 1.5f);
    // The frame number at the end makes the text differ from frame to frame. Frame 27 writes
    // Field6 (27 % 7), with 150 times 'b' (27 % 26 is 1) and then "27".
    store.SetString("Field" + std::to_string(frame % 7), std::string(150, static_cast<char>('a' + frame % 26)) +
                                                            std::to_string(frame));
    // Written once, so this key is absent from the states before frame 20 and has to be carried
    // along in those after it.
    if (frame == 20) store.SetString("Name", "Acre");
  }
  using State = std::map<std::string, engine::StoredValue>;
  // Find hands back the value with its kind, so two states are equal only if the kinds agree too.
  // A key the store lacks is left out, so an empty store gives an empty map.
  static State Read(const SqliteStore& store) {
    State state;
    for (const std::string& key : Keys())
      if (const engine::StoredValue* value = store.Find(key)) state[key] = *value;
    return state;
  }
};

// Every state a FrameScript run commits, from the empty one on.
std::vector<FrameScript::State> CommittedStates(const fs::path& file, int frames) {
  // The result has frames + 1 entries, and the entry at index f is the state after frame f. The
  // states are read from the running store, and the file is closed when the function returns, so a
  // caller can read its bytes.
  std::vector<FrameScript::State> states;
  std::string error;
  auto store = SqliteStore::Open(file, TestClock, &error);
  EXPECT_NE(store, nullptr) << error;
  states.push_back(FrameScript::Read(*store));
  for (int frame = 1; frame <= frames; ++frame) {
    FrameScript::Play(*store, frame);
    store->CommitFrame();
    states.push_back(FrameScript::Read(*store));
  }
  return states;
}

struct Damage {
  std::string label;
  std::string file;                // the store file's bytes as found
  std::optional<std::string> wal;  // its -wal, if any
};

// For each damage: the store opens, the bytes found are kept in the folder (moved aside, or read in
// full), and what it holds is a state that was really committed.
TEST_F(SqliteStoreTest, EveryDamageKeepsTheBytesAndGivesACommittedState) {
  // This name and the two used below do not begin with "store.db", so the clearing between damages
  // leaves them alone.
  const fs::path source = folder / "source.db";
  const std::vector<FrameScript::State> states = CommittedStates(source, FrameScript::Frames);
  const std::string save = *engine::ReadWholeFile(source);
  ASSERT_GT(save.size(), 4u * 4096) << "the save should span several pages";

  // The rows as written, to find each in the file.
  std::vector<std::string> rows;
  {
    sqlite3* db = nullptr;
    // Opened for reading, so that looking up the rows does not change the save whose bytes were
    // just taken.
    ASSERT_EQ(sqlite3_open_v2(source.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT batch FROM log ORDER BY seq", -1, &select, nullptr), SQLITE_OK);
    // The batches are binary and may contain zero bytes, so each is copied with its length and not
    // as a C string.
    while (sqlite3_step(select) == SQLITE_ROW)
      rows.emplace_back(static_cast<const char*>(sqlite3_column_blob(select, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    sqlite3_finalize(select);
    sqlite3_close(db);
  }
  // One row per frame shows that the log was not folded on the way, so the entry at index i is the
  // batch of frame i + 1.
  ASSERT_EQ(rows.size(), static_cast<size_t>(FrameScript::Frames));

  // A write-ahead log left by a killed game: the source's last frames not yet copied into it.
  const fs::path walSource = folder / "wal-source.db";
  std::string walBase;
  std::string walBytes;
  {
    fs::copy_file(source, walSource);
    // The child opens a copy that ends at frame 60, commits frames 61 to 70 and leaves by _exit.
    // The store is not closed, so the frames stay in the -wal.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      auto store = SqliteStore::Open(walSource, TestClock, nullptr);
      if (store == nullptr) _exit(2);
      for (int frame = FrameScript::Frames + 1; frame <= FrameScript::Frames + 10; ++frame) {
        FrameScript::Play(*store, frame);
        store->CommitFrame();
      }
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The main file is read again after the kill, because the log fits this file and not
    // necessarily the source it was copied from.
    walBase = *engine::ReadWholeFile(walSource);
    walBytes = *engine::ReadWholeFile(walSource.string() + "-wal");
    ASSERT_GT(walBytes.size(), 4096u);
  }
  // The killed run's frames carry on the source's, so the folded file plus those are all committed.
  std::vector<FrameScript::State> allStates = states;
  {
    const fs::path replay = folder / "replay.db";
    // Plays frames 1 to 70 in a file of its own to learn the states of 61 to 70. Frames up to 60
    // appear twice in allStates, which does no harm, since the list is just searched.
    auto more = CommittedStates(replay, FrameScript::Frames + 10);
    allStates.insert(allStates.end(), more.begin(), more.end());
  }

  std::vector<Damage> damages;
  // Steps of 512 begin with an empty file and reach the 4096-byte marks as well as points between
  // them. The full length is left out, as that would be no damage.
  for (size_t length = 0; length < save.size(); length += 512)
    damages.push_back({"truncated to " + std::to_string(length), save.substr(0, length), std::nullopt});
  for (size_t i = 0; i < rows.size(); ++i) {
    // The first 24 bytes of a batch are enough to find its place in the file. The assertion
    // catches a row that is not there as written.
    const std::string probe = rows[i].substr(0, std::min<size_t>(rows[i].size(), 24));
    const size_t at = save.find(probe);
    ASSERT_NE(at, std::string::npos) << "row " << i + 1;
    std::string flipped = save;
    // The index stays inside the probe, so the byte changed surely belongs to the row. For a row
    // of 160 bytes it is the smaller of 23 and 80, which is 23. XOR with a value other than zero
    // changes the byte whatever it was.
    flipped[at + std::min<size_t>(probe.size() - 1, rows[i].size() / 2)] ^= 0x5a;
    damages.push_back({"a flipped byte in row " + std::to_string(i + 1), flipped, std::nullopt});
  }
  damages.push_back({"a 1-byte file", "S", std::nullopt});
  damages.push_back({"a zero-filled file", std::string(4096, '\0'), std::nullopt});
  damages.push_back({"a short zero-filled file", std::string(100, '\0'), std::nullopt});
  std::string garbage;
  while (garbage.size() < 9000) garbage += "not a write-ahead log at all; ";
  // The main file is whole here, so the store can read its last state while still having to keep a
  // log that makes no sense.
  damages.push_back({"a garbage -wal", save, garbage});
  // A write-ahead log starts with a header of 32 bytes, so 20 bytes cannot be read as one. The
  // loop below starts at 32, a whole header with no frame after it.
  damages.push_back({"a -wal cut inside its header", walBase, walBytes.substr(0, 20)});
  for (size_t length = 32; length < walBytes.size(); length += 1500)
    damages.push_back({"a -wal truncated to " + std::to_string(length), walBase, walBytes.substr(0, length)});

  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.label);
    // Clears the store, its companions and the files moved aside by the damage before, so that
    // what is found later comes from this one.
    for (const auto& entry : fs::directory_iterator(folder.Path()))
      if (entry.path().filename().string().rfind("store.db", 0) == 0) fs::remove(entry.path());
    WriteBytes(file, damage.file);
    if (damage.wal) WriteBytes(fs::path(file.string() + "-wal"), *damage.wal);

    engine::LogCapture log;
    std::string error;
    auto store = SqliteStore::Open(file, TestClock, &error);
    ASSERT_NE(store, nullptr) << error;
    const FrameScript::State read = FrameScript::Read(*store);
    // The state is compared as a whole: values from two different frames would match no entry,
    // even if each was committed at some time.
    EXPECT_NE(std::find(allStates.begin(), allStates.end(), read), allStates.end()) << "a state never committed";

    // The bytes found are in the folder still: moved aside whole, or read to the end.
    std::vector<std::string> kept;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
      const std::string name = entry.path().filename().string();
      if (name.find(".unreadable-") == std::string::npos) continue;
      kept.push_back(*engine::ReadWholeFile(entry.path()));
      // Reading a database can create a -shm file. If no log was there to begin with, such an
      // index is a by-product and must not be kept as if it had been found.
      EXPECT_FALSE(!damage.wal && name.ends_with("-shm")) << "an index made by reading: " << name;
      EXPECT_FALSE(name.ends_with("-wal") && kept.back().empty()) << "an empty log kept aside: " << name;
    }
    // Compared by content and not by name, since the names contain a stamp and perhaps a counter.
    const bool fileKept = std::find(kept.begin(), kept.end(), damage.file) != kept.end();
    const bool walKept = damage.wal && std::find(kept.begin(), kept.end(), *damage.wal) != kept.end();
    // Three outcomes are told apart. With no log, the file is empty, kept aside or read to its
    // last state. A log too short for its header, or made of garbage, is kept aside. A log cut
    // later is read as far as it goes, and nothing is moved.
    if (!damage.wal) {
      // An empty file holds nothing to keep.
      EXPECT_TRUE(damage.file.empty() || fileKept || read == states.back()) << "neither kept aside nor read in full";
      if (fileKept) {
        EXPECT_EQ(log.Lines().size(), 1u) << "one line says what was kept where";
      }
    } else if (damage.wal->size() < 32 || damage.wal->rfind("not a write", 0) == 0) {
      EXPECT_TRUE(walKept) << "a log SQLite would ignore is kept aside";
    } else {
      // A cut log is a log whose last frames were being written: the frames before them are read.
      EXPECT_FALSE(store->MovedAside().has_value());
    }
    // A file that begins as a database but yields no keys must have been kept, or a player's
    // progress would vanish without a trace.
    if (damage.file.size() > 1 && damage.file.rfind("SQLite format 3", 0) == 0 && read.empty()) {
      EXPECT_TRUE(fileKept) << "a silent start-over";
    }

    // And it is a working store.
    store->SetInt("Frame", 999);
    // Flush reports whether the write held, so this shows that the path is usable again after the
    // damage.
    EXPECT_TRUE(store->Flush());
  }
}

// A child commits a frame at a time and is killed at random moments; each reopen finds the last
// frame it reported committed, or the one it committed and had no time to report, and a whole file.
TEST_F(SqliteStoreTest, KilledAtRandomMomentsEveryReopenFindsTheLastCommittedFrame) {
  // The seed repeats the delays. The moment a kill hits still depends on how the system schedules
  // the child.
  std::mt19937 random(20261223);
  int lastFrame = 0;
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // The pipe carries the numbers of the committed frames. What the child wrote to it can still
    // be read after the child is dead.
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      close(pipeFds[0]);
      auto store = SqliteStore::Open(file, TestClock, nullptr);
      if (store == nullptr) _exit(2);
      // Continues from the frame on disk, so the rounds build one long history. The loop has no
      // end of its own: the child stops by being killed, or by _exit(3) if a report cannot be
      // written.
      for (int frame = store->GetInt("Frame") + 1;; ++frame) {
        store->SetInt("Frame", frame);
        // Tied to Frame, so that a file holding parts of two frames shows up as a wrong product.
        store->SetInt("Check", frame * 3);
        store->SetString("Text" + std::to_string(frame % 5), std::string(static_cast<size_t>(frame % 300), 'x'));
        store->SetString("Last", "frame " + std::to_string(frame));
        store->CommitFrame();
        // A commit can be left to the next frame, so the number is sent only once nothing is
        // pending. Reporting earlier would claim a frame that is not on disk.
        if (store->PendingWrites() == 0 && write(pipeFds[1], &frame, sizeof frame) != sizeof frame) _exit(3);
      }
    }
    // The parent has to drop its own writing end. While it is open, the read loop below would wait
    // for more data and not see the end of the pipe.
    close(pipeFds[1]);
    // Between 1,000 and 10,999 microseconds, so a kill may come while the child is still opening
    // the store or in the middle of a commit.
    std::this_thread::sleep_for(std::chrono::microseconds(1000 + random() % 10000));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Exit codes 2 and 3 mean the child gave up by itself; then the round would test no kill.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own: " << status;
    // Starts from the frame of the round before, because a child killed early reports nothing.
    int reported = lastFrame;
    for (int frame = 0; read(pipeFds[0], &frame, sizeof frame) == sizeof frame;) reported = frame;
    close(pipeFds[0]);

    std::string error;
    auto store = SqliteStore::Open(file, TestClock, &error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_FALSE(store->MovedAside().has_value());
    const int found = store->GetInt("Frame");
    // One more than reported is right as well: the child may die after its commit and before the
    // write to the pipe. With 41 reported, 41 and 42 are accepted.
    EXPECT_TRUE(found == reported || found == reported + 1) << "found " << found << ", reported " << reported;
    EXPECT_EQ(store->GetInt("Check"), found * 3) << "a mix of two frames";
    // Before the first commit Frame reads as 0 and Last does not exist, so the default "none" is
    // expected.
    EXPECT_EQ(store->GetString("Last", "none"), found == 0 ? "none" : "frame " + std::to_string(found));
    lastFrame = found;
  }
  EXPECT_GT(lastFrame, 50) << "the children should have committed frames";
}

// The disk fills up under a running store and room comes back.
TEST_F(SqliteStoreTest, AFullDiskIsReportedAndNothingIsLost) {
  // Made before the store that uses it by name and destroyed after it, since locals go in reverse
  // order.
  testing_support::FaultyVfs vfs;
  SqliteStore::Options options;
  options.Vfs = testing_support::FaultyVfs::Name;
  std::string error;
  auto store = SqliteStore::Open(file, TestClock, options, &error);
  ASSERT_NE(store, nullptr) << error;
  store->SetInt("Before", 1);
  store->CommitFrame();
  ASSERT_TRUE(store->Health().Ok);

  vfs.SetFull(true);
  // Begins after the good commit, so the lines counted below belong to the full disk alone.
  engine::LogCapture log;
  // Each frame adds a key while the commits fail, so the writes waiting in memory grow to 31 keys:
  // During and Key0 to Key29.
  for (int frame = 0; frame < 30; ++frame) {
    store->SetInt("During", frame);
    store->SetString("Key" + std::to_string(frame), "value");
    store->CommitFrame();
  }
  EXPECT_GT(vfs.RefusedWrites(), 0);
  EXPECT_FALSE(store->Health().Ok);
  EXPECT_NE(store->Health().Error.find(file.string()), std::string::npos) << store->Health().Error;
  EXPECT_NE(store->Health().Error.find("full"), std::string::npos) << store->Health().Error;
  EXPECT_GT(store->PendingWrites(), 0u);
  // Flush must say that it failed. A caller that took it for done could count on data that is
  // still only in memory.
  EXPECT_FALSE(store->Flush());
  EXPECT_FALSE(fs::exists(previous)) << "a previous generation only after a commit that held";
  EXPECT_FALSE(store->MovedAside().has_value()) << "the machine's refusal is no damage of the file";
  EXPECT_EQ(log.Lines().size(), 1u) << "logged once, not at every frame";
  EXPECT_EQ(store->GetInt("During"), 29) << "reads see the writes kept in memory";

  vfs.SetFull(false);
  // One commit is enough to write what 30 failed frames left behind. No key has to be set again.
  store->CommitFrame();
  EXPECT_TRUE(store->Health().Ok) << store->Health().Error;
  EXPECT_TRUE(store->Health().Error.empty());
  EXPECT_EQ(store->PendingWrites(), 0u);
  EXPECT_TRUE(log.Contains("succeed again"));
  store.reset();

  // Opened through the default file system this time, so the file has to be whole without the
  // faulty one's help.
  store = Open();
  EXPECT_EQ(store->GetInt("Before"), 1);
  EXPECT_EQ(store->GetInt("During"), 29);
  EXPECT_EQ(store->GetString("Key0"), "value");
  EXPECT_EQ(store->GetString("Key29"), "value");
}

TEST_F(SqliteStoreTest, AFullDiskLosesNothingCommittedBeforeIt) {
  testing_support::FaultyVfs vfs;
  SqliteStore::Options options;
  options.Vfs = testing_support::FaultyVfs::Name;
  {
    auto store = SqliteStore::Open(file, TestClock, options, nullptr);
    ASSERT_NE(store, nullptr);
    for (int frame = 1; frame <= 50; ++frame) {
      store->SetInt("Frame", frame);
      store->CommitFrame();
    }
    // The disk fills between two frames: 50 is committed and 51 is refused.
    vfs.SetFull(true);
    store->SetInt("Frame", 51);
    store->CommitFrame();
    EXPECT_FALSE(store->Health().Ok);
    // Closed (as in a crash) while the disk is still full.
  }
  // Room comes back after the store is closed, so the old store had no chance to write frame 51
  // late.
  vfs.SetFull(false);
  auto store = Open();
  // Exactly 50: the refused frame is lost with the process, and its failed write must not harm the
  // frames before it.
  EXPECT_EQ(store->GetInt("Frame"), 50);
  EXPECT_FALSE(store->MovedAside().has_value());
}

// Removed while the game idles too: the next commit looks for the file even with nothing to write.
TEST_F(SqliteStoreTest, AFolderRemovedUnderTheStoreIsMadeAgainAtTheNextCommit) {
  const struct {
    const char* label;
    std::function<void(SqliteStore&)> frame;
  } cases[] = {
      {"idle", [](SqliteStore&) {}},
      {"with a write", [](SqliteStore& s) { s.SetString("Name", "Acre"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Two levels deep, because the whole path is removed and has to be made again, not just the
    // last folder.
    const fs::path inner = folder / "data" / "deeper";
    fs::create_directories(inner);
    const fs::path path = inner / "store.db";
    std::string error;
    auto store = SqliteStore::Open(path, TestClock, &error);
    ASSERT_NE(store, nullptr) << error;
    store->SetInt("Level", 3);
    store->CommitFrame();
    // An idle commit with the file in place. The counter must stay at 0, or an ordinary quiet
    // frame would count as a loss.
    store->CommitFrame();
    EXPECT_EQ(store->TimesMadeAgain(), 0u);
    // The store still has its file open. On a POSIX system writes to a removed file go on
    // succeeding through the open handle, so the absence of an error proves nothing and the store
    // has to look at the path.
    fs::remove_all(folder / "data");

    engine::LogCapture log;
    c.frame(*store);
    store->CommitFrame();
    EXPECT_TRUE(store->Health().Ok) << store->Health().Error;
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_EQ(store->TimesMadeAgain(), 1u) << "so the engine puts the other files back";
    EXPECT_TRUE(log.Contains("made it again"));
    store->CommitFrame();
    // Once the file is back, a further commit leaves it alone and the counter stays at 1.
    EXPECT_EQ(store->TimesMadeAgain(), 1u);
    store->SetInt("After", 1);
    store->CommitFrame();
    store.reset();

    store = SqliteStore::Open(path, TestClock, &error);
    ASSERT_NE(store, nullptr) << error;
    // Level was committed before the folder went, and no frame set it again. It can be in the new
    // file only because the store wrote its whole state from memory.
    EXPECT_EQ(store->GetInt("Level"), 3);
    EXPECT_EQ(store->GetInt("After"), 1);
    store.reset();
    fs::remove_all(folder / "data");
  }
}

// Problems of access, not of content: the save is left as it is and the error names the cause.
TEST_F(SqliteStoreTest, AnAccessProblemLeavesAHealthySaveUntouched) {
  {
    auto store = Open();
    store->SetInt("Level", 7);
    store->Flush();
  }
  const std::string before = *engine::ReadWholeFile(file);
  const fs::path wal = file.string() + "-wal";
  const fs::path shm = file.string() + "-shm";
  // make sets up the obstacle and undo takes it away, while cause is a phrase the error must
  // contain. Cases that rest on file modes need an ordinary user, since root is not held back by
  // them.
  const struct {
    const char* label;
    std::function<void()> make;
    std::function<void()> undo;
    const char* cause;
    bool needsNonRoot;
  } cases[] = {
      {"a -wal that is a folder", [&] { fs::create_directory(wal); }, [&] { fs::remove(wal); }, "not a regular file",
       false},
      {"a -shm that is a folder", [&] { fs::create_directory(shm); }, [&] { fs::remove(shm); }, "not a regular file",
       false},
      {"a read-only file", [&] { chmod(file.c_str(), 0444); }, [&] { chmod(file.c_str(), 0644); },
       "Permission denied", true},
      {"a read-only folder", [&] { chmod(folder.Path().c_str(), 0555); },
       [&] { chmod(folder.Path().c_str(), 0755); }, "not writable", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.needsNonRoot && geteuid() == 0) {
      std::cout << "not shown as root (it ignores file modes): " << c.label << "\n";
      continue;
    }
    c.make();
    std::string error;
    auto store = SqliteStore::Open(file, TestClock, &error);
    // Undone right after the opening and before the checks, so that the save can be read again and
    // the next case starts from normal modes.
    c.undo();
    EXPECT_EQ(store, nullptr);
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.cause), std::string::npos) << error;
    // The message must not speak of moving the file, because nothing was moved: a save that cannot
    // be reached is not a damaged one.
    EXPECT_EQ(error.find("aside"), std::string::npos) << error;
    EXPECT_EQ(engine::ReadWholeFile(file), before);
    EXPECT_TRUE(Others().empty());
  }
  EXPECT_EQ(Open()->GetInt("Level"), 7);
}

TEST_F(SqliteStoreTest, ASecondStoreOnTheSameFileIsRefused) {
  auto first = Open();
  std::string error;
  // Two stores would each hold their own state in memory and write over each other. The refusal
  // has to leave the first one working, which the commit below checks.
  EXPECT_EQ(SqliteStore::Open(file, TestClock, &error), nullptr);
  EXPECT_NE(error.find("another copy"), std::string::npos) << error;
  first->SetInt("Level", 1);
  first->CommitFrame();
  EXPECT_TRUE(first->Health().Ok);
}

TEST_F(SqliteStoreTest, TheAsideNameIsStampedByTheClockItOpensWith) {
  // Single digits throughout, so the name also shows the padding: 2031-05-06 07:08:09 becomes
  // 20310506-070809.
  const engine::VirtualClock clock(*engine::DateTime::FromParts(2031, 5, 6, 7, 8, 9));
  WriteBytes(file, "not a save");
  std::string error;
  auto store = SqliteStore::Open(file, clock, &error);
  ASSERT_NE(store, nullptr) << error;
  ASSERT_TRUE(store->MovedAside().has_value());
  EXPECT_EQ(store->MovedAside()->filename(), "store.db.unreadable-20310506-070809");
}

// A save written before rows carried a checksum is read and rewritten in the current form.
TEST_F(SqliteStoreTest, ASaveOfTheFirstSchemaIsReadAndUpgraded) {
  {
    // Built by hand, because the store itself writes version 2. The second row names its key by
    // number, so the numbering has to carry over from one row to the next while reading.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Level = 5 (named), FarmName = "Acre" (named), then Level = 6 by number.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE log(seq INTEGER PRIMARY KEY, batch BLOB NOT NULL); PRAGMA user_version = 1;"
                           "INSERT INTO log(batch) VALUES(x'0104054c6576656c050000000608466172"
                           "6d4e616d650441637265');"
                           "INSERT INTO log(batch) VALUES(x'01000106000000');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  {
    auto store = Open();
    // An older version is not damage: the file is upgraded where it is, unlike one with a newer
    // version.
    EXPECT_FALSE(store->MovedAside().has_value());
    EXPECT_EQ(store->GetInt("Level"), 6);
    EXPECT_EQ(store->GetString("FarmName"), "Acre");
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* version = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &version, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(version), SQLITE_ROW);
  // Asked of the file after the store has closed, so the upgrade is on disk and not just in
  // memory.
  EXPECT_EQ(sqlite3_column_int(version, 0), 2);
  sqlite3_finalize(version);
  sqlite3_close(db);
  auto store = Open();
  EXPECT_EQ(store->GetInt("Level"), 6);
}

// One byte of the header changed (the file format's write version, at offset 18): SQLite then opens
// the file read-only, so no commit could ever hold. The file goes aside as found, with its log and
// index when the game was killed, and everything it holds goes on in a new file.
TEST_F(SqliteStoreTest, AHeaderThatAllowsOnlyReadingIsKeptAsideAndItsKeysGoOn) {
  // The two runs differ in how the child ends: by closing the store, or by leaving it open so that
  // its log stays.
  for (const bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "killed, its log beside it" : "closed cleanly");
    for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove_all(entry.path());
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      auto store = SqliteStore::Open(file, TestClock, nullptr);
      if (store == nullptr) _exit(2);
      store->SetFloat("Coin", 1174.0f);
      store->Flush();
      // Coin is flushed and MillUnlocked only committed, so both ways a value can reach the disk
      // have to survive the move.
      store->SetInt("MillUnlocked", 1);
      store->CommitFrame();
      if (killed) _exit(0);
      store.reset();
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::optional<std::string> wal = engine::ReadWholeFile(file.string() + "-wal");
    // Confirms the setup: a log is there exactly when the child was killed.
    ASSERT_EQ(wal.has_value(), killed);
    {
      // Plain system calls change the single byte, as a connection through SQLite would touch the
      // log as well. The read version in the next byte stays as it was, so the content can still
      // be read.
      const int fd = ::open(file.c_str(), O_RDWR);
      ASSERT_GE(fd, 0);
      const char newer = 3;
      ASSERT_EQ(::pwrite(fd, &newer, 1, 18), 1);
      ::close(fd);
    }
    // Taken after the byte was changed, since this is the file as the store finds it.
    const std::optional<std::string> found = engine::ReadWholeFile(file);

    engine::LogCapture log;
    {
      auto store = Open();
      ASSERT_NE(store, nullptr);
      ASSERT_TRUE(store->MovedAside().has_value());
      const std::string aside = store->MovedAside()->string();
      EXPECT_EQ(engine::ReadWholeFile(aside), found);
      if (killed) {
        EXPECT_EQ(engine::ReadWholeFile(aside + "-wal"), wal) << "its log goes with it, as found";
        EXPECT_TRUE(fs::exists(aside + "-shm"));
      }
      EXPECT_TRUE(log.Contains(aside));
      EXPECT_EQ(store->GetFloat("Coin"), 1174.0f);
      EXPECT_EQ(store->GetInt("MillUnlocked"), 1);
      store->SetInt("Later", 1);
      // The point of the move: in the file as found no commit would hold, and in the new one it
      // does.
      EXPECT_TRUE(store->CommitFrame());
      EXPECT_TRUE(store->Flush());
      EXPECT_TRUE(store->Health().Ok) << store->Health().Error;
    }
    auto store = Open();
    // The new file has an ordinary header, so the next opening is a normal one with the old and
    // the new keys together.
    EXPECT_FALSE(store->MovedAside().has_value());
    EXPECT_EQ(store->GetFloat("Coin"), 1174.0f);
    EXPECT_EQ(store->GetInt("MillUnlocked"), 1);
    EXPECT_EQ(store->GetInt("Later"), 1);
  }
}

// Another program breaks the file's schema while the game runs, so the next commit is refused for
// the file's own content: it goes aside with its log, and every key goes on in a new file.
TEST_F(SqliteStoreTest, ACommitTheFileRefusesKeepsItAsideAndWritesEveryKeyAnew) {
  auto store = Open();
  store->SetFloat("Coin", 10.0f);
  store->CommitFrame();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // writable_schema lets the test edit the table list directly, and page 9999 lies far beyond the
  // end of this small file. The change of schema_version makes the running store's connection read
  // the schema again; with the one it had cached, it would not notice.
  ASSERT_EQ(sqlite3_exec(other,
                         "PRAGMA writable_schema = ON; UPDATE sqlite_master SET rootpage = 9999 WHERE name = 'log';"
                         "PRAGMA schema_version = 100;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(other);
  sqlite3_close(other);

  engine::LogCapture log;
  store->SetInt("Level", 2);
  // The refusal, the move and the rewriting all happen within this one call, so the game sees a
  // commit that succeeded.
  EXPECT_TRUE(store->CommitFrame());
  EXPECT_TRUE(store->Health().Ok) << store->Health().Error;
  ASSERT_TRUE(store->MovedAside().has_value());
  EXPECT_TRUE(fs::is_regular_file(*store->MovedAside()));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find(store->MovedAside()->string()), std::string::npos) << log.Lines()[0];
  store->SetInt("After", 1);
  store->CommitFrame();
  store.reset();

  store = Open();
  EXPECT_FALSE(store->MovedAside().has_value());
  // Coin was not set again after its commit, so it shows that every key was written from memory
  // and not just the pending Level.
  EXPECT_EQ(store->GetFloat("Coin"), 10.0f);
  EXPECT_EQ(store->GetInt("Level"), 2);
  EXPECT_EQ(store->GetInt("After"), 1);
}

// The save: Coin 10 flushed (the previous generation), then 20 and 30 committed a frame each. Damaged,
// it starts from the newer of what it still reads and the previous generation, says which in one
// warning naming the file, and writes that state to a new file.
TEST_F(SqliteStoreTest, ADamagedFileStartsFromTheNewerOfItsRowsAndThePreviousGeneration) {
  // Changes one byte in the middle and leaves the length as it is, so it is the content that gives
  // the damage away.
  auto flipInPrevious = [&] {
    std::string bytes = *engine::ReadWholeFile(previous);
    bytes[bytes.size() / 2] ^= 0x20;
    WriteBytes(previous, bytes);
  };
  // Rows 1, 2 and 3 hold Coin 10, 20 and 30, and the previous generation holds 10. With row 1
  // damaged no row before it can be used, so the 10 comes from the previous generation. With row 3
  // damaged, rows 1 and 2 still give 20, which is newer. An empty coin means the key must be
  // absent.
  const struct {
    const char* label;
    std::function<void()> damage;
    std::optional<float> coin;
    const char* says;
    bool previousKeptAside;
  } cases[] = {
      {"the first row damaged", [&] { DamageRow(file, 1); }, 10.0f, "previous generation", false},
      {"a row after the flush damaged", [&] { DamageRow(file, 3); }, 20.0f, "newer than the previous", false},
      {"the file emptied", [&] { fs::resize_file(file, 0); }, 10.0f, "previous generation", false},
      {"the file gone", [&] { fs::remove(file); }, 10.0f, "previous generation", false},
      {"the first row damaged, no previous generation",
       [&] {
         DamageRow(file, 1);
         fs::remove(previous);
       },
       std::nullopt, "empty store", false},
      {"the first row damaged, the previous generation too",
       [&] {
         DamageRow(file, 1);
         flipInPrevious();
       },
       std::nullopt, "empty store", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove_all(entry.path());
    {
      auto store = Open();
      store->SetFloat("Coin", 10.0f);
      // Makes the previous generation at Coin 10. The two commits that follow are not flushed, so
      // it stays behind the file.
      ASSERT_TRUE(store->Flush());
      store->SetFloat("Coin", 20.0f);
      store->CommitFrame();
      store->SetFloat("Coin", 30.0f);
      store->CommitFrame();
    }
    c.damage();

    engine::LogCapture log;
    {
      auto store = Open();
      ASSERT_NE(store, nullptr);
      if (c.coin) {
        EXPECT_EQ(store->GetFloat("Coin"), *c.coin);
      } else {
        EXPECT_FALSE(store->HasKey("Coin"));
      }
      // The space after the path keeps out lines about "store.db.previous" or a moved file, whose
      // names begin with the same text. Just the one warning about the store's own file is
      // counted.
      std::vector<std::string> naming;
      for (const std::string& line : log.Lines())
        if (line.find("Stored-state file " + file.string() + " ") != std::string::npos) naming.push_back(line);
      ASSERT_EQ(naming.size(), 1u);
      EXPECT_NE(naming[0].find(c.says), std::string::npos) << naming[0];
    }
    // A damaged previous generation is kept as well, under a name of its own. One that is healthy
    // or missing must leave no such file.
    bool previousAside = false;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
      previousAside = previousAside || entry.path().filename().string().rfind("store.db.previous.unreadable-", 0) == 0;
    EXPECT_EQ(previousAside, c.previousKeptAside);

    // Opened again without new damage: the state chosen the first time has to be there, with no
    // second choice to make.
    auto store = Open();
    EXPECT_FALSE(store->MovedAside().has_value()) << "the state chosen is in the new file";
    EXPECT_EQ(store->HasKey("Coin") ? std::optional(store->GetFloat("Coin")) : std::nullopt, c.coin);
  }
}

// A wipe removes the previous generation in its own commit: damage after it never brings back the
// progress from before it, whether or not the game flushed since.
TEST_F(SqliteStoreTest, AWipeIsNeverUndoneByThePreviousGeneration) {
  for (const bool flushedAfter : {false, true}) {
    SCOPED_TRACE(flushedAfter ? "flushed after the wipe" : "not flushed since");
    for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove_all(entry.path());
    {
      auto store = Open();
      store->SetFloat("Coin", 1174.0f);
      ASSERT_TRUE(store->Flush());
      // Makes sure there is an older generation holding Coin 1174, or the wipe would have nothing
      // to remove.
      ASSERT_TRUE(fs::exists(previous));
      store->DeleteAll();
      store->SetInt("FirstTime", 1);
      store->CommitFrame();
      EXPECT_EQ(fs::exists(previous), false) << "gone with the commit that wiped";
      if (flushedAfter) {
        ASSERT_TRUE(store->Flush());
      }
    }
    // Damaging the first row forces the store to look for a previous generation, the way the old
    // progress could come back.
    DamageRow(file, 1);
    auto store = Open();
    EXPECT_FALSE(store->HasKey("Coin"));
    // With a flush after the wipe there is a new previous generation, and it gives FirstTime 1.
    // Without one there is nothing to fall back on, so the key is missing and GetInt gives 0. Coin
    // is gone either way.
    EXPECT_EQ(store->GetInt("FirstTime"), flushedAfter ? 1 : 0);
  }
}

TEST_F(SqliteStoreTest, AnEmptyFileIsAFreshStartSaidInOneLine) {
  // Zero bytes hold nothing worth keeping, so unlike a file of garbage this one is not moved
  // aside. There is no previous generation here either, so the store starts empty.
  WriteBytes(file, "");
  engine::LogCapture log;
  auto store = Open();
  EXPECT_FALSE(store->MovedAside().has_value());
  const std::vector<std::string> lines = log.Lines();
  // Still worth one line in the log: a file that is there but empty differs from a first start,
  // and the line names it.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("new game"), std::string::npos) << lines[0];
  EXPECT_TRUE(Others().empty());
}

} // namespace
