#include "engine/files/DataFolder.h"

#include "engine/log/Log.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* FolderName = "acrefield";

fs::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* account = getpwuid(getuid()); account != nullptr && account->pw_dir != nullptr)
    return account->pw_dir;
  return {};
}

} // namespace

fs::path DefaultDataFolder() {
  // The XDG rules say a relative value is invalid and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && fs::path(xdg).is_absolute())
    return fs::path(xdg) / FolderName;
  fs::path home = HomeFolder();
  if (home.empty()) {
    fs::path fallback = fs::temp_directory_path() / FolderName;
    LogWarning("Neither XDG_DATA_HOME nor HOME is usable; keeping data in {}", fallback.string());
    return fallback;
  }
  return home / ".local" / "share" / FolderName;
}

bool EnsureFolder(const fs::path& folder, std::string* error) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (fs::is_directory(folder)) return true;
  if (error != nullptr) {
    *error = "cannot create folder " + folder.string() + ": " +
             (ec ? ec.message() : std::string("something that is not a folder is in the way"));
  }
  return false;
}

} // namespace engine
