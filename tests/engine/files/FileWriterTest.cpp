// The file writer: content held until released, latest content winning, failures kept apart from
// successes, and what a writer dropped without waiting leaves behind.
#include "engine/files/FileWriter.h"

#include "engine/files/AtomicFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using engine::FileWriter;
using namespace std::chrono_literals;

std::string Text(const fs::path& file) { return engine::ReadWholeFile(file).value_or("<none>"); }

// Polls until the file's newest written version is `version`; false after a generous bound.
bool WrittenSoon(const FileWriter& writer, FileWriter::FileId id, uint64_t version) {
  for (int i = 0; i < 2000 && writer.ProgressOf(id).Written < version; ++i) std::this_thread::sleep_for(5ms);
  return writer.ProgressOf(id).Written == version;
}

// A steady clock that reads what the test sets and stands still otherwise.
class StandingClock {
public:
  using Clock = std::chrono::steady_clock;
  explicit StandingClock(Clock::duration reading) : _reading(reading.count()) {}
  void Advance(Clock::duration by) { _reading += by.count(); }
  FileWriter::SteadyNow Now() {
    return [this] { return Clock::time_point(Clock::duration(_reading.load())); };
  }

private:
  std::atomic<Clock::rep> _reading;
};

TEST(FileWriter, ContentWaitsForItsReleaseAndTheNewestIsWritten) {
  testing_support::TempFolder folder;
  FileWriter writer;
  const fs::path file = folder / "Resource" / "EggPile.json";
  const FileWriter::FileId id = writer.Open(file);
  EXPECT_EQ(writer.Open(file), id) << "one id per path";
  EXPECT_EQ(writer.PathOf(id), file);

  EXPECT_EQ(writer.Submit(id, "1"), 1u);
  EXPECT_EQ(writer.Submit(id, "2"), 2u);
  // Wait returns although content is pending: unreleased content is not something it waits for.
  writer.Wait();
  EXPECT_FALSE(fs::exists(file)) << "nothing is written before its release";
  writer.Release();
  writer.Wait();
  EXPECT_EQ(Text(file), "2") << "the folder is made and the newest content written";
  // Written is the number Submit gave to the newest content on disk, not a count of writes: it
  // reads 2 after a single write, as "1" was replaced before its release.
  EXPECT_EQ(writer.ProgressOf(id).Written, 2u);
  EXPECT_EQ(writer.ProgressOf(id).Failed, 0u);
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(file.parent_path())) ++entries;
  EXPECT_EQ(entries, 1u) << "no temporary file left behind";
}

// Within the interval a file changed many times is written once more, with the newest content.
TEST(FileWriter, ChangesWithinTheIntervalAreWrittenOnceWithTheLatestContent) {
  testing_support::TempFolder folder;
  // An hour is far longer than the test runs, so the interval cannot run out by itself and a
  // second write has to come from Wait.
  FileWriter writer(1h);
  const FileWriter::FileId id = writer.Open(folder / "a.json");
  writer.Submit(id, "first");
  writer.Release();
  // Polls for up to 200 × 5 ms, about a second. Wait would not do here, since it also writes what
  // the interval holds back, and the point is that the first write needs no push.
  for (int i = 0; i < 200 && writer.ProgressOf(id).Written == 0; ++i) std::this_thread::sleep_for(5ms);
  ASSERT_EQ(writer.ProgressOf(id).Written, 1u) << "a file not written lately goes at once";
  for (int i = 2; i <= 20; ++i) {
    writer.Submit(id, std::to_string(i));
    writer.Release();
  }
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(Text(folder / "a.json"), "first") << "held by the interval";
  // Wait writes the held content now instead of sitting out the hour.
  writer.Wait();
  EXPECT_EQ(Text(folder / "a.json"), "20");
  EXPECT_EQ(writer.ProgressOf(id).Written, 20u);
  // Twenty submissions led to two writes: "first", then "20".
  EXPECT_EQ(writer.ProgressOf(id).Writes, 2u);
}

