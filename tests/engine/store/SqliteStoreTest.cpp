#include "engine/store/SqliteStore.h"

#include "engine/files/AtomicFile.h"
#include "support/TempFolder.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <map>

namespace {

namespace fs = std::filesystem;
using engine::SqliteStore;

class SqliteStoreTest : public ::testing::Test {
protected:
  std::unique_ptr<SqliteStore> Open() {
    std::string error;
    auto store = SqliteStore::Open(file, &error);
    EXPECT_NE(store, nullptr) << error;
    EXPECT_TRUE(error.empty()) << error;
    return store;
  }

  static void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }

  // Files in the folder other than the store's own.
  std::vector<fs::path> Others() const {
    std::vector<fs::path> result;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
      if (entry.path() != file && entry.path().filename().string().rfind("store.db-", 0) != 0)
        result.push_back(entry.path());
    return result;
  }

  testing_support::TempFolder folder;
  fs::path file = folder / "store.db";
};

TEST_F(SqliteStoreTest, ValuesSurviveReopenAfterFlush) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  {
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
  EXPECT_TRUE(std::signbit(store->GetFloat("NegativeZero", 1.0f)));
  EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat("NaN")), std::bit_cast<uint32_t>(nan));
  EXPECT_EQ(store->GetFloat("Tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(store->GetString("FarmName", "Farm"), "Acre");
  EXPECT_TRUE(store->HasKey("Empty"));
  EXPECT_EQ(store->GetString("Empty", "Farm"), "");
  // Kinds survive too: an int is not read back as a float.
  EXPECT_EQ(store->GetFloat("PlayerLevel", -1.0f), -1.0f);
  EXPECT_EQ(store->GetInt("Coin", -1), -1);
  EXPECT_FALSE(store->MovedAside().has_value());
}

TEST_F(SqliteStoreTest, ACrashKeepsTheCommittedFrameAndLosesTheNext) {
  {
    auto store = Open();
    store->SetFloat("Coin", 10.0f);
    store->SetInt("PlayerLevel", 1);
    store->CommitFrame();

    store->SetFloat("Coin", 99.0f);
    store->SetString("FarmName", "Lost");
    store->DeleteAll();
    store->SetInt("PlayerLevel", 7);
    EXPECT_EQ(store->GetFloat("Coin"), 0.0f) << "writes are visible at once";
    // Destroyed without Flush: the process was killed.
  }
  auto store = Open();
  EXPECT_EQ(store->GetFloat("Coin"), 10.0f);
  EXPECT_EQ(store->GetInt("PlayerLevel"), 1);
  EXPECT_FALSE(store->HasKey("FarmName"));
}

// A real kill: the process ends with the connection open, leaving the write-ahead log behind.
TEST_F(SqliteStoreTest, AKilledProcessKeepsItsCommittedFrames) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    std::string error;
    auto store = SqliteStore::Open(file, &error);
    if (store == nullptr) _exit(2);
    store->SetFloat("Coin", 10.0f);
    store->CommitFrame();
    store->SetString("FarmName", "Acre");
    store->CommitFrame();
    store->SetFloat("Coin", 99.0f);
    _exit(0); // no destructor, no close
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  ASSERT_TRUE(fs::exists(file.string() + "-wal")) << "the commits should still sit in the log";

  {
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

TEST_F(SqliteStoreTest, DeleteAllIsCommittedWithTheWritesAfterIt) {
  {
    auto store = Open();
    store->SetInt("PlayerLevel", 5);
    store->SetFloat("Coin", 50.0f);
    store->Flush();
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
  store->CommitFrame();
  ASSERT_EQ(store->PendingWrites(), 0u);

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
    store->DeleteAll();
    store->SetInt("Level", 2);
    store->SetFloat("Coin", 0.0f);
    store->SetString("Name", "Acre");
    store->CommitFrame();
  }
}

TEST_F(SqliteStoreTest, TextsWithSqlInThemRoundTrip) {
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
  for (const auto& [key, value] : texts) EXPECT_EQ(store->GetString(key, "missing"), value) << key;
}

TEST_F(SqliteStoreTest, AFileThatIsNotADatabaseIsMovedAsideIntact) {
  std::string garbage;
  while (garbage.size() < 4096) garbage += "this is not a database, it is a farmer's diary; ";
  garbage.resize(4096);
  const std::string wal = "stray write-ahead log";
  WriteBytes(file, garbage);
  WriteBytes(fs::path(file.string() + "-wal"), wal);

  engine::LogCapture log;
  std::unique_ptr<SqliteStore> store = Open();
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->MovedAside().has_value());
  const fs::path aside = *store->MovedAside();
  EXPECT_EQ(aside.parent_path(), folder.Path());
  EXPECT_EQ(aside.filename().string().rfind("store.db.unreadable-", 0), 0u) << aside;
  EXPECT_EQ(engine::ReadWholeFile(aside), garbage);
  EXPECT_EQ(engine::ReadWholeFile(aside.string() + "-wal"), wal);

  std::vector<std::string> naming;
  for (const std::string& line : log.Lines())
    if (line.find(file.string()) != std::string::npos) naming.push_back(line);
  ASSERT_EQ(naming.size(), 1u);
  EXPECT_NE(naming[0].find(aside.string()), std::string::npos) << naming[0];

  // A working store now sits at the original path.
  EXPECT_FALSE(store->HasKey("PlayerLevel"));
  store->SetInt("PlayerLevel", 2);
  store->Flush();
  store.reset();
  store = Open();
  EXPECT_EQ(store->GetInt("PlayerLevel"), 2);
  EXPECT_FALSE(store->MovedAside().has_value());
}

TEST_F(SqliteStoreTest, AnUnreadableDatabaseIsMovedAside) {
  auto makeDatabase = [](const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  };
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
    for (const fs::path& other : Others()) fs::remove(other);
    fs::remove(file);
    makeDatabase(file, c.sql);
    const std::optional<std::string> before = engine::ReadWholeFile(file);

    auto store = Open();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->MovedAside().has_value());
    EXPECT_EQ(engine::ReadWholeFile(*store->MovedAside()), before);
    EXPECT_FALSE(store->HasKey("K"));
  }
}

