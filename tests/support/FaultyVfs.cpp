/*
 * Forwards SQLite's file operations to the default VFS, and answers SQLITE_FULL to writes and size
 * hints while a flag is set. The first constructor call registers the VFS; SQLite then opens files
 * through Open, which sets up the real file behind a wrapper and installs the Methods table. Later
 * calls on that file arrive at those functions, and RealOf leads them to the real one. The flag
 * and the counter belong to the process, so every FaultyVfs object and every open file shares
 * them.
 */
#include "support/FaultyVfs.h"

#include <sqlite3.h>

#include <cassert>
#include <mutex>

namespace testing_support {

namespace {

// Atomic, so a test can switch it while another thread is writing.
std::atomic<bool> Full{false};
// Runs on for the life of the process; neither the constructor nor the destructor resets it.
std::atomic<int> Refused{0};
sqlite3_vfs* Real = nullptr;

// What SQLite sees as its file handle. The base must stay the first member, because the same
// pointer is cast between sqlite3_file and FaultyFile.
struct FaultyFile {
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* RealOf(sqlite3_file* file) { return reinterpret_cast<FaultyFile*>(file)->real; }

int Close(sqlite3_file* f) { return RealOf(f)->pMethods->xClose(RealOf(f)); }
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  return RealOf(f)->pMethods->xRead(RealOf(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
  // Refused before the real file is touched, so its contents stay as they were. Reads, syncs and
  // truncation still go through while full.
  if (Full) {
    ++Refused;
    return SQLITE_FULL;
  }
  return RealOf(f)->pMethods->xWrite(RealOf(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return RealOf(f)->pMethods->xTruncate(RealOf(f), size); }
int Sync(sqlite3_file* f, int flags) { return RealOf(f)->pMethods->xSync(RealOf(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return RealOf(f)->pMethods->xFileSize(RealOf(f), size); }
int Lock(sqlite3_file* f, int level) { return RealOf(f)->pMethods->xLock(RealOf(f), level); }
int Unlock(sqlite3_file* f, int level) { return RealOf(f)->pMethods->xUnlock(RealOf(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return RealOf(f)->pMethods->xCheckReservedLock(RealOf(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) {
  // A size hint announces growth ahead of the writes, so it is refused as well, but it does not
  // count in Refused.
  if (Full && op == SQLITE_FCNTL_SIZE_HINT) return SQLITE_FULL;
  return RealOf(f)->pMethods->xFileControl(RealOf(f), op, arg);
}
int SectorSize(sqlite3_file* f) { return RealOf(f)->pMethods->xSectorSize(RealOf(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return RealOf(f)->pMethods->xDeviceCharacteristics(RealOf(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return RealOf(f)->pMethods->xShmMap(RealOf(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return RealOf(f)->pMethods->xShmLock(RealOf(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { RealOf(f)->pMethods->xShmBarrier(RealOf(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return RealOf(f)->pMethods->xShmUnmap(RealOf(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return RealOf(f)->pMethods->xFetch(RealOf(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
  return RealOf(f)->pMethods->xUnfetch(RealOf(f), offset, page);
}

// Filled by position, so the order must follow sqlite3_io_methods. Version 3 offers the
// shared-memory and fetch entries, which forward without a check: the real file's methods must
// have them too.
const sqlite3_io_methods Methods = {
    3,        Close,           Read,       Write,   Truncate,    Sync,     FileSize,
    Lock,     Unlock,          CheckReservedLock,   FileControl, SectorSize, DeviceCharacteristics,
    ShmMap,   ShmLock,         ShmBarrier, ShmUnmap, Fetch,      Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* faulty = reinterpret_cast<FaultyFile*>(file);
  // The real file lives in the same allocation, straight after the wrapper. With 8-byte pointers
  // the wrapper takes 16 bytes, so the real one starts at byte 16.
  faulty->real = reinterpret_cast<sqlite3_file*>(faulty + 1);
  const int rc = Real->xOpen(Real, name, faulty->real, flags, outFlags);
  // SQLite calls xClose whenever pMethods is set, even after a failed open. Copying the real
  // file's state closes it exactly when it needs closing.
  file->pMethods = faulty->real->pMethods != nullptr ? &Methods : nullptr;
  return rc;
}
// This and the forwards below pass Real in place of the VFS they were called with, since the real
// functions may read their own data from it.
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return Real->xDelete(Real, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return Real->xAccess(Real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return Real->xFullPathname(Real, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return Real->xDlOpen(Real, name); }
void DlError(sqlite3_vfs*, int size, char* out) { Real->xDlError(Real, size, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return Real->xDlSym(Real, handle, symbol); }
void DlClose(sqlite3_vfs*, void* handle) { Real->xDlClose(Real, handle); }
int Randomness(sqlite3_vfs*, int size, char* out) { return Real->xRandomness(Real, size, out); }
int Sleep(sqlite3_vfs*, int micros) { return Real->xSleep(Real, micros); }
int CurrentTime(sqlite3_vfs*, double* out) { return Real->xCurrentTime(Real, out); }
int GetLastError(sqlite3_vfs*, int size, char* out) { return Real->xGetLastError(Real, size, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return Real->xCurrentTimeInt64(Real, out); }

// Static because SQLite keeps the pointer after registration, and zeroed so that the fields not
// set below stay null.
sqlite3_vfs Vfs{};

} // namespace

FaultyVfs::FaultyVfs() {
  static std::once_flag registered;
  std::call_once(registered, [] {
    Real = sqlite3_vfs_find(nullptr);
    assert(Real != nullptr && Real->iVersion >= 2);
    // Version 2 adds xCurrentTimeInt64, which is why the real VFS must have it too. The system
    // call entries of version 3 are not offered.
    Vfs.iVersion = 2;
    // SQLite allocates this many bytes for each file; Open relies on the room for the real file
    // behind the wrapper.
    Vfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + Real->szOsFile;
    Vfs.mxPathname = Real->mxPathname;
    Vfs.zName = Name;
    Vfs.xOpen = Open;
    Vfs.xDelete = Delete;
    Vfs.xAccess = Access;
    Vfs.xFullPathname = FullPathname;
    Vfs.xDlOpen = DlOpen;
    Vfs.xDlError = DlError;
    Vfs.xDlSym = DlSym;
    Vfs.xDlClose = DlClose;
    Vfs.xRandomness = Randomness;
    Vfs.xSleep = Sleep;
    Vfs.xCurrentTime = CurrentTime;
    Vfs.xGetLastError = GetLastError;
    Vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    // Last, once every field is filled, because SQLite may use the VFS from here on.
    sqlite3_vfs_register(&Vfs, 0);
  });
}

FaultyVfs::~FaultyVfs() { Full = false; }

void FaultyVfs::SetFull(bool full) { Full = full; }

int FaultyVfs::RefusedWrites() const { return Refused; }

} // namespace testing_support
