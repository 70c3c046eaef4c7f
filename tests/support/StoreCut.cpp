/*
 * Wraps SQLite's default file system in one that forwards to it and counts the calls that change a
 * file. Open puts kMethods in front of the real file, and Write, Truncate, Sync and Delete ask
 * Allow first, so database and journal files share one count. The answer rests on a single global
 * CutState, which the constructor creates and the destructor frees. CutAt restarts the counts
 * while SQLite goes on running on top.
 */
#include "support/StoreCut.h"

#include <sqlite3.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace {

struct CutState {
  sqlite3_vfs* real = nullptr;
  sqlite3_vfs vfs{};
  int cut_at = 0;
  int changes = 0;
  int commits = 0;
};

// Null while no StoreCut lives. SQLite calls plain functions, so they reach the counts through
// this pointer.
CutState* state = nullptr;

// True when the change may reach the file.
bool Allow() {
  // Counted before the test, so refused changes raise the number too. With cut_at 3, changes 1 and
  // 2 pass, the third fails because 3 < 3 is false, and so does each later one.
  ++state->changes;
  return state->cut_at == 0 || state->changes < state->cut_at;
}

// SQLite allocates this as raw memory of szOsFile bytes and passes it around as sqlite3_file*, so
// base must stay the first member.
struct CutFile {
  sqlite3_file base;
  sqlite3_file* real;  // the real file's state, right after this struct
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<CutFile*>(f)->real; }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), out, n, at); }
int Write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
  return Allow() ? Real(f)->pMethods->xWrite(Real(f), in, n, at) : SQLITE_IOERR_WRITE;
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  return Allow() ? Real(f)->pMethods->xTruncate(Real(f), size) : SQLITE_IOERR_TRUNCATE;
}
int Sync(sqlite3_file* f, int flags) { return Allow() ? Real(f)->pMethods->xSync(Real(f), flags) : SQLITE_IOERR_FSYNC; }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }

// Version 1: no shared memory and no memory mapping, which a rollback
// journal does not need.
const sqlite3_io_methods kMethods = {
    .iVersion = 1,
    .xClose = Close,
    .xRead = Read,
    .xWrite = Write,
    .xTruncate = Truncate,
    .xSync = Sync,
    .xFileSize = FileSize,
    .xLock = Lock,
    .xUnlock = Unlock,
    .xCheckReservedLock = CheckReservedLock,
    .xFileControl = FileControl,
    .xSectorSize = SectorSize,
    .xDeviceCharacteristics = DeviceCharacteristics,
    .xShmMap = nullptr,
    .xShmLock = nullptr,
    .xShmBarrier = nullptr,
    .xShmUnmap = nullptr,
    .xFetch = nullptr,
    .xUnfetch = nullptr,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out_flags) {
  auto* file = reinterpret_cast<CutFile*>(f);
  // SQLite calls xClose only where pMethods is set, so it stays null until the real open has
  // succeeded.
  file->base.pMethods = nullptr;
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  const int rc = state->real->xOpen(state->real, name, file->real, flags, out_flags);
  if (rc == SQLITE_OK) file->base.pMethods = &kMethods;
  return rc;
}

int Delete(sqlite3_vfs*, const char* name, int sync_dir) {
  if (!Allow()) return SQLITE_IOERR_DELETE;
  const size_t n = std::strlen(name);
  // More than 8 characters means a name stands before the suffix, and name + n - 8 cannot point
  // before its start.
  if (n > 8 && std::strcmp(name + n - 8, "-journal") == 0) ++state->commits;
  return state->real->xDelete(state->real, name, sync_dir);
}

int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return state->real->xAccess(state->real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return state->real->xFullPathname(state->real, name, n, out);
}
int Randomness(sqlite3_vfs*, int n, char* out) { return state->real->xRandomness(state->real, n, out); }
int Sleep(sqlite3_vfs*, int us) { return state->real->xSleep(state->real, us); }
int CurrentTime(sqlite3_vfs*, double* out) { return state->real->xCurrentTime(state->real, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return state->real->xGetLastError(state->real, n, out); }

}  // namespace

StoreCut::StoreCut() {
  // Thrown before anything changes, and no destructor runs for this object, so the living StoreCut
  // keeps its state.
  if (state != nullptr) throw std::logic_error("one StoreCut at a time");
  sqlite3_initialize();
  state = new CutState;
  // Looked up before the registration below; afterwards the default would be this wrapper,
  // forwarding to itself.
  state->real = sqlite3_vfs_find(nullptr);
  sqlite3_vfs& v = state->vfs;
  v.iVersion = 1;
  // Room for CutFile and the real file's state behind it, in the one block SQLite allocates.
  v.szOsFile = static_cast<int>(sizeof(CutFile)) + state->real->szOsFile;
  v.mxPathname = state->real->mxPathname;
  v.zName = "storecut";
  v.xOpen = Open;
  v.xDelete = Delete;
  v.xAccess = Access;
  v.xFullPathname = FullPathname;
  v.xRandomness = Randomness;
  v.xSleep = Sleep;
  v.xCurrentTime = CurrentTime;
  v.xGetLastError = GetLastError;
  sqlite3_vfs_register(&v, 1);
}

StoreCut::~StoreCut() {
  // Connections opened through this file system must be closed by now, as their writes and
  // deletions go through state.
  sqlite3_vfs_unregister(&state->vfs);
  sqlite3_vfs_register(state->real, 1);
  delete state;
  state = nullptr;
}

void StoreCut::CutAt(int n) {
  state->cut_at = n;
  state->changes = 0;
  state->commits = 0;
}

int StoreCut::Changes() const { return state->changes; }
int StoreCut::Commits() const { return state->commits; }
