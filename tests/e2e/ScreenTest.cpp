// What the player sees of the base, through the automation protocol: texts, taps, the settings
// panel's pop-in, and a screenshot.
#include "app/CaptureRenderer.h"
#include "engine/render/DecodedPng.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class Screen : public testing_support::GameFixture {
protected:
  void SetUp() override { Launch(); }
};

TEST_F(Screen, TheLevelBarReadsTheStoredLevelAndFollowsALevelUp) {
  EXPECT_EQ(Value("text Canvas/PlayerLevelBar/PlayerLevelText"), "Level 1");
  EXPECT_EQ(Value("text Canvas/PlayerLevelBar/Track/PlayerXPText"), "0/5");
  Value("key P down");
  Value("frames 2");
  EXPECT_EQ(Value("text Canvas/PlayerLevelBar/PlayerLevelText"), "Level 2");
}

TEST_F(Screen, TheSettingsButtonPopsThePanelInAndItsCloseButtonPopsItOut) {
  EXPECT_EQ(Value("visible Canvas/SettingsPanel"), false);
  Value("tap Canvas/SettingsButton");
  Value("frames 1");
  EXPECT_EQ(Value("visible Canvas/SettingsPanel/Content"), true);
  Value("wait 0.2");
  Value("tap Canvas/SettingsPanel/Content/CloseButton");
  EXPECT_EQ(Value("visible Canvas/SettingsPanel"), true) << "it pops out first";
  Value("wait 0.2");
  EXPECT_EQ(Value("visible Canvas/SettingsPanel"), false);
  EXPECT_EQ(Run("tap Canvas/NoSuchButton")["ok"], false);
}

TEST_F(Screen, ResourceRowsShowWhatIsHeld) {
  Value("set Coin float 1250");
  Value("restart");
  // Rows are built in wallet order and the toggle is shown once one row is.
  EXPECT_EQ(Value("visible Canvas/ResourcePanel/OpenButton"), true);
  EXPECT_EQ(Run("state")["state"]["wallet"][0]["count"], 1250.0);
}

TEST_F(Screen, AScreenshotShowsThePanelOverTheGround) {
  const auto file = data.Path() / "base.png";
  Value("tap Canvas/SettingsButton");
  Value("wait 0.3");
  ASSERT_TRUE(Run("screenshot " + file.string())["ok"].get<bool>());
  auto png = render_test::ReadPng(file);
  ASSERT_TRUE(png);
  ASSERT_EQ(png->Width, 540);
  ASSERT_EQ(png->Height, 960);
  const glm::ivec3 panel = png->At(270, 480);     // the settings content, cream
  const glm::ivec3 dimmed = png->At(270, 900);    // ground under the panel's dark backdrop
  EXPECT_GT(panel.r, 200);
  EXPECT_GT(panel.g, 200);
  EXPECT_LT(dimmed.r, 150);
  EXPECT_NE(panel, dimmed);

  Value("tap Canvas/SettingsPanel/Content/CloseButton");
  Value("wait 0.3");
  ASSERT_TRUE(Run("screenshot " + file.string())["ok"].get<bool>());
  png = render_test::ReadPng(file);
  const glm::ivec3 ground = png->At(270, 800); // above the footer
  EXPECT_GT(ground.g, ground.r) << "green ground once the panel is gone";
  EXPECT_GT(ground.g, ground.b);
}

// What the pixels of a square on the screen hold, to tell a picture from a flat disc.
struct Patch {
  int Gold = 0; // red and green well above blue
  int Blue = 0; // blue well above red
  int Flat = 0; // within a few steps of the given flat colour
};

Patch Look(const render_test::DecodedPng& png, glm::ivec2 centre, int half, glm::ivec3 flat) {
  Patch patch;
  for (int y = centre.y - half; y <= centre.y + half; ++y)
    for (int x = centre.x - half; x <= centre.x + half; ++x) {
      const glm::ivec3 p = png.At(x, y);
      patch.Gold += p.r > p.b + 80 && p.g > p.b + 40;
      patch.Blue += p.b > p.r + 40;
      patch.Flat += glm::all(glm::lessThanEqual(glm::abs(p - flat), glm::ivec3(6)));
    }
  return patch;
}

// The wallet's rows show the coin and the gem as pictures in their own colours, not as discs of
// the resources' colours with a letter.
TEST_F(Screen, AScreenshotShowsTheCoinAndGemIconsAsPictures) {
  Value("set Coin float 1250");
  Value("set Gem float 30");
  Value("restart");
  const auto file = data.Path() / "wallet.png";
  ASSERT_TRUE(Run("screenshot " + file.string())["ok"].get<bool>());
  const auto png = render_test::ReadPng(file);
  ASSERT_TRUE(png);
  // The rows' 24 px icons, at the panel's left, below its toggle.
  const struct {
    const char* Name;
    glm::ivec2 Centre;
    glm::ivec3 DiscColour;
    bool Gold;
  } icons[] = {{"Coin", {457, 51}, {0xF5, 0xC5, 0x42}, true}, {"Gem", {457, 83}, {0x3F, 0xC8, 0xE4}, false}};
  for (const auto& icon : icons) {
    SCOPED_TRACE(icon.Name);
    const Patch patch = Look(*png, icon.Centre, 8, icon.DiscColour);
    EXPECT_GT(icon.Gold ? patch.Gold : patch.Blue, 120) << "most of the 17 × 17 middle in the picture's colour";
    EXPECT_LT(patch.Flat, 30) << "not a flat disc";
  }
}

