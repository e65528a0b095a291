// The automation protocol's answers and its refusals.
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace {

class Protocol : public testing_support::GameFixture {};

TEST_F(Protocol, BadCommandsAnswerAnErrorAndChangeNothing) {
  Launch();
  const auto before = Run("state")["state"];
  for (const char* line : {"bogus", "frames", "frames -1", "frames 1.5", "frames 99999999999", "wait x", "key P sideways",
                           "key NoSuchKey down", "get", "get PlayerLevel bool", "set PlayerLevel int abc",
                           "clock", "clock +x", "clock set \"2026-13-01 00:00:00\"", "clock set \"2026-01-01\"",
                           "focus maybe", "pause now", "state extra", "get \"unterminated"}) {
    auto answer = Run(line);
    EXPECT_EQ(answer["ok"], false) << line;
    EXPECT_TRUE(answer["error"].is_string()) << line;
  }
  EXPECT_EQ(Run("state")["state"], before);
  EXPECT_TRUE(Run("# a comment").is_null());
  EXPECT_TRUE(Run("   ").is_null());
}

TEST_F(Protocol, GetWithoutAKindAnswersWhatIsStored) {
  Launch();
  Value("set Coin float 2.5");
  EXPECT_EQ(Value("get Coin"), 2.5);
  EXPECT_EQ(Value("get AppVersion"), "1.0.0");
  EXPECT_EQ(Value("get FirstOpen"), 1);
  EXPECT_TRUE(Value("get NeverWritten").is_null());
  EXPECT_EQ(Value("get Coin int"), 0) << "the wrong kind reads as the default";
}

TEST_F(Protocol, ClockMovesOnlyWhenToldOrWithFrames) {
  Launch();
  const std::string start = Run("state")["state"]["clock"];
  EXPECT_EQ(Value("clock +3600"), "2026-01-01 10:00:0" + start.substr(start.size() - 1));
  EXPECT_EQ(Value("clock set \"2026-03-04 05:06:07\""), "2026-03-04 05:06:07");
  Value("wait 2");
  EXPECT_EQ(Run("state")["state"]["clock"], "2026-03-04 05:06:09");
  Value("restart");
  EXPECT_EQ(Run("state")["state"]["clock"].get<std::string>().substr(0, 16), "2026-03-04 05:06") << "kept across restart";
}

TEST_F(Protocol, PausingSavesEachSecondOfPlayOnce) {
  Launch();
  Value("wait 10");
  Value("pause");
  Value("resume");
  Value("pause");
  EXPECT_NEAR(Value("get TotalPlaytime float").get<double>(), 10.0, 0.05);
  Value("wait 5");
  EXPECT_EQ(Run("state")["state"]["playTime"]["total"], 15);
  Value("crash");
  EXPECT_NEAR(Value("get TotalPlaytime float").get<double>(), 10.0, 0.05) << "unsaved play time goes with a crash";
}

// The shipped binary reads a script from standard input and answers a line per command.
TEST(ProtocolBinary, AnswersTheLevelScriptThroughStandardInput) {
  testing_support::TempFolder folder;
  const auto script = folder / "script.txt";
  std::ofstream(script) << "get PlayerLevel int\nkey P down\nframes 2\nget PlayerLevel int\ncrash\nget PlayerLevel int\n";
  const std::string command = std::string(ACREFIELD_BINARY) + " --headless --data-dir " + (folder / "data").string() +
                              " --script - < " + script.string() + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::vector<int> levels;
  char line[4096];
  while (fgets(line, sizeof line, pipe)) {
    auto answer = nlohmann::json::parse(line);
    EXPECT_TRUE(answer["ok"].get<bool>()) << line;
    if (answer.contains("key")) levels.push_back(answer["value"].get<int>());
  }
  EXPECT_EQ(pclose(pipe), 0);
  EXPECT_EQ(levels, (std::vector<int>{0, 1, 1}));
}

} // namespace
