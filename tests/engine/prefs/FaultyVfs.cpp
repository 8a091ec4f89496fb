/*
 * Puts a thin layer between SQLite and its default VFS that can make chosen operations fail. The
 * constructor registers a copy of the default VFS whose xOpen is replaced; Open then opens the
 * real file behind a wrapper and gives SQLite the wrapper's method table. Open, read, write and
 * sync first ask Fails whether the injected fault applies, and the other file methods go straight
 * to the real file. The fault and its hit counter are global to the process and unlocked, so all
 * FaultyVfs objects share them.
 */
#include "tests/engine/prefs/FaultyVfs.h"

#include <sqlite3.h>

#include <mutex>

namespace engine::test {
namespace {

struct State {
    Fault fault;
    int hits = 0;
};
State g_state;
// Set once by the first FaultyVfs, before the VFS that leads to Open is registered.
sqlite3_vfs* g_real = nullptr;

/// Our file: the real one lives right behind it (szOsFile covers both).
struct FaultyFile {
    // Has to stay the first member: SQLite only knows a sqlite3_file pointer, and Self casts it
    // back to the whole wrapper.
    sqlite3_file base;
    FileKind kind;
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

FaultyFile* Self(sqlite3_file* f) {
    return reinterpret_cast<FaultyFile*>(f);
}

// Decides whether the armed fault hits this operation, and counts it if so, which is why callers
// ask once per operation. A fault on Any matches all files, but one on Main or Journal passes over
// files whose own kind is Any.
bool Fails(FileOp op, FileKind kind) {
    const Fault& f = g_state.fault;
    if (f.code == 0 || f.op != op || (f.on != FileKind::Any && f.on != kind)) return false;
    ++g_state.hits;
    return true;
}

int Close(sqlite3_file* f) {
    return Self(f)->Real()->pMethods->xClose(Self(f)->Real());
}
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    if (Fails(FileOp::Read, Self(f)->kind)) return g_state.fault.code;
    return Self(f)->Real()->pMethods->xRead(Self(f)->Real(), buffer, amount, offset);
}
// A failing write returns before the real file is touched, so no part of the buffer reaches it.
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    if (Fails(FileOp::Write, Self(f)->kind)) return g_state.fault.code;
    return Self(f)->Real()->pMethods->xWrite(Self(f)->Real(), buffer, amount, offset);
}
// Forwards like this one pass the real file, not the wrapper, because the real methods cast the
// pointer to their own type.
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Self(f)->Real()->pMethods->xTruncate(Self(f)->Real(), size);
}
int Sync(sqlite3_file* f, int flags) {
    if (Fails(FileOp::Sync, Self(f)->kind)) return g_state.fault.code;
    return Self(f)->Real()->pMethods->xSync(Self(f)->Real(), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Self(f)->Real()->pMethods->xFileSize(Self(f)->Real(), size);
}
int Lock(sqlite3_file* f, int level) {
    return Self(f)->Real()->pMethods->xLock(Self(f)->Real(), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Self(f)->Real()->pMethods->xUnlock(Self(f)->Real(), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Self(f)->Real()->pMethods->xCheckReservedLock(Self(f)->Real(), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Self(f)->Real()->pMethods->xFileControl(Self(f)->Real(), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Self(f)->Real()->pMethods->xSectorSize(Self(f)->Real());
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Self(f)->Real()->pMethods->xDeviceCharacteristics(Self(f)->Real());
}
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return Self(f)->Real()->pMethods->xShmMap(Self(f)->Real(), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Self(f)->Real()->pMethods->xShmLock(Self(f)->Real(), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Self(f)->Real()->pMethods->xShmBarrier(Self(f)->Real());
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Self(f)->Real()->pMethods->xShmUnmap(Self(f)->Real(), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Self(f)->Real()->pMethods->xFetch(Self(f)->Real(), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return Self(f)->Real()->pMethods->xUnfetch(Self(f)->Real(), offset, page);
}

// The entries are positional and must follow the order of sqlite3_io_methods. Version 3 announces
// the shared-memory and fetch methods, whose forwards call the real table unchecked, so the real
// file has to provide them too.
const sqlite3_io_methods kMethods = {
    3,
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
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    FaultyFile* self = Self(file);
    self->base.pMethods = nullptr;  // SQLite closes only files whose open succeeded
    // Other files, such as a rollback journal or a temporary file, become Any.
    self->kind = (flags & SQLITE_OPEN_MAIN_DB) ? FileKind::Main
                 : (flags & SQLITE_OPEN_WAL)   ? FileKind::Journal
                                               : FileKind::Any;
    if (Fails(FileOp::Open, self->kind)) {
        // A read-only fault downgrades the open instead of failing it: READWRITE | CREATE becomes
        // READONLY. CREATE has to go as well, since it is only valid together with READWRITE.
        if (g_state.fault.code != SQLITE_READONLY) return g_state.fault.code;
        if (flags & SQLITE_OPEN_READWRITE)
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = g_real->xOpen(g_real, name, self->Real(), flags, outFlags);
    // The wrapper's methods are installed only once the real file has its own, as each of them
    // calls through that table.
    if (rc == SQLITE_OK && self->Real()->pMethods) self->base.pMethods = &kMethods;
    return rc;
}

}  // namespace

FaultyVfs::FaultyVfs() {
    static std::once_flag once;
    std::call_once(once, [] {
        g_real = sqlite3_vfs_find(nullptr);
        // Static because SQLite keeps the pointer after registration, and nothing here unregisters
        // it.
        static sqlite3_vfs vfs = *g_real;  // every other call goes to the real VFS as it is
        vfs.pNext = nullptr;
        vfs.zName = kName;
        // SQLite allocates this many bytes per file, enough for the wrapper and the real file
        // after it.
        vfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + g_real->szOsFile;
        vfs.xOpen = Open;
        sqlite3_vfs_register(&vfs, 0);
    });
    Clear();
}

FaultyVfs::~FaultyVfs() {
    Clear();
}

void FaultyVfs::Inject(Fault fault) {
    // Replacing the whole state also restarts the hit count.
    g_state = {fault, 0};
}

void FaultyVfs::Clear() {
    // Leaves the hit count alone, so a test can still read it after clearing the fault.
    g_state.fault = {};
}

int FaultyVfs::Hits() const {
    return g_state.hits;
}

}  // namespace engine::test
