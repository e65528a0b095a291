#pragma once
// A SQLite VFS over the system's default one whose writes can be made to fail as on a full disk.
// Open a store with SqliteStore::Options{FaultyVfs::Name} and call SetFull().
#include <atomic>

namespace testing_support {

class FaultyVfs {
public:
  static constexpr const char* Name = "acrefield-faulty";

  // Registers the VFS (once per process, not as the default).
  FaultyVfs();
  // Room again, for the next test.
  ~FaultyVfs();
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

  // While full, every write and every growth of a file answers SQLITE_FULL.
  void SetFull(bool full);
  // Writes refused since the VFS was made.
  int RefusedWrites() const;
};

} // namespace testing_support
