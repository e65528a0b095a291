/*
 * Exercises WriteFileAtomic and ReadWholeFile against real files in a fresh temporary folder per
 * test. Each failing case checks both halves of the contract: the call returns false, and the
 * folder still holds what it held before, with no extra entry. Listing the folder through Names is
 * how leftover temporary files are caught. The last test covers the per-thread sync counter that
 * successful writes advance.
 */
#include "engine/files/AtomicFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::ReadWholeFile;
using engine::WriteFileAtomic;

// Sorted because directory iteration has no specified order; the lists compared against it must be
// in byte order, capitals before lowercase.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(AtomicFile, AWriteReplacesTheContentAndLeavesNoTemporaryFile) {
  testing_support::TempFolder folder;
  const fs::path file = folder / "Wheat1.json";
  // The explicit length of 16 keeps the leading zero byte, at which a plain C string would end: 3
  // raw bytes, 12 of JSON and the newline.
  const std::string binary("\0\x01\xff{\"amount\":3}\n", 16);
  std::string error;

  ASSERT_TRUE(WriteFileAtomic(file, "old content, longer than the new", &error)) << error;
  // Shorter than what it replaces, so a write over the old bytes in place would leave their tail
  // visible.
  ASSERT_TRUE(WriteFileAtomic(file, "new", &error)) << error;
  EXPECT_EQ(ReadWholeFile(file), "new");
  ASSERT_TRUE(WriteFileAtomic(file, binary, &error)) << error;
  EXPECT_EQ(ReadWholeFile(file), binary);
  ASSERT_TRUE(WriteFileAtomic(file, "", &error)) << error;
  // An empty file reads as an empty string, distinct from the nullopt given for an absent one.
  EXPECT_EQ(ReadWholeFile(file), "");
  EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"Wheat1.json"});
}

TEST(AtomicFile, AWriteIntoAMissingFolderFailsAndLeavesNothing) {
  testing_support::TempFolder folder;
  const fs::path file = folder / "missing" / "Wheat1.json";
  std::string error;
  EXPECT_FALSE(WriteFileAtomic(file, "content", &error));
  EXPECT_NE(error.find((folder / "missing").string()), std::string::npos) << error;
  // The write does not create the parent folder; a caller has to make it first.
  EXPECT_FALSE(fs::exists(folder / "missing"));
  EXPECT_TRUE(Names(folder.Path()).empty());
}

TEST(AtomicFile, AFailedRenameLeavesTheOldEntryAndRemovesTheTemporaryFile) {
  testing_support::TempFolder folder;
  // A non-empty folder where the file should go: the rename over it is refused.
  const fs::path target = folder / "FlourOutput.json";
  fs::create_directory(target);
  std::ofstream(target / "keep") << "kept";

  std::string error;
  EXPECT_FALSE(WriteFileAtomic(target, "content", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"FlourOutput.json"});
  EXPECT_EQ(ReadWholeFile(target / "keep"), "kept");
}

// What stands at the path and is not a regular file is never replaced: a FIFO, an empty folder (which
// rename would take) and a link stay as they were, and the write says why it failed.
TEST(AtomicFile, OnlyARegularFileIsReplaced) {
  testing_support::TempFolder folder;
  const fs::path fifo = folder / "EggPile.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const fs::path emptyFolder = folder / "MilkPile.json";
  fs::create_directory(emptyFolder);
  std::ofstream(folder / "elsewhere") << "kept";
  const fs::path link = folder / "FlourPile.json";
  fs::create_symlink(folder / "elsewhere", link);

  // The error string is fresh for each path, so a message from one refusal cannot satisfy the
  // check for the next.
  for (const fs::path& path : {fifo, emptyFolder, link}) {
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(path, "{\"amount\": 1}", &error)) << path;
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_directory(emptyFolder));
  EXPECT_TRUE(fs::is_symlink(link));
  // The link's target is checked too, since writing through the link would leave the link itself
  // intact.
  EXPECT_EQ(ReadWholeFile(folder / "elsewhere"), "kept");
  EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"EggPile.json", "FlourPile.json", "MilkPile.json", "elsewhere"}));
}

TEST(AtomicFile, ReadingWhatIsNotAFileGivesNothing) {
  testing_support::TempFolder folder;
  EXPECT_EQ(ReadWholeFile(folder / "absent"), std::nullopt);
  EXPECT_EQ(ReadWholeFile(folder.Path()), std::nullopt);
}

TEST(AtomicFile, ReadsALargeFileWhole) {
  testing_support::TempFolder folder;
  std::string big(size_t{300} * 1024, '\0');
  // The pattern repeats every 251 bytes, a prime, so a lost or doubled 4096-byte block shifts what
  // follows by 80 positions and the comparison fails.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31 % 251);
  std::string error;
  ASSERT_TRUE(WriteFileAtomic(folder / "layer0.bin", big, &error)) << error;
  EXPECT_EQ(ReadWholeFile(folder / "layer0.bin"), big);
}

// The count is the calling thread's: a write on another thread leaves it as it was.
TEST(AtomicFile, SyncsAreCountedOnTheThreadThatMadeThem) {
  testing_support::TempFolder folder;
  // Taken as a baseline because earlier tests on this thread may already have synced.
  const uint64_t before = engine::SyncsOnThisThread();
  ASSERT_TRUE(WriteFileAtomic(folder / "here.bin", "here", nullptr));
  EXPECT_EQ(engine::SyncsOnThisThread(), before + 2) << "the file and its folder";
  uint64_t there = 0;
  std::thread([&] {
    const uint64_t start = engine::SyncsOnThisThread();
    EXPECT_TRUE(WriteFileAtomic(folder / "there.bin", "there", nullptr));
    // Stored as a difference inside the thread; the join comes before it is read, so the two
    // threads do not race on it.
    there = engine::SyncsOnThisThread() - start;
  }).join();
  EXPECT_EQ(there, 2u);
  EXPECT_EQ(engine::SyncsOnThisThread(), before + 2);
  // Null is passed for the error on a failing path here, so the message must stay optional.
  EXPECT_FALSE(WriteFileAtomic(folder / "missing" / "none.bin", "none", nullptr));
  EXPECT_EQ(engine::SyncsOnThisThread(), before + 2) << "a write that fails to start syncs nothing";
}

} // namespace
