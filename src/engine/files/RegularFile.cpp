#include "engine/files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

OpenedFile Refused(OpenedFile::Status state, const std::filesystem::path& file, std::string cause) {
  OpenedFile result;
  result.State = state;
  result.Problem = file.string() + ": " + std::move(cause);
  return result;
}

} // namespace

OpenedFile OpenRegularFile(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) {
    if (errno == ENOENT) return Refused(OpenedFile::Status::Missing, file, "no such file");
    return Refused(OpenedFile::Status::Failed, file, std::strerror(errno));
  }
  if (!S_ISREG(info.st_mode))
    return Refused(OpenedFile::Status::NotRegular, file, std::string("is ") + KindOf(info.st_mode) + ", not a regular file");
  // Non-blocking, in case something else was put at the path since the check; fstat settles it.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return Refused(OpenedFile::Status::Missing, file, "no such file");
    return Refused(OpenedFile::Status::Failed, file, std::strerror(errno));
  }
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return Refused(OpenedFile::Status::NotRegular, file, "is not a regular file");
  }
  // Reads of a regular file never block on the flag, but clear it so the descriptor is ordinary.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  OpenedFile result;
  result.State = OpenedFile::Status::Opened;
  result.Fd = fd;
  result.Size = info.st_size;
  return result;
}

} // namespace engine
