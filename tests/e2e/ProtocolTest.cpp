// The automation protocol's answers and its refusals.
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// Sends command lines to a running game and checks the JSON that comes back, then checks the built
// binary from outside. The fixture tests launch first and use Run for the whole answer, with its
// ok and error fields, or Value where only the result matters. Refusals are judged twice: by the
// answer, and by a state snapshot taken before the commands that must equal one taken after. The
// binary tests share nothing with the fixture; they start a process through a shell pipe and judge
// its output and exit status.
class Protocol : public testing_support::GameFixture {};

TEST_F(Protocol, BadCommandsAnswerAnErrorAndChangeNothing) {
  Launch();
  const auto before = Run("state")["state"];
  // Covers an unknown command, missing arguments, numbers that are negative, fractional or too
  // large, surplus words and an unclosed quote. Only the presence of an error text is required
  // here, not its wording.
  for (const char* line : {"bogus", "frames", "frames -1", "frames 1.5", "frames 99999999999", "wait x", "key P sideways",
                           "key NoSuchKey down", "get", "get PlayerLevel bool", "set PlayerLevel int abc",
                           "clock", "clock +x", "clock set \"2026-13-01 00:00:00\"", "clock set \"2026-01-01\"",
                           "focus maybe", "pause now", "state extra", "get \"unterminated"}) {
    auto answer = Run(line);
    EXPECT_EQ(answer["ok"], false) << line;
    EXPECT_TRUE(answer["error"].is_string()) << line;
  }
  EXPECT_EQ(Run("state")["state"], before);
}

// Commands that are well formed but ask for what cannot be: each names its cause.
TEST_F(Protocol, ImpossibleRequestsAreRefusedWithTheirCause) {
  Launch();
  const auto before = Run("state")["state"];
  const auto clockBefore = host->VirtualClock().Now();
  const struct {
    // A std::string rather than a const char*, because two cases carry a NUL. With the s suffix
    // the characters after it are kept; a C string would stop there and send the valid "set Coin
    // int 5".
    std::string line;
    const char* cause;
  } cases[] = {
      {"pointer up", "no finger is down"},
      {"pointer up 10 10", "no finger is down"},
      {"type hello", "no text input has the focus"},
      {"set \"\" int 5", "the key is empty"},
      {"wait -1", "out of range"},
      {"wait inf", "bad seconds"},
      {"clock +-3600", "only moves forward"},
      {"clock +nan", "bad seconds"},
      {"clock +inf", "bad seconds"},
      {"clock +1e12", "would pass the year 9999"},
      {"clock +1e300", "would pass the year 9999"},
      {"clock set \"1969-12-31 23:59:59\"", "outside the years 1970 to 9999"},
      {"clock set \"0001-01-01 00:00:00\"", "outside the years 1970 to 9999"},
      {"set Coin int 5\0 9"s, "NUL"},
      {"get Pla\0yerLevel int"s, "NUL"},
  };
  for (const auto& c : cases) {
    auto answer = Run(c.line);
    EXPECT_EQ(answer["ok"], false) << c.line;
    // A missing error field reads as an empty text, so the case fails with the answer printed
    // instead of throwing.
    EXPECT_NE(answer.value("error", "").find(c.cause), std::string::npos) << c.line << " -> " << answer.dump();
  }
  EXPECT_EQ(Run("state")["state"], before);
  // The clock in the state is text in whole seconds, so a smaller movement would show only in this
  // comparison.
  EXPECT_EQ(host->VirtualClock().Now(), clockBefore);
  EXPECT_TRUE(Value("get \"\"").is_null()) << "nothing was stored under the empty key";
  // The refused second press must leave the first finger down, which the accepted "pointer up"
  // then shows.
  Value("pointer down 5 5");
  EXPECT_EQ(Run("pointer down 6 6")["ok"], false) << "one finger";
  EXPECT_EQ(Run("pointer up")["ok"], true);
}

