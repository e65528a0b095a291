// The temporary files of atomic writes: their names, and the sweep that removes those a killed
// process left, and nothing else.
#include "engine/files/TemporaryFiles.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(TemporaryFiles, OnlyTheExactFormOfATemporaryNameMatches) {
  const struct {
    const char* name;
    bool matches;
  } cases[] = {
      {".X.json.tmp-12-3", true},
      {".state.sqlite.tmp-4194304-0", true},
      {"..hidden.tmp-1-2", true},
      {".X.json.tmp-12-3.tmp-4-5", true},
      {"X.json", false},
      {".X.json.tmp-", false},
      {".X.json.tmp-12", false},
      {".X.json.tmp-12-", false},
      {".X.json.tmp--3", false},
      {".X.json.tmp-1x-3", false},
      {".X.json.tmp-12-3a", false},
      {".X.json.tmp-12-3.bak", false},
      {".X.json.TMP-12-3", false},
      {"X.json.tmp-12-3", false},
      {".tmp-12-3", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::IsTemporaryName(c.name), c.matches) << '"' << c.name << '"';

  const fs::path made = engine::TemporaryName(fs::path("Resource") / "EggPile.json");
  EXPECT_EQ(made.parent_path(), "Resource");
  EXPECT_TRUE(made.filename().string().starts_with(".EggPile.json.tmp-" + std::to_string(::getpid()) + "-"));
  EXPECT_TRUE(engine::IsTemporaryName(made.filename().string())) << made;
}

// A data folder with what a sweep must remove and what it must leave: names that only look alike,
// a folder and a FIFO with a temporary name, a link with one, and a file outside reached through a
// link to a folder.
TEST(TemporaryFiles, TheSweepRemovesOnlyRegularTemporaryFilesInsideTheFolder) {
  testing_support::TempFolder root;
  const fs::path data = root / "data";
  const fs::path outside = root / "outside";
  enum class Kind { File, Folder, Fifo, LinkToOutsideFile, LinkToOutsideFolder };
  const struct {
    const char* path; // under the data folder
    Kind kind;
    bool goes;
  } entries[] = {
      {".state.sqlite.tmp-12-3", Kind::File, true},
      {"Resource/.X.json.tmp-12-3", Kind::File, true},
      {"Wheat/deeper/._detail_layer_0.bytes.tmp-7-0", Kind::File, true},
      {"Resource/X.json", Kind::File, false},
      {"Resource/.X.json.tmp-", Kind::File, false},
      {"Resource/.X.json.tmp-12", Kind::File, false},
      {"Resource/.D.json.tmp-1-2", Kind::Folder, false},
      {"Resource/.F.json.tmp-1-3", Kind::Fifo, false},
      {"Resource/.L.json.tmp-1-4", Kind::LinkToOutsideFile, false},
      {"Elsewhere", Kind::LinkToOutsideFolder, false},
  };
  fs::create_directories(outside);
  std::ofstream(outside / "target.json") << "theirs";
  std::ofstream(outside / ".O.json.tmp-1-5") << "theirs";
  for (const auto& e : entries) {
    const fs::path path = data / e.path;
    fs::create_directories(path.parent_path());
    switch (e.kind) {
    case Kind::File:
      std::ofstream(path) << "bytes";
      break;
    case Kind::Folder:
      fs::create_directory(path);
      break;
    case Kind::Fifo:
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
      break;
    case Kind::LinkToOutsideFile:
      fs::create_symlink(outside / "target.json", path);
      break;
    case Kind::LinkToOutsideFolder:
      fs::create_directory_symlink(outside, path);
      break;
    }
  }

  EXPECT_EQ(engine::RemoveStaleTemporaryFiles(data), 3);
  for (const auto& e : entries) EXPECT_EQ(fs::exists(fs::symlink_status(data / e.path)), !e.goes) << e.path;
  EXPECT_TRUE(fs::exists(outside / ".O.json.tmp-1-5")) << "never followed a link out of the folder";
  EXPECT_TRUE(fs::exists(outside / "target.json"));
  EXPECT_EQ(engine::RemoveStaleTemporaryFiles(data), 0) << "nothing left to remove";
  EXPECT_EQ(engine::RemoveStaleTemporaryFiles(root / "missing"), 0);
}

} // namespace
