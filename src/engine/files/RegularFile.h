#pragma once
// Opening a file the game reads without ever blocking on what stands at its path: a FIFO, a device
// or a folder in place of a save file is refused before it is opened, so it cannot hang a start.
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace engine {

struct OpenedFile {
  enum class Status { Opened, Missing, NotRegular, Failed };
  Status State = Status::Missing;
  int Fd = -1;      // open for reading when State is Opened; the caller closes it
  off_t Size = 0;   // bytes, when Opened
  std::string Problem; // names the path and the cause, unless Opened
};

// Opens `file` for reading when it is a regular file (a symbolic link is followed). Anything else
// at the path is never opened: NotRegular, with a Problem saying what it is.
OpenedFile OpenRegularFile(const std::filesystem::path& file);

} // namespace engine