// Every frame is 1/60 s to the tick on the virtual clock: 3000 frames are 50 s, not 51. (An hour
// of frames, the same arithmetic over 216 000 steps, is in the clock's own tests; the game's
// frames are too slow under the sanitizers to run an hour of them here.)
TEST_F(Protocol, FramesMoveTheClockExactlyASixtiethOfASecondEach) {
  Launch();
  const auto start = host->VirtualClock().Now();
  EXPECT_EQ(Run("frames 3000")["frames"], 3000);
  // 3000 / 60 = 50 s. Frames rounded to 17 ms would add up to 51 s, and frames cut to 16 ms to 48
  // s.
  EXPECT_EQ(host->VirtualClock().Now() - start, engine::TimeSpan{50 * engine::TicksPerSecond});
  EXPECT_EQ(Run("wait 1.5")["frames"], 90);
  EXPECT_EQ(Run("wait 0.008")["frames"], 0) << "round(0.48)";
  EXPECT_EQ(Run("wait 0.009")["frames"], 1) << "round(0.54)";
  Value("frames 2");
  // 3000 + 90 + 0 + 1 + 2 = 3093 frames, or 51.55 s. Multiplying before dividing rounds the sum
  // once at most, not once a frame.
  EXPECT_EQ(host->VirtualClock().Now() - start, engine::TimeSpan{3093 * engine::TicksPerSecond / 60});
  EXPECT_DOUBLE_EQ(host->Engine().Time().DeltaTime, 1.0 / 60.0) << "the game sees 1/60 s frames";
}

// Presses before one frame all count; the P key levels the player once a press.
TEST_F(Protocol, EveryQueuedKeyPressCounts) {
  Launch();
  const int level = Run("state")["state"]["player"]["level"];
  // P is down at the end of both frames, so comparing only the key's final position would miss the
  // second press.
  for (const char* line : {"key P down", "frames 1", "key P up", "key P down", "frames 1"}) Value(line);
  EXPECT_EQ(Run("state")["state"]["player"]["level"], level + 2) << "a release and a press in one frame";
  // P starts held and ends released with two presses between, so the final position alone would
  // show none.
  for (const char* line : {"key P up", "key P down", "key P up", "key P down", "key P up", "frames 1"}) Value(line);
  EXPECT_EQ(Run("state")["state"]["player"]["level"], level + 4) << "two presses in one frame";
}

