// Files written where the user named them: which places count as inside a guarded folder, and
// what may be written over.
#include "engine/files/OutputFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

// The paths are compared by whole components after links and ".." are resolved, so a shared prefix
// such as "data" in "data2" does not count.
TEST(OutputFile, InsideAFolderMeansUnderItOnceLinksAreResolved) {
  testing_support::TempFolder root;
  const fs::path data = root / "data";
  fs::create_directories(data / "sub");
  fs::create_directory(root / "data2");
  fs::create_directory_symlink(data, root / "link");
  // The files named here are never created: the answer must also hold for a file about to be
  // written. The folder itself counts as inside.
  const struct {
    fs::path file;
    bool inside;
  } cases[] = {
      {data / "state.sqlite", true},
      {data / "sub" / "deeper" / "new.png", true},
      {data, true},
      {root / "link" / "x.png", true},
      {root / "data2" / "x.png", false}, // a sibling sharing the name's start
      {root / "datax.png", false},
      {data / ".." / "x.png", false},
      {root / "x.png", false},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::IsInsideFolder(c.file, data), c.inside) << c.file;
}

TEST(OutputFile, MakesANewFileOrReplacesARegularOne) {
  testing_support::TempFolder root;
  std::string error;
  // The first write makes the file and the second replaces it without complaint.
  ASSERT_TRUE(engine::WriteOutputFile(root / "a.png", "first", &error)) << error;
  ASSERT_TRUE(engine::WriteOutputFile(root / "a.png", "second", &error)) << error;
  std::ifstream in(root / "a.png");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "second");
  EXPECT_FALSE(engine::WriteOutputFile(root.Path(), "x", &error));
  EXPECT_NE(error.find("it is a folder"), std::string::npos) << error;
  // A missing parent folder is refused, not created, as the last check confirms.
  EXPECT_FALSE(engine::WriteOutputFile(root / "none" / "a.png", "x", &error));
  EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(root / "none"));
}

} // namespace
