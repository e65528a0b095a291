/*
 * Replaces whole files through a temporary sibling and reads whole files back. A write goes
 * through create, write, sync, close, type check, rename and folder sync, in that order, so the
 * target's name never points at half-written bytes. Failures before the rename remove the
 * temporary file; after it there is nothing left to remove. Both kinds of sync pass through one
 * helper that keeps a per-thread count.
 */
#include "engine/files/AtomicFile.h"

#include "engine/files/RegularFile.h"
#include "engine/files/TemporaryFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {
namespace fs = std::filesystem;

namespace {

thread_local uint64_t syncs = 0;

// Every sync goes through here, so a thread's count says whether it ever waited for the disk.
int Sync(int fd) {
  // Counted before the call, so a sync that fails still shows up as one made.
  ++syncs;
  return ::fsync(fd);
}

// Returns false in every case, so callers can report and leave in one statement.
bool Fail(std::string* error, const char* what, const fs::path& path, int code) {
  if (error != nullptr) *error = std::string(what) + " " + path.string() + ": " + std::strerror(code);
  return false;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part: if 4 of 10 bytes went out, the next pass offers the remaining 6.
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

} // namespace

uint64_t SyncsOnThisThread() { return syncs; }

void NoteSync() { ++syncs; }

bool WriteFileAtomic(const fs::path& file, std::string_view bytes, std::string* error) {
  // A path ending in a slash, such as "saves/", has an empty filename.
  if (file.filename().empty()) {
    if (error != nullptr) *error = "cannot write " + file.string() + ": not a file name";
    return false;
  }
  const fs::path temporary = TemporaryName(file);
  // O_EXCL makes the open fail if the temporary name already exists, instead of writing into
  // another file.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, "cannot create", temporary, errno);

  auto abandon = [&](const char* what) {
    // Read errno first: the unlink below may overwrite it.
    const int code = errno;
    ::unlink(temporary.c_str());
    return Fail(error, what, temporary, code);
  };
  if (!WriteAll(fd, bytes)) {
    // The close may change errno, which abandon reads, so the write's own code is kept and put
    // back.
    const int code = errno;
    ::close(fd);
    errno = code;
    return abandon("cannot write");
  }
  if (Sync(fd) != 0) {
    const int code = errno;
    ::close(fd);
    errno = code;
    return abandon("cannot sync");
  }
  if (::close(fd) != 0) return abandon("cannot close");
  // Only a regular file is ever replaced: a folder, FIFO, device or link someone put at the path stays.
  struct stat existing {};
  if (::lstat(file.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
    ::unlink(temporary.c_str());
    if (error != nullptr) *error = "cannot write " + file.string() + ": something other than a regular file is there";
    return false;
  }
  if (std::rename(temporary.c_str(), file.c_str()) != 0) return abandon("cannot rename over the old file");

  // The rename is only durable once the folder's entry is.
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return Fail(error, "wrote the file but cannot open its folder to sync it", folder, errno);
  // Some file systems cannot sync a folder at all; nothing more can be done there.
  const bool synced = Sync(dirFd) == 0 || errno == EINVAL || errno == ENOTSUP;
  const int code = errno;
  ::close(dirFd);
  if (!synced) return Fail(error, "wrote the file but cannot sync its folder", folder, code);
  return true;
}

std::optional<std::string> ReadWholeFile(const fs::path& file, std::string* problem) {
  OpenedFile opened = OpenRegularFile(file);
  if (opened.State != OpenedFile::Status::Opened) {
    if (problem != nullptr) *problem = std::move(opened.Problem);
    return std::nullopt;
  }
  std::string content;
  // The size is only a reservation; the loop reads until read returns 0, so a file that grew or
  // shrank since is still read to its end.
  content.reserve(static_cast<size_t>(opened.Size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(opened.Fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int code = errno;
      ::close(opened.Fd);
      if (problem != nullptr) *problem = file.string() + ": " + std::strerror(code);
      return std::nullopt;
    }
    if (got == 0) break;
    content.append(buffer, static_cast<size_t>(got));
  }
  ::close(opened.Fd);
  return content;
}

} // namespace engine
