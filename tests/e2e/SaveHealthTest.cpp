// A store that cannot save is never silent: the state, every answer and the exit status say so,
// and saving resumes once it can.
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

class SaveHealth : public testing_support::GameFixture {};

// Saved is committed before the folder is blocked and Kept is written while it is, so the test
// follows one key from each side of the failure.
TEST_F(SaveHealth, AFailedCommitIsReportedUntilOneSucceeds) {
  Launch();
  EXPECT_EQ(Run("state")["state"]["store"], (nlohmann::json{{"ok", true}}));
  Value("set Saved int 1");
  Value("frames 1");

  BlockTheDataFolder();
  Value("set Kept int 2");
  const auto frame = Run("frames 1");
  // The command itself still succeeds: ok reports on the command, storeError on the store.
  EXPECT_TRUE(frame.value("ok", false));
  ASSERT_TRUE(frame.contains("storeError")) << frame.dump();
  EXPECT_NE(frame["storeError"].get<std::string>().find(DataFolder().string()), std::string::npos) << frame.dump();
  const auto store = Run("state")["state"]["store"];
  EXPECT_EQ(store["ok"], false);
  EXPECT_EQ(store["error"], frame["storeError"]);
  EXPECT_TRUE(Run("get Kept int").contains("storeError")) << "every answer carries it";

  UnblockTheDataFolder();
  const auto resumed = Run("frames 1");
  EXPECT_FALSE(resumed.contains("storeError")) << resumed.dump();
  EXPECT_EQ(Run("state")["state"]["store"], (nlohmann::json{{"ok", true}}));

  // A second launch reads the store again, so these values come from what was saved and not from
  // the first game's memory.
  Launch();
  EXPECT_EQ(Value("get Saved int"), 1) << "the folder made again holds every key";
  EXPECT_EQ(Value("get Kept int"), 2);
}

TEST_F(SaveHealth, QuitWithUnsavedWritesExitsNonZeroWithTheReason) {
  Launch();
  BlockTheDataFolder();
  std::istringstream script("set Lost int 3\nframes 1\nquit\n");
  std::ostringstream answers;
  // Run returns the exit status, here 1 because the quit could not save the pending write.
  EXPECT_EQ(driver->Run(script, answers), 1);
  std::vector<std::string> lines;
  std::istringstream stream(answers.str());
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  // One answer per command: the set, the frame whose commit fails, and the quit.
  ASSERT_EQ(lines.size(), 3u) << answers.str();
  EXPECT_TRUE(nlohmann::json::parse(lines[1]).contains("storeError")) << lines[1];
  const std::string& last = lines.back();
  const auto quit = nlohmann::json::parse(last);
  EXPECT_EQ(quit["ok"], false) << last;
  EXPECT_NE(quit["error"].get<std::string>().find("writes not saved"), std::string::npos) << last;
  // The block is lifted again so that it does not outlast the test.
  UnblockTheDataFolder();
}

} // namespace