// Every line read gets one answer, so a script's answers pair with its lines: a blank or comment
// line answers {"ok":true} and changes nothing.
TEST_F(Protocol, BlankAndCommentLinesAnswerOkAndChangeNothing) {
  Launch();
  const auto before = Run("state")["state"];
  // The answer is compared as a whole object, so an extra field fails too.
  for (const char* line : {"", "   ", "\t", "\r", "# a comment", "   # an indented one", "#"})
    EXPECT_EQ(Run(line), (nlohmann::json{{"ok", true}})) << '"' << line << '"';
  EXPECT_EQ(Run("state")["state"], before);

  // Six lines, answered in order at indexes 0 to 5: comment, blank, key, spaces, frames with a
  // trailing comment, get.
  std::istringstream script("# level once\n\nkey P down\n  \nframes 1 # one frame\nget PlayerLevel int\n");
  std::ostringstream answers;
  EXPECT_EQ(driver->Run(script, answers), 0);
  std::vector<nlohmann::json> lines;
  std::istringstream stream(answers.str());
  for (std::string line; std::getline(stream, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 6u) << answers.str();
  for (size_t i : {0u, 1u, 3u}) EXPECT_EQ(lines[i], (nlohmann::json{{"ok", true}})) << i;
  EXPECT_EQ(lines[4]["frames"], 1) << "a comment after a command leaves the command";
  EXPECT_EQ(lines[5]["value"], before["player"]["level"].get<int>() + 1);
}

TEST_F(Protocol, GetWithoutAKindAnswersWhatIsStored) {
  Launch();
  Value("set Coin float 2.5");
  EXPECT_EQ(Value("get Coin"), 2.5);
  EXPECT_EQ(Value("get AppVersion"), "1.0.0");
  EXPECT_EQ(Value("get FirstOpen"), 1);
  EXPECT_TRUE(Value("get NeverWritten").is_null());
  // The stored float 2.5 is not converted, which would have given 2.
  EXPECT_EQ(Value("get Coin int"), 0) << "the wrong kind reads as the default";
}

TEST_F(Protocol, ClockMovesOnlyWhenToldOrWithFrames) {
  Launch();
  const std::string start = Run("state")["state"]["clock"];
  // The start may take a few seconds of game time, so the last digit is taken from the clock
  // itself: 09:00:03 becomes 10:00:03. This holds while the start stays under ten seconds.
  EXPECT_EQ(Value("clock +3600"), "2026-01-01 10:00:0" + start.substr(start.size() - 1));
  EXPECT_EQ(Value("clock +0"), "2026-01-01 10:00:0" + start.substr(start.size() - 1));
  EXPECT_EQ(Value("clock set \"9999-12-31 23:59:00\""), "9999-12-31 23:59:00");
  EXPECT_EQ(Value("clock +59"), "9999-12-31 23:59:59") << "up to the last second";
  // Setting the clock may take it back, here from 9999 to 1970, while "clock +" refuses a negative
  // step.
  EXPECT_EQ(Value("clock set \"1970-01-01 00:00:00\""), "1970-01-01 00:00:00");
  EXPECT_EQ(Value("clock set \"2026-03-04 05:06:07\""), "2026-03-04 05:06:07");
  Value("wait 2");
  EXPECT_EQ(Run("state")["state"]["clock"], "2026-03-04 05:06:09");
  Value("restart");
  // The first 16 characters end at the minute, leaving room for the seconds the restart itself
  // plays.
  EXPECT_EQ(Run("state")["state"]["clock"].get<std::string>().substr(0, 16), "2026-03-04 05:06") << "kept across restart";
}

TEST_F(Protocol, PausingSavesEachSecondOfPlayOnce) {
  Launch();
  // The start's own frames (the base settling before input comes back) are play too.
  const double started = Run("state")["state"]["playTime"]["session"].get<double>();
  Value("wait 10");
  Value("pause");
  Value("resume");
  // Nothing is played between resume and this pause, so adding the session again would store about
  // 10 s too much.
  Value("pause");
  EXPECT_NEAR(Value("get TotalPlaytime float").get<double>(), started + 10.0, 0.05);
  Value("wait 5");
  // The running total includes the 5 s just waited, though the store still holds the sum from the
  // last pause.
  EXPECT_EQ(Run("state")["state"]["playTime"]["total"], 15);
  Value("crash");
  EXPECT_NEAR(Value("get TotalPlaytime float").get<double>(), started + 10.0, 0.05)
      << "unsaved play time goes with a crash";
}

// The shipped binary reads a script from standard input and answers a line per command.
TEST(ProtocolBinary, AnswersTheLevelScriptThroughStandardInput) {
  testing_support::TempFolder folder;
  const auto script = folder / "script.txt";
  std::ofstream(script)
      << "get PlayerLevel int\n# level up once\nkey P down\nframes 2\n\nget PlayerLevel int\ncrash\nget PlayerLevel int\n";
  // Standard error is dropped because every line read from the pipe is parsed as JSON.
  const std::string command = std::string(ACREFIELD_BINARY) + " --headless --data-dir " + (folder / "data").string() +
                              " --script - < " + script.string() + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::vector<int> levels;
  int answers = 0;
  char line[4096];
  while (fgets(line, sizeof line, pipe)) {
    auto answer = nlohmann::json::parse(line);
    EXPECT_TRUE(answer["ok"].get<bool>()) << line;
    // Only the answers to get carry a key, so this gathers three levels: before the press, after
    // it, and after the crash, which must keep the raised level.
    if (answer.contains("key")) levels.push_back(answer["value"].get<int>());
    ++answers;
  }
  EXPECT_EQ(pclose(pipe), 0);
  EXPECT_EQ(levels, (std::vector<int>{0, 1, 1}));
  EXPECT_EQ(answers, 8) << "one answer a line, the comment and the blank line too";
}

struct BinaryRun {
  // Stays -1 when the pipe cannot be opened or the shell does not exit normally.
  int status = -1;
  std::string output; // standard output and error
};

BinaryRun RunBinary(const std::string& arguments) {
  // Both output streams go into the one pipe, and the empty input means a binary that reads it
  // meets the end at once instead of waiting.
  const std::string command = std::string(ACREFIELD_BINARY) + " " + arguments + " 2>&1 < /dev/null";
  BinaryRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  const int status = pclose(pipe);
  // pclose gives a wait status, not the exit code: an exit with 1 arrives as 256 on Linux.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(ProtocolBinary, VersionPrintsTheVersionAndExits) {
  const auto run = RunBinary("--version");
  EXPECT_EQ(run.status, 0);
  // Errors are in this output too, so a single stray log line fails the comparison.
  EXPECT_EQ(run.output, std::string("acrefield ") + ACREFIELD_VERSION + "\n");
}

// A script that cannot be read stops the game before it starts, so no save is touched.
TEST(ProtocolBinary, AScriptThatCannotBeReadIsAnErrorNamingIt) {
  testing_support::TempFolder folder;
  const struct {
    std::filesystem::path script;
    const char* cause;
  } cases[] = {{folder.Path(), "it is a folder"}, {folder / "missing.txt", "No such file"}};
  for (const auto& c : cases) {
    const auto run =
        RunBinary("--headless --data-dir " + (folder / "data").string() + " --script " + c.script.string());
    // A run that never started also has a non-zero status, -1; the two text checks below rule that
    // out, as its output is empty.
    EXPECT_NE(run.status, 0) << c.script;
    EXPECT_NE(run.output.find(c.script.string()), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.cause), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(folder / "data")) << c.script;
  }
}

} // namespace
