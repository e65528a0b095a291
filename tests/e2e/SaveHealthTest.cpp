// A store that cannot save is never silent: the state, every answer and the exit status say so,
// and saving resumes once it can. A data folder deleted while the game idles comes back whole.
#include "engine/log/Log.h"
#include "game/economy/ResourceManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <sstream>
#include <vector>

namespace {

class SaveHealth : public testing_support::GameFixture {
protected:
  nlohmann::json Entry(const char* list, const std::string& id) {
    const auto answer = Run("state");
    for (const auto& entry : answer["state"][list])
      if (entry["id"] == id) return entry;
    ADD_FAILURE() << "no " << id << " in " << list << ": " << answer.dump();
    return {};
  }
  float Coins() { return game::ResourceManager::Instance(Services())->GetResource("Coin")->Count; }
};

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

// Coins earned, the flour mill paid for and wheat on its pile, all settled (a focus loss); then the
// data folder is deleted while nothing changes. It is made again at the next frame with every key
// and every file, so a kill a second later keeps everything.
TEST_F(SaveHealth, AFolderDeletedWhileIdleIsMadeAgainWithEverything) {
  Launch();
  game::ResourceManager::Instance(Services())->AddResource("Coin", 1234.0f, false);
  Value("walkto BaseArea/Pads/FlourUnlock");
  Value("wait 3");
  ASSERT_EQ(Value("get Flour_Unlocked int"), 1);
  // What a field run brings home: the tally of the crop cut, then the reload to the base.
  game::ResourceManager::Instance(Services())->AddResource("Wheat", 37.0f, true);
  host->Engine().Scenes().LoadScene(1);
  Value("wait 1");
  ASSERT_EQ(Entry("piles", "WheatPile")["units"], 37);
  Value("focus lost");
  Value("focus gained");
  const float coins = Coins();
  ASSERT_EQ(coins, 1174.0f);

  Services().Files().Wait();
  std::filesystem::remove_all(DataFolder());
  Value("frames 60");
  EXPECT_TRUE(std::filesystem::is_regular_file(DataFolder() / app::GameHost::StoreFileName));
  // Sixty frames are a second of play, long enough for the writer; headless frames are quicker.
  Services().Files().Wait();
  EXPECT_TRUE(std::filesystem::is_regular_file(DataFolder() / "Resource" / "WheatPile.json"));

  Value("crash");
  Value("frames 2");
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(Value("get Flour_Unlocked int"), 1);
  EXPECT_EQ(Entry("pads", "FlourUnlock")["shown"], false);
  const auto pile = Entry("piles", "WheatPile");
  EXPECT_EQ(pile["amount"], 37);
  EXPECT_EQ(pile["units"], 37);
}

// Coins earned and the flour mill paid for, the game quit; then, while it is closed, the save's first
// row is damaged. The next start goes on from the previous generation the quit kept.
TEST_F(SaveHealth, ADamagedFirstRowFallsBackToThePreviousGeneration) {
  Launch();
  game::ResourceManager::Instance(Services())->AddResource("Coin", 1234.0f, false);
  Value("walkto BaseArea/Pads/FlourUnlock");
  Value("wait 3");
  const float coins = Coins();
  driver.reset();
  host.reset(); // a clean quit
  const std::filesystem::path save = DataFolder() / app::GameHost::StoreFileName;
  ASSERT_TRUE(std::filesystem::is_regular_file(save.string() + ".previous"));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(save.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, "UPDATE log SET batch = zeroblob(length(batch)) WHERE seq = 1", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  engine::LogCapture log;
  Launch();
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(Value("get Flour_Unlocked int"), 1);
  EXPECT_EQ(Entry("pads", "FlourUnlock")["shown"], false);
  EXPECT_TRUE(log.Contains("started from the previous generation"));
  bool keptAside = false;
  for (const auto& entry : std::filesystem::directory_iterator(DataFolder()))
    keptAside = keptAside || entry.path().filename().string().rfind("state.sqlite.unreadable-", 0) == 0;
  EXPECT_TRUE(keptAside);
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
