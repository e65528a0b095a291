#include "engine/files/TemporaryFiles.h"

#include "engine/log/Log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view Marker = ".tmp-";

// Strips one run of digits off the end of `text`; false when there is none.
bool StripDigits(std::string_view& text) {
  size_t digits = 0;
  while (digits < text.size() && text[text.size() - 1 - digits] >= '0' && text[text.size() - 1 - digits] <= '9')
    ++digits;
  text.remove_suffix(digits);
  return digits > 0;
}

} // namespace

fs::path TemporaryName(const fs::path& file) {
  static std::atomic<unsigned> counter{0};
  std::string name = ".";
  name += file.filename().string();
  name += Marker;
  name += std::to_string(::getpid());
  name += '-';
  name += std::to_string(counter.fetch_add(1));
  return file.parent_path() / name;
}

bool IsTemporaryName(std::string_view name) {
  if (!StripDigits(name) || !name.ends_with('-')) return false;
  name.remove_suffix(1);
  if (!StripDigits(name) || !name.ends_with(Marker)) return false;
  name.remove_suffix(Marker.size());
  return name.size() >= 2 && name.front() == '.';
}

int RemoveStaleTemporaryFiles(const fs::path& folder) {
  int removed = 0;
  std::error_code ec;
  // Symbolic links to folders are not entered, so nothing outside the folder is reached.
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  if (ec) {
    LogWarning("cannot look for stale temporary files in {}: {}", folder.string(), ec.message());
    return 0;
  }
  for (const fs::recursive_directory_iterator end; it != end; it.increment(ec)) {
    if (ec) {
      LogWarning("cannot look further for stale temporary files in {}: {}", folder.string(), ec.message());
      break;
    }
    if (!IsTemporaryName(it->path().filename().string())) continue;
    // lstat, so a link with such a name is left alone; unlink never removes a folder.
    struct stat info {};
    if (::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (::unlink(it->path().c_str()) == 0)
      ++removed;
    else
      LogWarning("cannot remove the stale temporary file {}: {}", it->path().string(), std::strerror(errno));
  }
  return removed;
}

} // namespace engine
