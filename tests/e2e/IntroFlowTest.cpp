// The first start as a player meets it, through the automation protocol alone on the shipped
// content: the intro plays, is skipped (or watched to its end), the farm is named, and the game goes
// on in the base with the quests started. And the switch that starts a game past the intro.
#include "support/GameFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

class IntroFlow : public testing_support::GameFixture {
protected:
  void SetUp() override {
    auto settings = Settings();
    settings.SkipIntro = false;
    Launch(settings);
  }
  nlohmann::json Intro() { return Run("state")["state"]["intro"]; }
  std::vector<std::string> Widgets(const std::string& prefix) {
    return Value("widgets " + prefix).get<std::vector<std::string>>();
  }
};

TEST_F(IntroFlow, AFirstStartPlaysTheIntroAndTheNamedFarmGoesOnInTheBase) {
  EXPECT_EQ(Intro()["phase"], "playing");
  EXPECT_EQ(Widgets(""), std::vector<std::string>{"Canvas/CinematicFirstSkipBtn"})
      << "the skip is all there is to press";
  Value("wait 3");
  EXPECT_NEAR(Intro()["time"].get<double>(), 3.0, 0.05);

  Value("tap Canvas/CinematicFirstSkipBtn");
  EXPECT_EQ(Intro()["phase"], "naming");
  EXPECT_EQ(Widgets(""), (std::vector<std::string>{"Canvas/RenamePanel/Content/RenameInputField"}))
      << "the name, and nothing else, until it holds some text";
  Value("frames 1");
  Value("type \"Sunny Acres\"");
  Value("frames 1");
  Value("tap Canvas/RenamePanel/Content/RenameBtn");
  EXPECT_EQ(Intro()["phase"], "ending");
  EXPECT_TRUE(Widgets("").empty()) << "the input is off on the way to the base";

  Value("wait 1.5");
  EXPECT_EQ(Intro()["phase"], "done");
  EXPECT_EQ(Run("state")["state"]["area"], "base");
  EXPECT_EQ(Value("get isFirstCinematicCompleted int"), 1);
  EXPECT_EQ(Value("get IsQuestsStarted int"), 1);
  EXPECT_EQ(Value("get FarmName text"), "Sunny Acres");
  EXPECT_EQ(Value("text BaseArea/FarmSigns/Wheat/Board/Face/Name"), "Sunny Acres");
  EXPECT_EQ(Value("visible Canvas/LoadingScreen"), false);
  for (const char* playing : {"Canvas/Joystick", "Canvas/SettingsButton", "Canvas/Footer/Page2Button"})
    EXPECT_EQ(Widgets(playing), std::vector<std::string>{playing});

  // The farmer walks as soon as the intro is over.
  const auto before = Run("state")["state"]["player"]["position"];
  Value("joystick 0 1 1");
  EXPECT_NE(Run("state")["state"]["player"]["position"], before);

  Value("crash");
  EXPECT_EQ(Intro()["phase"], "done");
  EXPECT_EQ(Value("visible Canvas/CinematicFirstSkipBtn"), false);
}

TEST_F(IntroFlow, WatchedToItsEndTheIntroAsksForTheNameByItself) {
  const double length = Intro()["length"].get<double>();
  Value("wait " + std::to_string(length - 0.5));
  EXPECT_EQ(Intro()["phase"], "playing");
  Value("wait 0.6");
  EXPECT_EQ(Intro()["phase"], "naming");
  EXPECT_EQ(Value("visible Canvas/RenamePanel"), true);
  EXPECT_EQ(Value("visible Canvas/CinematicFirstSkipBtn"), false);
}

// The command line's switch for tests and tools: a first start goes straight into play.
TEST(IntroSwitch, SkipIntroStartsAFirstGamePastTheIntro) {
  for (const bool skip : {false, true}) {
    testing_support::TempFolder folder;
    const auto script = folder / "script.txt";
    std::ofstream(script) << "get isFirstCinematicCompleted int\nget IsQuestsStarted int\n";
    const std::string command = std::string(ACREFIELD_BINARY) + " --headless" + (skip ? " --skip-intro" : "") +
                                " --data-dir " + (folder / "data").string() + " --script " + script.string() +
                                " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<int> values;
    char line[4096];
    while (fgets(line, sizeof line, pipe)) values.push_back(nlohmann::json::parse(line)["value"].get<int>());
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(values, (std::vector<int>{skip ? 1 : 0, skip ? 1 : 0})) << (skip ? "--skip-intro" : "no switch");
  }
}

} // namespace
