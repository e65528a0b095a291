// The start-up rules across launches: first start, same version, new version, and what a crash
// or a restart keeps.
#include "engine/log/Log.h"
#include "game/services/EventManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Nothing is launched in a SetUp here: each test calls Launch or GameHost::Create itself, so a
// test can plant a broken store or content first. A second Launch finds the same data folder,
// which makes it the game's next start.
class StartupRules : public testing_support::GameFixture {};

TEST_F(StartupRules, FirstStartResetsEveryFarmAndStoresTheVersion) {
  Launch();
  EXPECT_EQ(Value("get AppVersion text"), "1.0.0");
  auto state = Run("state")["state"];
  EXPECT_EQ(state["scene"]["buildIndex"], 1);
  ASSERT_EQ(state["farms"].size(), 3u);
  for (const auto& farm : state["farms"]) {
    // Checked first because an empty field would pass the equality below as 0 == 0.
    EXPECT_GT(farm["field"]["totalGrass"].get<float>(), 0.0f) << farm["id"];
    EXPECT_EQ(farm["field"]["currentGrass"], farm["field"]["totalGrass"]);
  }
  EXPECT_EQ(Value("get FirstOpen int"), 1);
  const auto& sent = game::EventManager::SentEvents(Services());
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "first_open"), 1);
}

TEST_F(StartupRules, TheSameVersionResetsNothingAndANewVersionResetsEveryFarmOnce) {
  Launch();
  // Both values are marks that a reset would wipe: it empties the time and refills the grass above
  // 7. Finding them unchanged after a start proves that no reset ran.
  Value("set Wheat_ResetTime text \"2026-01-01 09:05:00\"");
  Value("set Wheat_CurrentGrassCount float 7");
  Value("frames 1");
  Launch(Settings("1.0.0"));
  EXPECT_EQ(Value("get Wheat_ResetTime text"), "2026-01-01 09:05:00");
  EXPECT_EQ(Value("get Wheat_CurrentGrassCount float"), 7.0);
  EXPECT_TRUE(game::EventManager::SentEvents(Services()).empty()) << "first_open only on the very first start";

  Launch(Settings("1.1.0"));
  EXPECT_EQ(Value("get Wheat_ResetTime text"), "");
  EXPECT_GT(Value("get Wheat_CurrentGrassCount float").get<float>(), 7.0f);
  EXPECT_EQ(Value("get AppVersion text"), "1.1.0");

  // The mark is planted again now that 1.1.0 is the stored version, so the next start counts as
  // the same version and must leave it.
  Value("set Wheat_CurrentGrassCount float 7");
  Value("frames 1");
  Launch(Settings("1.1.0"));
  EXPECT_EQ(Value("get Wheat_CurrentGrassCount float"), 7.0) << "the update resets once";
}

TEST_F(StartupRules, ACrashLosesOnlyTheWritesOfItsFrame) {
  Launch();
  // The stored level counts from 0, one below the level on screen.
  EXPECT_EQ(Value("get PlayerLevel int"), 0);
  Value("key P down");
  Value("frames 2");
  EXPECT_EQ(Value("get PlayerLevel int"), 1);
  const auto xp = Value("get CurrentXP int"); // the key levels up without the experience
  Value("set CurrentXP int 3");               // written after the last frame's commit
  // No frame may run between the write above and this crash, or its commit would save the 3.
  Value("crash");
  EXPECT_EQ(Value("get PlayerLevel int"), 1);
  EXPECT_EQ(Value("get CurrentXP int"), xp);

  Value("set CurrentXP int 3");
  // Again no frame runs after the write, so only the flush on quitting can keep the 3.
  Value("restart");  // a clean quit flushes
  EXPECT_EQ(Value("get CurrentXP int"), 3);
}

TEST_F(StartupRules, AnUnreadableStoreIsMovedAsideAndTheGameStartsFresh) {
  const auto folder = Settings().DataFolder;
  std::filesystem::create_directories(folder);
  const std::string garbage(4096, 'x');
  std::ofstream(folder / app::GameHost::StoreFileName) << garbage;

  // The capture has to exist before Launch, since the move is logged during the start.
  engine::LogCapture log;
  Launch();
  EXPECT_EQ(Value("get PlayerLevel int"), 0);
  std::filesystem::path aside;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().find(".unreadable-") != std::string::npos) aside = entry.path();
  ASSERT_FALSE(aside.empty()) << "the unreadable file is kept beside the new one";
  // Stamped by the run's virtual clock, as every boot of a headless game is.
  EXPECT_EQ(aside.filename().string(), std::string(app::GameHost::StoreFileName) + ".unreadable-20260101-090000");
  std::ifstream kept(aside);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), garbage);
  EXPECT_TRUE(log.Contains(aside.string()));
}

TEST_F(StartupRules, BadContentStopsTheGameWithTheFileAndField) {
  auto settings = Settings();
  const auto content = data.Path() / "content";
  std::filesystem::copy(ACREFIELD_CONTENT_DIR, content);
  // Only this file of the copied content is replaced. The 5 at index 0 is accepted and the 0 at
  // index 1 is refused, hence levelXPReqlist[1] in the error.
  std::ofstream(content / "levels.json") << R"({"levelXPReqlist": [5, 0], "levelMoneyRewards": [1, 2]})";
  settings.ContentFolder = content;
  std::string error;
  EXPECT_EQ(app::GameHost::Create(settings, &error), nullptr);
  EXPECT_NE(error.find("levels.json"), std::string::npos) << error;
  EXPECT_NE(error.find("levelXPReqlist[1]"), std::string::npos) << error;
}

} // namespace
