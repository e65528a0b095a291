// The automation's command table: one entry a name, each described in README.md, and every
// line of the wrong shape refused with the entry's usage before its handler runs.
#include "app/AutomationCommands.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

// The first word of every `code span` in the first cell of the rows of README's command table.
std::set<std::string> ReadmeCommands() {
  std::ifstream readme(std::filesystem::path(ACREFIELD_CONTENT_DIR).parent_path() / "README.md");
  EXPECT_TRUE(readme) << "README.md beside the content folder";
  std::set<std::string> names;
  bool inTable = false;
  // Captures up to the first space or closing backtick, so a span with arguments yields its
  // command name alone.
  const std::regex span("`([^` ]+)[^`]*`");
  for (std::string line; std::getline(readme, line);) {
    if (line.starts_with("| command |")) {
      inTable = true;
    } else if (inTable && !line.starts_with("|")) {
      // The table ends at the first line without a leading bar, so later tables in the README are
      // not read.
      break;
    } else if (inTable && line.starts_with("| `")) {
      // Cuts at the first bar with a space on both sides, so code spans in the later cells do not
      // count as commands.
      const std::string firstCell = line.substr(1, line.find(" | ", 1));
      for (std::sregex_iterator it(firstCell.begin(), firstCell.end(), span), end; it != end; ++it)
        names.insert((*it)[1]);
    }
  }
  return names;
}

TEST(AutomationCommands, EachNameIsOneEntryAndReadmeDescribesExactlyThese) {
  std::set<std::string> names;
  for (const app::AutomationCommand& command : app::AutomationCommands()) {
    EXPECT_TRUE(names.insert(std::string(command.Name)).second) << "two entries named " << command.Name;
    EXPECT_NE(command.Handler, nullptr) << command.Name;
    EXPECT_TRUE(command.Usage.starts_with(command.Name)) << command.Name;
  }
  // Comparing whole sets fails both for a command the README lacks and for a README row without a
  // command.
  EXPECT_EQ(ReadmeCommands(), names);
}

class AutomationCommandShapes : public testing_support::GameFixture {};

TEST_F(AutomationCommandShapes, TooFewOrTooManyWordsAreRefusedWithTheUsageAndChangeNothing) {
  Launch();
  const auto before = Run("state")["state"];
  for (const app::AutomationCommand& command : app::AutomationCommands()) {
    const std::string usage = "usage: " + std::string(command.Usage);
    // Builds the name followed by `count` words: a count of 2 gives "name 1 1".
    const auto withArgs = [&](size_t count) {
      std::string line(command.Name);
      for (size_t i = 0; i < count; ++i) line += " 1";
      return line;
    };
    // A command that needs no words has no line too short for it, and Min - 1 would wrap round to
    // a huge count.
    if (command.Args.Min > 0) {
      EXPECT_EQ(Run(withArgs(command.Args.Min - 1))["error"], usage) << command.Name;
    }
    // An unbounded command has no line that is too long.
    if (command.Args.Bounded()) {
      EXPECT_EQ(Run(withArgs(command.Args.Max + 1))["error"], usage) << command.Name;
    }
  }
  // An equal state shows that no refused line had an effect on it; a stop of the game is checked
  // separately.
  EXPECT_EQ(Run("state")["state"], before);
  EXPECT_FALSE(driver->Stopped());
}

TEST_F(AutomationCommandShapes, AnUnknownNameIsRefusedWhateverFollowsIt) {
  Launch();
  const struct {
    const char* line;
    const char* name;
  } cases[] = {{"bogus", "bogus"}, {"bogus 1 2", "bogus"}, {"Frames 1", "Frames"}, {"\"\" 1", ""}};
  // The whole answer is compared, so the error must quote the first word alone: "bogus 1 2" is
  // reported as "bogus".
  for (const auto& c : cases)
    EXPECT_EQ(Run(c.line), (nlohmann::json{{"ok", false}, {"error", std::string("unknown command: ") + c.name}}))
        << c.line;
}

} // namespace
