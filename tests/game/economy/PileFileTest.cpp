// The pile file: its exact text, what a read accepts, and where it may be written.
#include "game/economy/PileFile.h"

#include "engine/files/AtomicFile.h"
#include "engine/files/FileWriter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>

namespace {

namespace fs = std::filesystem;
using game::PileFile;
using namespace std::chrono_literals;

TEST(PileFile, TextIsFourSpaceIndentedWithNoTrailingLineBreak) {
  EXPECT_EQ(PileFile::Format(0), "{\n    \"amount\": 0\n}");
  EXPECT_EQ(PileFile::Format(37), "{\n    \"amount\": 37\n}");
  EXPECT_EQ(PileFile::Format(2147483647), "{\n    \"amount\": 2147483647\n}");
  // The smallest int is spelled as a subtraction because 2147483648 does not fit an int, so the
  // plain negated literal would have a wider type.
  EXPECT_EQ(PileFile::Format(-2147483647 - 1), "{\n    \"amount\": -2147483648\n}") << "the longest text fits";
}

// Parse reports bad input through its State and a Problem text, with Amount left at 0. A missing
// "amount" reads as 0 and other keys are ignored. MaxAmount itself is accepted, while one more is
// Damaged, as are a negative, a fraction and a quoted number.
TEST(PileFile, ReadsAnyObjectAndRefusesWhatIsNotAWholeAmount) {
  const struct {
    const char* text;
    PileFile::Status state;
    int amount;
    const char* problem;
  } cases[] = {
      {"{\n    \"amount\": 12\n}", PileFile::Status::Read, 12, ""},
      {R"({"amount":5,"other":"kept"})", PileFile::Status::Read, 5, ""},
      {"{}", PileFile::Status::Read, 0, ""},
      {R"({"amount": 10000000})", PileFile::Status::Read, PileFile::MaxAmount, ""},
      {R"({"amount": 10000001})", PileFile::Status::Damaged, 0, "amount 10000001 is not a whole number from 0 to 1000"},
      {R"({"amount": 2147483647})", PileFile::Status::Damaged, 0, "amount 2147483647 is not a whole number"},
      {"", PileFile::Status::Damaged, 0, "not valid JSON"},
      {R"({"amount": 3)", PileFile::Status::Damaged, 0, "not valid JSON"},
      {"[1, 2]", PileFile::Status::Damaged, 0, "expected a JSON object, got array"},
      {R"({"amount": -1})", PileFile::Status::Damaged, 0, "amount -1 is not a whole number"},
      {R"({"amount": 2147483648})", PileFile::Status::Damaged, 0, "amount 2147483648 is not a whole number"},
      {R"({"amount": 1.5})", PileFile::Status::Damaged, 0, "amount 1.5 is not a whole number"},
      {R"({"amount": "7"})", PileFile::Status::Damaged, 0, "is not a whole number"},
  };
  for (const auto& c : cases) {
    const PileFile::Reading reading = PileFile::Parse(c.text);
    EXPECT_EQ(reading.State, c.state) << c.text;
    EXPECT_EQ(reading.Amount, c.amount) << c.text;
    // Only a part of the message is matched. An empty expected text is found at position 0 of any
    // string, so the Read rows put no condition on Problem.
    EXPECT_NE(reading.Problem.find(c.problem), std::string::npos) << c.text << " -> " << reading.Problem;
  }
}

// What stands at the path is told apart before anything is opened: a FIFO would block the open
// until a writer came. Should a read block after all, the test opens the FIFO's other end so it
// fails instead of hanging.
TEST(PileFile, AnythingButARegularFileIsRefusedUnopened) {
  testing_support::TempFolder data;
  const fs::path folder = data.Path() / "Resource";
  // Makes the Resource folder too, which the FIFO and the links below need, and leaves a folder
  // under a pile file's name.
  fs::create_directories(folder / "FolderPile.json");
  ASSERT_EQ(::mkfifo((folder / "FifoPile.json").c_str(), 0644), 0);
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // link to it is read.
  std::ofstream(data.Path() / "elsewhere.json") << R"({"amount": 9})";
  fs::create_symlink(data.Path() / "elsewhere.json", folder / "LinkPile.json");
  // Links are judged by what they lead to: this one is refused as a device, the one to a regular
  // file is read, and the one to nothing counts as Missing.
  fs::create_symlink("/dev/null", folder / "DevicePile.json");
  fs::create_symlink(data.Path() / "gone.json", folder / "DanglingPile.json");
  const struct {
    const char* id;
    PileFile::Status state;
    int amount;
    const char* problem;
  } cases[] = {
      {"MissingPile", PileFile::Status::Missing, 0, ""},
      {"FifoPile", PileFile::Status::NotRegular, 0, "is a FIFO"},
      {"FolderPile", PileFile::Status::NotRegular, 0, "is a folder"},
      {"DevicePile", PileFile::Status::NotRegular, 0, "is a device"},
      {"LinkPile", PileFile::Status::Read, 9, ""},
      {"DanglingPile", PileFile::Status::Missing, 0, ""},
  };
  for (const auto& c : cases) {
    const auto file = PileFile::For(data.Path(), c.id);
    ASSERT_TRUE(file);
    // The read runs on its own thread so that the wait below can time out. A deferred launch would
    // run it only inside get(), on the test's own thread.
    auto reading = std::async(std::launch::async, [&] { return file->Read(); });
    if (reading.wait_for(10s) != std::future_status::ready) {
      // Opening the write end lets a reader stuck in open() go on, and closing it gives that
      // reader end of file. O_NONBLOCK keeps this open from waiting in turn if no reader is there.
      ADD_FAILURE() << c.id << ": the read blocked";
      ::close(::open(file->File().c_str(), O_WRONLY | O_NONBLOCK));
    }
    // Has to come after the release above, since get() waits without a limit.
    const PileFile::Reading got = reading.get();
    EXPECT_EQ(got.State, c.state) << c.id;
    EXPECT_EQ(got.Amount, c.amount) << c.id;
    EXPECT_NE(got.Problem.find(c.problem), std::string::npos) << c.id << " -> " << got.Problem;
    if (c.state == PileFile::Status::NotRegular) {
      EXPECT_NE(got.Problem.find(file->File().string()), std::string::npos) << "names the file: " << got.Problem;
    }
  }
}

// For answers with nothing for an empty id, one holding a slash or one starting with a dot. A
// plain id maps to Resource/<id>.json under the data folder.
TEST(PileFile, IdsThatWouldLeaveTheFolderHaveNoFile) {
  testing_support::TempFolder data;
  for (const char* id : {"", "..", "../state", "a/b", ".hidden"}) EXPECT_FALSE(PileFile::For(data.Path(), id)) << id;
  const auto file = PileFile::For(data.Path(), "WheatPile");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->File(), data.Path() / "Resource" / "WheatPile.json");
}