// What stands at the name is left as it was, and no frame runs for a refused picture.
TEST_F(Screen, AScreenshotIsRefusedOverAnythingButARegularFileAndInsideTheDataFolder) {
  namespace fs = std::filesystem;
  const fs::path kept = data / "kept.txt";
  std::ofstream(kept) << "mine";
  const fs::path fifo = data / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const fs::path link = data / "link.png";
  fs::create_symlink(kept, link);
  const fs::path folder = data / "pictures";
  fs::create_directory(folder);
  const fs::path store = Settings().DataFolder / app::GameHost::StoreFileName;
  const fs::path dataLink = data / "saves";
  fs::create_directory_symlink(Settings().DataFolder, dataLink);
  const struct {
    std::string name;
    const char* cause;
  } cases[] = {
      {fifo.string(), "it is a FIFO"},
      {link.string(), "it is a symbolic link"},
      {folder.string(), "it is a folder"},
      {store.string(), "inside the game's data folder"},
      {(Settings().DataFolder / "new.png").string(), "inside the game's data folder"},
      {(data / "pictures" / ".." / "data" / "x.png").string(), "inside the game's data folder"},
      {(dataLink / app::GameHost::StoreFileName).string(), "inside the game's data folder"},
      {folder.string() + "/", "not a file name"},
      {(data / "missing" / "x.png").string(), "does not exist"},
  };
  const auto storeBytes = fs::file_size(store);
  for (const auto& c : cases) {
    const auto frame = host->Engine().Time().FrameCount;
    const auto answer = Run("screenshot \"" + c.name + "\"");
    EXPECT_EQ(answer["ok"], false) << c.name;
    EXPECT_NE(answer.value("error", "").find(c.cause), std::string::npos) << c.name << " -> " << answer.dump();
    EXPECT_EQ(host->Engine().Time().FrameCount, frame) << c.name;
  }
  const auto nul = Run(std::string("screenshot ") + (data / "a").string() + '\0' + ".png");
  EXPECT_EQ(nul["ok"], false);
  EXPECT_NE(nul.value("error", "").find("NUL"), std::string::npos) << nul.dump();
  EXPECT_FALSE(fs::exists(data / "a"));

  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
  std::ifstream in(kept);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "mine");
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_EQ(fs::file_size(store), storeBytes);
  for (const auto& entry : fs::directory_iterator(Settings().DataFolder))
    EXPECT_NE(entry.path().extension(), ".png") << entry.path();
}

#ifdef __SANITIZE_ADDRESS__
extern "C" void __sanitizer_purge_allocator();
#endif

// Resident memory in kB, as the kernel counts it. Under the address sanitizer, freed memory is
// first held back in quarantine (up to 256 MB), so that is handed back to the system before.
long ResidentKilobytes() {
#ifdef __SANITIZE_ADDRESS__
  __sanitizer_purge_allocator();
#endif
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// Only captured frames are drawn, and drawing leaves nothing behind: a minute of headless play
// with a picture every ten seconds stays flat. Under the sanitizers the process starts far larger
// than a release build (which ends this run near 115 MB, 76 MB of it the driver's shared
// libraries), so the growth from the first picture to the last is what is measured; drawing every
// frame with nothing flushing the offscreen context grew it by hundreds of MB.
TEST_F(Screen, ALongRunWithScreenshotsDrawsOnlyThemAndStaysFlat) {
  const auto file = data / "frame.png";
  long first = 0;
  for (int shot = 0; shot < 6; ++shot) {
    Value("frames 600");
    ASSERT_TRUE(Run("screenshot " + file.string())["ok"].get<bool>());
    if (shot == 0) first = ResidentKilobytes();
  }
  const long growth = ResidentKilobytes() - first;
  EXPECT_LT(growth, 16 * 1024) << "kB grown over 3000 frames and 5 pictures";

  auto* capture = dynamic_cast<app::CaptureRenderer*>(&host->Engine().Renderer());
  ASSERT_NE(capture, nullptr);
  EXPECT_EQ(capture->FramesDrawn(), 6u);
  Value("frames 30");
  Value("restart");
  Value("frames 30");
  capture = dynamic_cast<app::CaptureRenderer*>(&host->Engine().Renderer());
  ASSERT_NE(capture, nullptr) << "ready again after a restart";
  EXPECT_EQ(capture->FramesDrawn(), 0u);
}

} // namespace