// The steady clock of a machine booted moments ago stands near its epoch; the first write of a
// file must not wait for an interval since a write that never happened.
TEST(FileWriter, AFileNeverWrittenIsDueAtOnceWhateverTheClockReads) {
  const struct {
    const char* Name;
    std::chrono::steady_clock::duration Reading;
  } readings[] = {
      {"at the epoch", 0s},
      {"a second after", 1s},
      {"just inside the first interval", 59min},
      {"long up", 24h * 400},
  };
  for (const auto& reading : readings) {
    SCOPED_TRACE(reading.Name);
    testing_support::TempFolder folder;
    StandingClock clock(reading.Reading);
    FileWriter writer(1h, clock.Now());
    const FileWriter::FileId id = writer.Open(folder / "a.json");
    writer.Submit(id, "first");
    writer.Release();
    ASSERT_TRUE(WrittenSoon(writer, id, 1)) << "nothing waits for it";

    writer.Submit(id, "second");
    writer.Release();
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(Text(folder / "a.json"), "first") << "the clock stands within the interval";

    clock.Advance(1h);
    writer.Submit(id, "third");
    writer.Release();
    EXPECT_TRUE(WrittenSoon(writer, id, 3)) << "due once the writer's clock has passed the interval";
    EXPECT_EQ(Text(folder / "a.json"), "third");
    EXPECT_EQ(writer.ProgressOf(id).Writes, 2u);
  }
}

// Read while it is being rewritten as fast as the writer goes, the file only moves forward.
TEST(FileWriter, AFileNeverGoesBackToAnOlderContent) {
  testing_support::TempFolder folder;
  const fs::path file = folder / "count.json";
  FileWriter writer(0ms);
  const FileWriter::FileId id = writer.Open(file);
  int seen = 0;
  for (int i = 1; i <= 300; ++i) {
    writer.Submit(id, std::to_string(i));
    writer.Release();
    // The file may not exist yet in the early rounds, so a failed read is skipped.
    if (const auto text = engine::ReadWholeFile(file)) {
      // An empty or garbled file would make stoi throw, so this also catches a half-written one.
      const int now = std::stoi(*text);
      ASSERT_GE(now, seen) << "after " << i;
      seen = now;
    }
  }
  writer.Wait();
  EXPECT_EQ(Text(file), "300");
}

TEST(FileWriter, AFailedWriteIsReportedAsAFailureAndTheNextChangeTriesAgain) {
  testing_support::TempFolder folder;
  std::ofstream(folder / "Resource") << "in the way";
  const fs::path file = folder / "Resource" / "MilkPile.json";
  StandingClock clock(5s); // stands, so no retry of the failed write comes due
  FileWriter writer(0ms, clock.Now());
  const FileWriter::FileId id = writer.Open(file);
  writer.Submit(id, "5");
  writer.Release();
  writer.Wait();
  EXPECT_EQ(writer.ProgressOf(id).Written, 0u);
  EXPECT_EQ(writer.ProgressOf(id).Failed, 1u);
  EXPECT_NE(writer.LastError(id).find((folder / "Resource").string()), std::string::npos) << writer.LastError(id);

  fs::remove(folder / "Resource");
  writer.Submit(id, "6");
  writer.Release();
  writer.Wait();
  EXPECT_EQ(writer.ProgressOf(id).Written, 2u);
  EXPECT_EQ(writer.ProgressOf(id).Failed, 1u);
  EXPECT_EQ(Text(file), "6");
}

// The engine's barrier runs before every write: while it refuses (the store's state not yet on the
// disk), nothing is written and the refusal reads as a failed write; once it lets go, the file lands.
TEST(FileWriter, AWriteWaitsForItsBarrier) {
  testing_support::TempFolder folder;
  std::atomic<bool> durable{false};
  std::atomic<int> asked{0};
  StandingClock clock(5s);
  FileWriter writer(0ms, clock.Now(), [&](std::string* error) {
    ++asked;
    if (!durable) *error = "log not synced";
    return durable.load();
  });
  const FileWriter::FileId id = writer.Open(folder / "EggPile.json");
  writer.Submit(id, "1");
  writer.Release();
  writer.Wait();
  EXPECT_FALSE(fs::exists(folder / "EggPile.json"));
  EXPECT_EQ(writer.ProgressOf(id).Failed, 1u);
  EXPECT_NE(writer.LastError(id).find("log not synced"), std::string::npos) << writer.LastError(id);
  durable = true;
  writer.Submit(id, "2");
  writer.Release();
  writer.Wait();
  EXPECT_EQ(Text(folder / "EggPile.json"), "2");
  EXPECT_EQ(asked, 2);
}