// The pile's text handed to the file writer, as the pile does at every change.
TEST(PileFile, AWriteMakesTheFolderAndReplacesTheFileWhole) {
  testing_support::TempFolder data;
  const auto file = PileFile::For(data.Path(), "EggPile");
  ASSERT_TRUE(file);
  // Asking for the file creates nothing on disk, so the first write has to make the Resource
  // folder as well.
  EXPECT_EQ(file->Read().State, PileFile::Status::Missing);
  engine::FileWriter writer;
  const engine::FileWriter::FileId id = writer.Open(file->File());
  writer.Submit(id, PileFile::TextOf(120).View());
  // Submit hands over the text, Release lets the writer go ahead with it, and Wait blocks until it
  // is done. The file is read only after all three.
  writer.Release();
  writer.Wait();
  EXPECT_EQ(file->Read().Amount, 120);
  // The new text is two characters shorter than the one for 120, so writing over the old bytes
  // without cutting the file would leave a tail that the whole-text comparison catches.
  writer.Submit(id, PileFile::TextOf(7).View());
  writer.Release();
  writer.Wait();
  EXPECT_EQ(engine::ReadWholeFile(file->File()), "{\n    \"amount\": 7\n}");
  EXPECT_EQ(file->Read().Amount, 7);
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(data.Path() / "Resource")) ++entries;
  EXPECT_EQ(entries, 1u) << "no temporary file left behind";
}

} // namespace
