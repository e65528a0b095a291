/*
 * Finds a free name for the damaged file, moves it there, then brings its companions along under
 * the same new name. A name counts as free only if neither the file nor a companion would collide,
 * so the set stays together. The main file goes first, and a companion that fails afterwards ends
 * the call without moving it back. Helpers return errno values rather than leaving them in errno,
 * so building the messages cannot disturb them.
 */
#include "engine/files/MoveAside.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {
namespace fs = std::filesystem;

namespace {

// Renames without ever replacing what is at `to`; EEXIST when something is.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // These two codes mean the file system or the kernel lacks the no-replace flag; other errors are
  // final.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // The file system cannot refuse to replace: check first.
  struct stat info {};
  if (::lstat(to.c_str(), &info) == 0) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path result = file;
  result += suffix;
  return result;
}

// lstat also counts a dangling symbolic link as present, so its name is not taken for free.
bool Exists(const fs::path& file) {
  struct stat info {};
  return ::lstat(file.c_str(), &info) == 0;
}

bool IsEmptyRegularFile(const fs::path& file) {
  struct stat info {};
  return ::lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0;
}

std::string StampText(DateTime stamp) {
  // For 5 March 2024, 07:08:09 this gives "20240305-070809"; zero padding makes names sort by
  // time.
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", stamp.Year(), stamp.Month(), stamp.Day(),
                stamp.Hour(), stamp.Minute(), stamp.Second());
  return text;
}

void SetError(std::string* error, std::string message) {
  if (error != nullptr) *error = std::move(message);
}

} // namespace

std::optional<fs::path> MoveAside(const fs::path& file, DateTime stamp, std::string* error) {
  const std::string base = file.string() + ".unreadable-" + StampText(stamp);
  // Attempt 1 uses the bare name, attempt 2 adds "-2", and the last one tried ends in "-999".
  for (int attempt = 1; attempt < 1000; ++attempt) {
    const fs::path aside = attempt == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(attempt));
    // Checked before the main file moves, since afterwards a taken companion name could no longer
    // be avoided by trying another.
    if (Exists(WithSuffix(aside, "-wal")) || Exists(WithSuffix(aside, "-shm"))) continue;
    const int rc = RenameNoReplace(file, aside);
    if (rc == EEXIST) continue;
    if (rc != 0) {
      SetError(error, "cannot move " + file.string() + " aside to " + aside.string() + ": " + std::strerror(rc));
      return std::nullopt;
    }
    // A WAL left beside a fresh file would be replayed into it, so it goes along.
    for (const char* suffix : {"-wal", "-shm"}) {
      const fs::path from = WithSuffix(file, suffix);
      if (!Exists(from)) continue;
      // If the removal fails, the empty WAL is renamed like any other companion.
      if (std::string_view(suffix) == "-wal" && IsEmptyRegularFile(from) && ::unlink(from.c_str()) == 0) continue;
      const int sideRc = RenameNoReplace(from, WithSuffix(aside, suffix));
      if (sideRc != 0) {
        SetError(error, "moved " + file.string() + " aside to " + aside.string() + " but cannot move " +
                            from.string() + ": " + std::strerror(sideRc));
        return std::nullopt;
      }
    }
    return aside;
  }
  SetError(error, "cannot find a free name to move " + file.string() + " aside");
  return std::nullopt;
}

} // namespace engine