// Room again after a failed write: the same content lands once the retry interval has passed, with
// no new change; a Wait() meanwhile does not wait for the retry.
TEST(FileWriter, AFailedWriteIsTriedAgainUntilItLands) {
  testing_support::TempFolder folder;
  std::ofstream(folder / "Resource") << "in the way";
  const fs::path file = folder / "Resource" / "MilkPile.json";
  StandingClock clock(5s);
  FileWriter writer(0ms, clock.Now());
  const FileWriter::FileId id = writer.Open(file);
  writer.Submit(id, "5");
  writer.Release();
  writer.Wait();
  ASSERT_EQ(writer.ProgressOf(id).Failed, 1u);
  writer.Wait();

  fs::remove(folder / "Resource");
  std::this_thread::sleep_for(20ms);
  EXPECT_FALSE(fs::exists(file)) << "not before the retry interval";
  clock.Advance(FileWriter::RetryInterval);
  ASSERT_TRUE(WrittenSoon(writer, id, 2));
  EXPECT_EQ(Text(file), "5");
  EXPECT_EQ(writer.FailingFiles(), 0);
}

// A file counts as failing from its failed write until a newer write of it lands; a second failure
// of the same file is still one file.
TEST(FileWriter, FailingFilesCountsTheFilesWhoseNewestWriteFailed) {
  testing_support::TempFolder folder;
  std::ofstream(folder / "Resource") << "in the way";
  StandingClock clock(5s);
  FileWriter writer(0ms, clock.Now());
  const FileWriter::FileId blocked = writer.Open(folder / "Resource" / "MilkPile.json");
  const FileWriter::FileId fine = writer.Open(folder / "EggPile.json");
  const auto write = [&](FileWriter::FileId id, const char* text) {
    writer.Submit(id, text);
    writer.Release();
    writer.Wait();
  };
  EXPECT_EQ(writer.FailingFiles(), 0);
  write(fine, "1");
  write(blocked, "1");
  EXPECT_EQ(writer.FailingFiles(), 1);
  write(blocked, "2");
  write(fine, "2");
  EXPECT_EQ(writer.FailingFiles(), 1) << "the same file failing again";

  fs::remove(folder / "Resource");
  writer.Submit(blocked, "3");
  EXPECT_EQ(writer.FailingFiles(), 1) << "a newer content waiting is not yet a write that landed";
  writer.Release();
  writer.Wait();
  EXPECT_EQ(writer.FailingFiles(), 0);
}

// The folder removed under the writer: every file it wrote comes back at once with its newest
// content, while content not yet released still waits for its release.
TEST(FileWriter, WriteAllAgainPutsBackEveryFileAtOnce) {
  testing_support::TempFolder folder;
  const fs::path resource = folder / "Resource";
  FileWriter writer(1h);
  const FileWriter::FileId egg = writer.Open(resource / "EggPile.json");
  const FileWriter::FileId milk = writer.Open(resource / "MilkPile.json");
  const FileWriter::FileId field = writer.Open(folder / "Wheat" / "_detail_layer_0.bytes");
  const FileWriter::FileId never = writer.Open(resource / "FlourPile.json");
  writer.Submit(egg, "egg 1");
  writer.Submit(milk, "milk 1");
  writer.Submit(field, "layer");
  writer.Release();
  writer.Wait();
  writer.Submit(egg, "egg 2");
  writer.Release();
  writer.Wait();
  writer.Submit(milk, "milk 2, not released");
  fs::remove_all(resource);
  fs::remove_all(folder / "Wheat");

  writer.WriteAllAgain();
  ASSERT_TRUE(WrittenSoon(writer, egg, 3)) << "the interval does not hold it back";
  ASSERT_TRUE(WrittenSoon(writer, field, 2));
  EXPECT_EQ(Text(resource / "EggPile.json"), "egg 2");
  EXPECT_EQ(Text(folder / "Wheat" / "_detail_layer_0.bytes"), "layer");
  EXPECT_FALSE(fs::exists(resource / "MilkPile.json")) << "its newest content waits for its release";
  EXPECT_FALSE(fs::exists(resource / "FlourPile.json"));
  EXPECT_EQ(writer.ProgressOf(never).Writes, 0u);

  writer.Release();
  writer.Wait();
  EXPECT_EQ(Text(resource / "MilkPile.json"), "milk 2, not released");
}

// As a killed process: the file holds what was written, and nothing that still waited.
TEST(FileWriter, DroppedWithoutWaitingWhatWaitsIsAbandoned) {
  testing_support::TempFolder folder;
  const fs::path file = folder / "b.json";
  {
    // The inner scope destroys the writer before the files are checked. By then one content waits
    // on the interval and another was never released.
    FileWriter writer(1h);
    const FileWriter::FileId id = writer.Open(file);
    writer.Submit(id, "written");
    writer.Release();
    writer.Wait();
    writer.Submit(id, "released, held by the interval");
    writer.Release();
    writer.Submit(writer.Open(folder / "c.json"), "never released");
  }
  EXPECT_EQ(Text(file), "written");
  EXPECT_FALSE(fs::exists(folder / "c.json"));
}

} // namespace
