#pragma once
// A SQLite VFS over the default one that fails chosen file operations with a chosen result code, so the store's
// tests can make a disk fill up, a journal refuse to open or a file turn read-only without root tricks (the tests
// run as root, where permission bits stop nothing). Open a store through it with PrefStoreOptions::vfs = kName.

#include <string>

namespace engine::test {

enum class FileOp { Open, Read, Write, Sync };
enum class FileKind { Any, Main, Journal };  // Journal: the "-wal" file

struct Fault {
    FileOp op = FileOp::Open;
    int code = 0;  ///< a SQLite result code; 0: no fault
    FileKind on = FileKind::Any;
};

/// While alive, the VFS named kName fails every operation that matches the injected fault. An Open fault with
/// SQLITE_READONLY opens the file read-only instead, as SQLite does for a file the process may not write.
class FaultyVfs {
public:
    static constexpr const char* kName = "soak-faulty";

    FaultyVfs();   // registers the VFS (once per process; never as the default)
    ~FaultyVfs();  // clears the fault
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    void Inject(Fault fault);
    void Clear();
    /// Operations failed (or opened read-only) since the last Inject.
    int Hits() const;
};

}  // namespace engine::test
