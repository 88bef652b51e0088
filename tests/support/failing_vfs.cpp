/*
 * Wraps SQLite's default VFS so that chosen file operations fail on demand. Register() finds the
 * real VFS and registers ours beside it; Open() then places the real file behind our own header,
 * and the methods in kMethods pass each call on to it. Write, Truncate and ShmMap first look at
 * process-wide switches, which therefore affect every file open through this VFS. Register() has
 * to run before a database is opened by this name.
 */
#include "tests/support/failing_vfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace FailingVfs {
namespace {

// Atomic, so a test can flip a switch or read the count while another thread is inside SQLite.
std::atomic<bool> gFailWrites{false};
std::atomic<bool> gFailShm{false};
std::atomic<int> gFailed{0};
// SQLite keeps the pointer to a registered VFS, so this needs static lifetime.
sqlite3_vfs gVfs;
sqlite3_vfs* gReal = nullptr;

// Our file: the header SQLite sees, followed by the real VFS's file.
struct File {
  // Must stay first: SQLite hands us a sqlite3_file*, and Real() casts it back to File*.
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) {
  return reinterpret_cast<File*>(file)->real;
}

int Close(sqlite3_file* file) {
  sqlite3_file* real = Real(file);
  // A file with null methods was never opened, so there is nothing to close.
  return real->pMethods != nullptr ? real->pMethods->xClose(real) : SQLITE_OK;
}
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
  // Refused before the real file is touched, so its old content stays as it was. Sync has no such
  // check and still succeeds.
  if (gFailWrites) {
    ++gFailed;
    return SQLITE_FULL;
  }
  return Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
  if (gFailWrites) {
    ++gFailed;
    return SQLITE_FULL;
  }
  return Real(file)->pMethods->xTruncate(Real(file), size);
}
int Sync(sqlite3_file* file, int flags) {
  return Real(file)->pMethods->xSync(Real(file), flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
  return Real(file)->pMethods->xFileSize(Real(file), size);
}
int Lock(sqlite3_file* file, int level) {
  return Real(file)->pMethods->xLock(Real(file), level);
}
int Unlock(sqlite3_file* file, int level) {
  return Real(file)->pMethods->xUnlock(Real(file), level);
}
int CheckReservedLock(sqlite3_file* file, int* out) {
  return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
  return Real(file)->pMethods->xFileControl(Real(file), op, arg);
}
int SectorSize(sqlite3_file* file) {
  return Real(file)->pMethods->xSectorSize(Real(file));
}
int DeviceCharacteristics(sqlite3_file* file) {
  return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}
int ShmMap(sqlite3_file* file, int page, int pageSize, int extend, void volatile** out) {
  // Not added to gFailed, which counts refused writes and truncations only.
  if (gFailShm)
    return SQLITE_IOERR_SHMSIZE;
  return Real(file)->pMethods->xShmMap(Real(file), page, pageSize, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
  return Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) {
  Real(file)->pMethods->xShmBarrier(Real(file));
}
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
  return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
}

// Version 2 of the method table covers the shared-memory calls that WAL needs. The two nulls are
// the version 3 memory-mapping calls, which SQLite does not use at this version.
const sqlite3_io_methods kMethods = {
    2,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    nullptr,
    nullptr,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* ours = reinterpret_cast<File*>(file);
  // The real file lives directly behind ours, in the same block that SQLite allocated from
  // szOsFile. With a 16-byte File and a real size of 120, the block has 136 bytes and the real
  // file starts at byte 16.
  ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
  ours->real->pMethods = nullptr;
  const int result = gReal->xOpen(gReal, name, ours->real, flags, outFlags);
  // SQLite calls xClose after a failed open too if the methods are set. Mirroring the real file's
  // state makes it close ours exactly when the real one needs closing.
  ours->base.pMethods = ours->real->pMethods != nullptr ? &kMethods : nullptr;
  return result;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  return gReal->xDelete(gReal, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
  return gReal->xAccess(gReal, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return gReal->xFullPathname(gReal, name, size, out);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
  return gReal->xRandomness(gReal, size, out);
}
int Sleep(sqlite3_vfs*, int micros) {
  return gReal->xSleep(gReal, micros);
}
int CurrentTime(sqlite3_vfs*, double* out) {
  return gReal->xCurrentTime(gReal, out);
}
int GetLastError(sqlite3_vfs*, int size, char* out) {
  return gReal->xGetLastError != nullptr ? gReal->xGetLastError(gReal, size, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
  return gReal->xCurrentTimeInt64(gReal, out);
}

}  // namespace

void Register() {
  // A second pass would zero gVfs while SQLite still has it in its list.
  if (gReal != nullptr)
    return;
  gReal = sqlite3_vfs_find(nullptr);
  std::memset(&gVfs, 0, sizeof gVfs);
  gVfs.iVersion = 2;
  gVfs.szOsFile = static_cast<int>(sizeof(File)) + gReal->szOsFile;
  gVfs.mxPathname = gReal->mxPathname;
  gVfs.zName = kName;
  gVfs.xOpen = Open;
  gVfs.xDelete = Delete;
  gVfs.xAccess = Access;
  gVfs.xFullPathname = FullPathname;
  gVfs.xRandomness = Randomness;
  gVfs.xSleep = Sleep;
  gVfs.xCurrentTime = CurrentTime;
  gVfs.xGetLastError = GetLastError;
  gVfs.xCurrentTimeInt64 = CurrentTimeInt64;
  sqlite3_vfs_register(&gVfs, 0);
}

void FailWrites(bool on) {
  gFailWrites = on;
}
void FailSharedMemory(bool on) {
  gFailShm = on;
}
int FailedWrites() {
  return gFailed;
}
// The switches are global, so a test that leaves one on would affect the next; the registration
// itself stays.
void Reset() {
  gFailWrites = false;
  gFailShm = false;
  gFailed = 0;
}

}  // namespace FailingVfs
