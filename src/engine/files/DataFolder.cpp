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
  // Only the error_code forms: a parent that cannot be searched is an answer, not an exception.
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::error_code statusEc;
  const fs::file_status status = fs::status(folder, statusEc);
  if (fs::is_directory(status)) return true;
  if (error != nullptr) {
    std::string cause;
    if (ec) cause = ec.message();
    else if (statusEc) cause = statusEc.message();
    else cause = "something that is not a folder is in the way";
    *error = "cannot create folder " + folder.string() + ": " + cause;
  }
  return false;
}

} // namespace engine
