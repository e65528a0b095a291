/*
 * Decides from file metadata whether a user-named path may be written, and hands accepted ones to
 * the atomic writer. The check returns a problem text or nothing, which the write turns into its
 * false result and error. The folder test is separate: the write does not call it, so a caller
 * that guards a folder must ask it first.
 */
#include "engine/files/OutputFile.h"

#include "engine/files/AtomicFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace fs = std::filesystem;

namespace {

// The link case can only match a mode from lstat, since stat reports what the link points at.
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// Links resolved; the last parts may not exist yet. Empty when it cannot be resolved.
fs::path Resolved(const fs::path& path) {
  std::error_code ec;
  fs::path resolved = fs::weakly_canonical(fs::absolute(path, ec), ec);
  return ec ? fs::path() : resolved;
}

} // namespace

std::optional<std::string> OutputFileProblem(const fs::path& file) {
  const std::string& name = file.native();
  // Checked first, because c_str() would end at the NUL and the system calls would see a shorter,
  // different path.
  if (name.find('\0') != std::string::npos) return "the file name holds a NUL byte";
  if (file.filename().empty()) return "cannot write " + name + ": not a file name";
  struct stat info {};
  if (::lstat(file.c_str(), &info) == 0) {
    if (S_ISREG(info.st_mode)) return std::nullopt;
    return "will not write over " + name + ": it is " + KindOf(info.st_mode);
  }
  if (errno != ENOENT) return "cannot look at " + name + ": " + std::strerror(errno);
  // A new file: its folder must be there to hold it.
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  // Unlike the file itself, the folder may be a symbolic link, so stat follows it.
  if (::stat(folder.c_str(), &info) != 0) {
    if (errno == ENOENT) return "cannot write " + name + ": its folder " + folder.string() + " does not exist";
    return "cannot look at " + folder.string() + ": " + std::strerror(errno);
  }
  if (!S_ISDIR(info.st_mode)) return "cannot write " + name + ": " + folder.string() + " is not a folder";
  return std::nullopt;
}

std::optional<bool> IsInsideFolder(const fs::path& file, const fs::path& folder) {
  const fs::path parent = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const fs::path place = Resolved(parent);
  const fs::path guarded = Resolved(folder);
  if (place.empty() || guarded.empty()) return std::nullopt;
  // The file itself is not resolved: a link there is refused by OutputFileProblem, never followed.
  const fs::path target = place / file.filename();
  auto t = target.begin();
  // Compares whole path parts, not characters: with /data/game guarded, /data/game/shots/a.png is
  // inside, but /data/game2/a.png is not, as "game2" differs from "game". Running out of target
  // parts first means the file lies above the folder.
  for (auto g = guarded.begin(); g != guarded.end(); ++g, ++t) {
    if (g->empty() && std::next(g) == guarded.end()) break; // a trailing separator
    if (t == target.end() || *t != *g) return false;
  }
  return true;
}

bool WriteOutputFile(const fs::path& file, std::string_view bytes, std::string* error) {
  if (auto problem = OutputFileProblem(file)) {
    if (error != nullptr) *error = std::move(*problem);
    return false;
  }
  return WriteFileAtomic(file, bytes, error);
}

} // namespace engine
