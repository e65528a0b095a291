// Headless games are repeatable: the host seeds the engine's random source. Icons are drawn only
// by runs that draw. A start clears the temporary files of writes a killed game left.
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

namespace {

class GameHostSeed : public testing_support::GameFixture {
protected:
  // Launches a game with the given settings and takes its first eight numbers. The range of 2 to
  // the power 30 makes a chance match of two whole sequences practically impossible.
  std::vector<int> Draws(app::HostSettings settings) {
    Launch(std::move(settings));
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(host->Engine().Random().Range(0, 1 << 30));
    return draws;
  }
  // Starts from the fixture's settings, so two games compared here differ in nothing but the seed.
  app::HostSettings Seeded(uint64_t seed) const {
    app::HostSettings s = Settings();
    s.Seed = seed;
    return s;
  }
};

TEST_F(GameHostSeed, TwoHeadlessGamesWithTheSameSeedDrawTheSame) {
  const std::vector<int> first = Draws(Settings());
  EXPECT_EQ(Draws(Settings()), first) << "the default seed is fixed";
  EXPECT_EQ(Draws(Seeded(7)), Draws(Seeded(7)));
  // Guards against a host that ignores the setting: the equal pairs above would pass with one
  // fixed seed for every game.
  EXPECT_NE(Draws(Seeded(7)), first);
}

TEST_F(GameHostSeed, ARestartStartsFromTheSeedAgain) {
  const std::vector<int> first = Draws(Seeded(11));
  std::string error;
  // Restarts the same host. The draws below are repeated by hand because Draws would launch a new
  // game and leave the restart untested.
  ASSERT_TRUE(host->Restart(&error)) << error;
  std::vector<int> again;
  for (int i = 0; i < 8; ++i) again.push_back(host->Engine().Random().Range(0, 1 << 30));
  EXPECT_EQ(again, first);
}

using GameHostIcons = testing_support::GameFixture;

// The icon font is read only once something is drawn; then a font that cannot draw the content's
// icons refuses the picture, naming the icon or the font.
TEST_F(GameHostIcons, AHeadlessRunNeedsTheIconFontOnlyToDraw) {
  // A private copy under the test's data folder, so that the edit below leaves the real content
  // alone.
  const auto content = data.Path() / "content";
  std::filesystem::copy(ACREFIELD_CONTENT_DIR, content);
  std::stringstream icons;
  // Read to the end before the next line opens the same file for writing, which empties it.
  icons << std::ifstream(content / "icons.json").rdbuf();
  std::ofstream(content / "icons.json") << std::regex_replace(icons.str(), std::regex("U\\+1F33E"), "U+0416");
  // The first case pairs edited content with the real font, the second real content with a font
  // file that does not exist, so each error has a single cause.
  const struct {
    std::filesystem::path Content;
    std::filesystem::path Font;
    std::string Expected;
  } cases[] = {
      {content, ACREFIELD_ICON_FONT_PATH, "icons.json: icons.Wheat: the font has no glyph for U+0416"},
      {ACREFIELD_CONTENT_DIR, data.Path() / "none.ttf", "icons.json: cannot read the icon font"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Expected);
    app::HostSettings settings = Settings();
    settings.ContentFolder = c.Content;
    settings.IconFont = c.Font;
    Launch(settings);
    ASSERT_TRUE(host) << "the headless game starts without drawing an icon";
    // The first drawing of the run, and so the first need for the font; both cases must get this
    // far without an error.
    const auto answer = Run("screenshot " + (data.Path() / "shot.png").string());
    EXPECT_EQ(answer["ok"], false);
    EXPECT_NE(answer.value("error", "").find(c.Expected), std::string::npos) << answer.dump();
  }
}

using GameHostStart = testing_support::GameFixture;

// What a game killed in the middle of its writes leaves in the data folder is gone once the next
// start holds the save, and the log says how many; the files themselves stay.
TEST_F(GameHostStart, AStartRemovesTheTemporaryFilesOfInterruptedWrites) {
  Launch();
  Run("quit");
  host.reset();
  const char* stale[] = {"Resource/.WheatPile.json.tmp-4242-0", "Wheat/._detail_layer_0.bytes.tmp-4242-1",
                         ".state.sqlite.tmp-4242-2"};
  for (const char* name : stale) std::ofstream(DataFolder() / name) << "half written";
  engine::LogCapture log;
  Launch();
  for (const char* name : stale) EXPECT_FALSE(std::filesystem::exists(DataFolder() / name)) << name;
  EXPECT_TRUE(log.Contains("removed 3 temporary files left by interrupted writes"));
  host->Engine().Files().Wait(); // the game's own files, written off the frame
  EXPECT_TRUE(std::filesystem::exists(DataFolder() / "Resource" / "WheatPile.json"));
  EXPECT_TRUE(std::filesystem::exists(DataFolder() / "Wheat" / "_detail_layer_0.bytes"));
}

} // namespace
