/*
 * Covers where the data folder lies by default and how it is created. The location tests set HOME
 * and XDG_DATA_HOME for their own duration; the creation tests work in temporary folders and put
 * obstacles in the way. A refusal must come back as false with the path in the message, not as an
 * exception.
 */
#include "engine/files/DataFolder.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>

namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for one test and puts it back after.
class ScopedEnv {
public:
  // A null value clears the variable. The name is kept as a pointer, so it must outlive this
  // object; the string literals used here do.
  ScopedEnv(const char* name, const char* value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    if (value != nullptr)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (_old)
      ::setenv(_name, _old->c_str(), 1);
    else
      ::unsetenv(_name);
  }

private:
  const char* _name;
  std::optional<std::string> _old;
};

TEST(DataFolder, FollowsXdgDataHomeOnlyWhenAbsolute) {
  // Pinning HOME makes the fallback path predictable on any machine.
  ScopedEnv home("HOME", "/home/farmer");
  const struct {
    const char* xdg;
    const char* expected;
  } cases[] = {
      {"/xdg/data", "/xdg/data/acrefield"},
      {nullptr, "/home/farmer/.local/share/acrefield"},
      {"", "/home/farmer/.local/share/acrefield"},
      {"relative/data", "/home/farmer/.local/share/acrefield"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xdg != nullptr ? c.xdg : "(unset)");
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(engine::DefaultDataFolder(), fs::path(c.expected));
  }
}

TEST(DataFolder, EnsureFolderCreatesParentsAndAcceptsAnExistingFolder) {
  testing_support::TempFolder folder;
  const fs::path nested = folder / "a" / "b" / "acrefield";
  std::string error;
  ASSERT_TRUE(engine::EnsureFolder(nested, &error)) << error;
  EXPECT_TRUE(fs::is_directory(nested));
  EXPECT_TRUE(engine::EnsureFolder(nested, &error)) << error;
}

TEST(DataFolder, EnsureFolderRefusesAFileInTheWay) {
  testing_support::TempFolder folder;
  std::ofstream(folder / "acrefield") << "not a folder";
  // The first path is the file itself, the second would have to pass through it.
  const fs::path paths[] = {folder / "acrefield", folder / "acrefield" / "sub"};
  for (const fs::path& path : paths) {
    SCOPED_TRACE(path.string());
    std::string error;
    EXPECT_FALSE(engine::EnsureFolder(path, &error));
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
  }
}

TEST(DataFolder, EnsureFolderAnswersForAParentThatCannotBeSearched) {
  if (geteuid() == 0) GTEST_SKIP() << "root searches any folder, whatever its mode";
  testing_support::TempFolder folder;
  const fs::path locked = folder / "locked";
  fs::create_directory(locked);
  // Without search permission on this folder, even asking whether "inner" exists fails.
  chmod(locked.c_str(), 0);
  const fs::path path = locked / "inner" / "acrefield";
  std::string error;
  // Starts as true so that a call that throws cannot pass the check for false below.
  bool made = true;
  EXPECT_NO_THROW(made = engine::EnsureFolder(path, &error));
  // The mode is restored before the checks, so the temporary folder can be removed whatever they
  // find.
  chmod(locked.c_str(), 0755);
  EXPECT_FALSE(made);
  EXPECT_NE(error.find(path.string()), std::string::npos) << error;
  // The first letter is left out so that either case of it matches.
  EXPECT_NE(error.find("ermission denied"), std::string::npos) << error;
}

} // namespace
