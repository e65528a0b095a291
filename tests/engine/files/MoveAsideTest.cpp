/*
 * Checks that an unreadable save is moved out of the way under a time-stamped name, along with the
 * "-wal" and "-shm" files SQLite keeps beside a database. The tests lay out small files, move them
 * with a fixed time and read back names and content. Nothing already in the folder may be
 * overwritten, and a failed move must explain itself.
 */
#include "engine/files/MoveAside.h"

#include "engine/files/AtomicFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

// A fixed time makes the new name predictable: these parts become 20260304-050607.
const engine::DateTime Stamp = *engine::DateTime::FromParts(2026, 3, 4, 5, 6, 7);

void WriteBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST(MoveAside, TheFileAndItsCompanionsMoveUnderOneName) {
  testing_support::TempFolder folder;
  const fs::path file = folder / "state.sqlite";
  WriteBytes(file, "save");
  WriteBytes(file.string() + "-wal", "log");
  WriteBytes(file.string() + "-shm", "index");
  std::string error;
  const auto aside = engine::MoveAside(file, Stamp, &error);
  ASSERT_TRUE(aside.has_value()) << error;
  // Companions keep their suffix after the new name, so SQLite would still find them beside the
  // moved database.
  EXPECT_EQ(aside->filename(), "state.sqlite.unreadable-20260304-050607");
  EXPECT_EQ(engine::ReadWholeFile(*aside), "save");
  EXPECT_EQ(engine::ReadWholeFile(aside->string() + "-wal"), "log");
  EXPECT_EQ(engine::ReadWholeFile(aside->string() + "-shm"), "index");
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(fs::exists(file.string() + "-wal"));
}

TEST(MoveAside, AnEmptyLogIsNotLeftBesideIt) {
  testing_support::TempFolder folder;
  const fs::path file = folder / "state.sqlite";
  WriteBytes(file, "save");
  WriteBytes(file.string() + "-wal", "");
  // The error pointer may be null when the caller does not want the message.
  const auto aside = engine::MoveAside(file, Stamp, nullptr);
  ASSERT_TRUE(aside.has_value());
  EXPECT_FALSE(fs::exists(aside->string() + "-wal"));
  EXPECT_FALSE(fs::exists(file.string() + "-wal"));
}

TEST(MoveAside, NothingInTheWayIsReplaced) {
  testing_support::TempFolder folder;
  const fs::path file = folder / "state.sqlite";
  const fs::path taken = folder / "state.sqlite.unreadable-20260304-050607";
  WriteBytes(taken, "an older one");
  // The plain name is taken by a file, and "-2" is ruled out by a log alone, since the moved save
  // would end up beside another's log. The first free name is therefore "-3".
  WriteBytes(folder / "state.sqlite.unreadable-20260304-050607-2-wal", "another's log");
  WriteBytes(file, "save");
  const auto aside = engine::MoveAside(file, Stamp, nullptr);
  ASSERT_TRUE(aside.has_value());
  EXPECT_EQ(aside->filename(), "state.sqlite.unreadable-20260304-050607-3");
  EXPECT_EQ(engine::ReadWholeFile(taken), "an older one");
  EXPECT_EQ(engine::ReadWholeFile(*aside), "save");
}

TEST(MoveAside, AFileThatCannotMoveIsNamedWithTheCause) {
  testing_support::TempFolder folder;
  const fs::path file = folder / "missing.sqlite";
  std::string error;
  EXPECT_FALSE(engine::MoveAside(file, Stamp, &error).has_value());
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  // The system's own text for a missing file has to be part of the message.
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

} // namespace