TEST_F(SqliteStoreTest, ATakenAsideNameGetsACounter) {
  WriteBytes(file, "first unreadable file");
  auto first = Open();
  ASSERT_TRUE(first->MovedAside().has_value());
  const fs::path firstAside = *first->MovedAside();
  first.reset();

  fs::remove(file);
  WriteBytes(file, "second unreadable file");
  auto second = Open();
  ASSERT_TRUE(second->MovedAside().has_value());
  EXPECT_NE(*second->MovedAside(), firstAside);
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
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO log(batch) VALUES(x'0104054c6576656c');" // names "Level", then no value
                         "INSERT INTO log(batch) SELECT batch FROM log WHERE seq = 1;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);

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
  auto store = Open();
  EXPECT_EQ(store->GetInt("Level"), 5);
  EXPECT_FALSE(store->MovedAside().has_value());
  EXPECT_FALSE(log.Contains("damaged"));
}

// Many frames of writes, deletes and a crash, checked against a plain map of what was committed.
// Enough bytes go through to fold the log into snapshots several times on the way.
TEST_F(SqliteStoreTest, ReopeningGivesWhatWasCommittedAcrossManyFrames) {
  std::map<std::string, engine::StoredValue> committed;
  std::map<std::string, engine::StoredValue> pending;
  size_t bytesWritten = 0;
  {
    auto store = Open();
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int frame = 0; frame < 600; ++frame) {
      if (frame == 100) {
        store->DeleteAll();
        pending.clear();
      }
      for (int i = 0; i < 60; ++i) {
        const std::string key = "Key" + std::to_string(next() % 300);
        switch (next() % 3) {
        case 0: {
          const auto value = static_cast<int32_t>(next());
          store->SetInt(key, value);
          pending[key] = value;
          break;
        }
        case 1: {
          const float value = static_cast<float>(next() % 100000) / 7.0f;
          store->SetFloat(key, value);
          pending[key] = value;
          break;
        }
        default: {
          const std::string value(next() % 80, static_cast<char>('a' + next() % 26));
          store->SetString(key, value);
          pending[key] = value;
          bytesWritten += value.size();
          break;
        }
        }
        bytesWritten += key.size() + 6;
      }
      store->CommitFrame();
      committed = pending;
    }
    store->SetInt("Key1", -7); // never committed
  }
  ASSERT_GT(bytesWritten, 3 * 256 * 1024u) << "the test should fold the log several times";

  // The log is bounded by the fold threshold (256 KiB of batches past a snapshot of about 10 KiB),
  // not by everything ever written.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* sum = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT total(length(batch)) FROM log", -1, &sum, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(sum), SQLITE_ROW);
  EXPECT_LT(sqlite3_column_double(sum, 0), 300 * 1024.0);
  sqlite3_finalize(sum);
  sqlite3_close(db);

  auto store = Open();
  for (int i = 0; i < 300; ++i) {
    const std::string key = "Key" + std::to_string(i);
    SCOPED_TRACE(key);
    auto it = committed.find(key);
    if (it == committed.end()) {
      EXPECT_FALSE(store->HasKey(key));
    } else if (const int32_t* number = std::get_if<int32_t>(&it->second)) {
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
  const fs::path paths[] = {folder / "missing" / "store.db", folder / "plain-file" / "store.db"};
  for (const fs::path& path : paths) {
    SCOPED_TRACE(path.string());
    std::string error;
    EXPECT_EQ(SqliteStore::Open(path, &error), nullptr);
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
  }
  EXPECT_FALSE(fs::exists(folder / "missing"));
}

TEST_F(SqliteStoreTest, AFolderAtThePathIsLeftAlone) {
  fs::create_directory(file);
  WriteBytes(file / "inside", "keep");
  std::string error;
  EXPECT_EQ(SqliteStore::Open(file, &error), nullptr);
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  EXPECT_EQ(engine::ReadWholeFile(file / "inside"), "keep");
  EXPECT_TRUE(Others().empty());
}

} // namespace
