// The store under faults of its environment (a full disk, a read-only or unreadable file, a journal that cannot be
// opened, I/O errors): the file is never moved aside, the game runs from memory with an error, nothing is written
// to the file later, and once the fault clears the player's progress is there as it was.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <functional>
#include <map>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "tests/engine/prefs/FaultyVfs.h"
#include "tests/engine/prefs/PrefStoreFixture.h"

namespace engine::test {
namespace {

using namespace std::chrono_literals;

/// Every file of the folder with its bytes (a folder reads as "<folder>").
std::map<std::string, std::string> FolderContents(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
        out[e.path().filename().string()] = e.is_directory() ? "<folder>" : ReadLocked(e.path());
    return out;
}

class PrefStoreFaultTest : public PrefStoreFixture {
protected:
    PrefStoreOptions Faulty() const { return {.vfs = FaultyVfs::kName}; }

    /// A player's store with some progress, cleanly closed.
    void WriteProgress() {
        auto store = PrefStore::Open(File());
        store->SetInt("TotalCoins", 250);
        store->SetString("LocalizedFileName", "localizedText_de");
        store->Save();
    }

    void ExpectProgressIntact() {
        LogCapture log;
        auto store = PrefStore::Open(File());
        EXPECT_TRUE(store->Persistent());
        EXPECT_EQ(store->GetInt("TotalCoins"), 250);
        EXPECT_EQ(store->GetString("LocalizedFileName"), "localizedText_de");
        EXPECT_FALSE(store->HasKey("EarnedWhileBroken"));
        EXPECT_EQ(Warnings(log), 0);
        EXPECT_TRUE(AsideFiles().empty());
    }

    FaultyVfs vfs_;
};

// ---- At open ----

struct OpenFaultCase {
    const char* name;
    Fault fault;                                     // through the faulty VFS; none when `make` sets the fault up
    std::function<void(const fs::path&)> make = {};  // a fault of the file system itself
    std::function<void(const fs::path&)> undo = {};
    bool startsFromTheFile = false;  // a read-only look still works: the run starts from the stored values
    bool needsNonRoot = false;
};

void PrintTo(const OpenFaultCase& c, std::ostream* os) {
    *os << c.name;
}

fs::path Journal(const fs::path& file) {
    return fs::path(file) += "-wal";
}

const OpenFaultCase kOpenFaults[] = {
    {"FileCannotBeOpened", {FileOp::Open, SQLITE_CANTOPEN, FileKind::Main}},
    {"PermissionDenied", {FileOp::Open, SQLITE_PERM, FileKind::Main}},
    {"ReadOnlyFile", {FileOp::Open, SQLITE_READONLY, FileKind::Main}, {}, {}, true},
    {"JournalCannotBeOpened", {FileOp::Open, SQLITE_CANTOPEN, FileKind::Journal}, {}, {}, true},
    {"ReadError", {FileOp::Read, SQLITE_IOERR_READ, FileKind::Main}},
    {"JournalIsAFolder",
     {},
     [](const fs::path& file) { fs::create_directories(Journal(file) / "inside"); },
     [](const fs::path& file) { fs::remove_all(Journal(file)); }},
    {"UnreadableFile",
     {},
     [](const fs::path& file) { fs::permissions(file, fs::perms::none); },
     [](const fs::path& file) { fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write); },
     false,
     true},
};

class PrefStoreOpenFaultTest : public PrefStoreFaultTest, public ::testing::WithParamInterface<OpenFaultCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, PrefStoreOpenFaultTest, ::testing::ValuesIn(kOpenFaults),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_P(PrefStoreOpenFaultTest, LeavesTheFileAloneRunsFromMemoryAndNeverWritesItLater) {
    const OpenFaultCase& c = GetParam();
    if (c.needsNonRoot && geteuid() == 0) GTEST_SKIP() << "root can read a mode-000 file";
    WriteProgress();
    if (c.make) c.make(File());
    const auto before = FolderContents(File().parent_path());

    vfs_.Inject(c.fault);
    LogCapture log;
    auto store = PrefStore::Open(File(), Faulty());
    if (c.fault.code) {
        EXPECT_GT(vfs_.Hits(), 0) << "the fault never fired";
    }
    EXPECT_FALSE(store->Persistent());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefs: cannot use '" + File().string() + "'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kept in memory only"));
    EXPECT_EQ(store->GetInt("TotalCoins"), c.startsFromTheFile ? 250 : 0);
    EXPECT_FALSE(store->Unsaved()) << "nothing changed yet";

    // The run goes on and the fault clears meanwhile: still nothing of this run reaches the file.
    store->SetInt("TotalCoins", 1);
    store->SetInt("EarnedWhileBroken", 5);
    store->Save();
    vfs_.Clear();
    EXPECT_FALSE(store->CommitBeforeExit(0ms));
    EXPECT_TRUE(store->Unsaved());
    EXPECT_FALSE(store->UnsavedReason().empty());
    store.reset();
    EXPECT_EQ(FolderContents(File().parent_path()), before) << "the folder was changed";

    if (c.undo) c.undo(File());
    ExpectProgressIntact();
}

TEST_F(PrefStoreFaultTest, AFolderInPlaceOfTheFileIsLeftAlone) {
    fs::create_directories(File());
    WriteBytes(File() / "inside.txt", "kept");
    LogCapture log;
    auto store = PrefStore::Open(File());
    EXPECT_FALSE(store->Persistent());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kept in memory only"));
    store->SetInt("TotalCoins", 5);
    store.reset();
    EXPECT_EQ(ReadBytes(File() / "inside.txt"), "kept");
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(PrefStoreFaultTest, ANewStoreOnAFullOrFailingDiskIsNotQuarantinedOnceTheDiskRecovers) {
    for (const Fault fault : {Fault{FileOp::Write, SQLITE_FULL}, Fault{FileOp::Sync, SQLITE_IOERR_FSYNC}}) {
        fs::remove_all(File().parent_path());
        vfs_.Inject(fault);
        LogCapture log;
        auto store = PrefStore::Open(File(), Faulty());
        EXPECT_GT(vfs_.Hits(), 0);
        EXPECT_FALSE(store->Persistent());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "kept in memory only"));
        store.reset();
        vfs_.Clear();

        // What the failed creation left behind is a store nobody wrote to, not a damaged one.
        LogCapture reopen;
        store = PrefStore::Open(File(), Faulty());
        EXPECT_TRUE(store->Persistent());
        EXPECT_EQ(Warnings(reopen), 0);
        EXPECT_TRUE(AsideFiles().empty());
    }
}

// ---- At commit ----

struct CommitFaultCase {
    const char* name;
    Fault fault;
};

void PrintTo(const CommitFaultCase& c, std::ostream* os) {
    *os << c.name;
}

const CommitFaultCase kCommitFaults[] = {
    {"DiskFull", {FileOp::Write, SQLITE_FULL, FileKind::Journal}},
    {"WriteError", {FileOp::Write, SQLITE_IOERR_WRITE, FileKind::Any}},
    {"SyncError", {FileOp::Sync, SQLITE_IOERR_FSYNC, FileKind::Any}},
};

class PrefStoreCommitFaultTest : public PrefStoreFaultTest, public ::testing::WithParamInterface<CommitFaultCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, PrefStoreCommitFaultTest, ::testing::ValuesIn(kCommitFaults),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_P(PrefStoreCommitFaultTest, KeepsEveryChangeOfTheRunPendingUntilTheDiskRecovers) {
    WriteProgress();
    auto store = PrefStore::Open(File(), Faulty());
    ASSERT_TRUE(store->Persistent());

    vfs_.Inject(GetParam().fault);
    LogCapture log;
    for (int frame = 1; frame <= 5; ++frame) {  // the rest of the run, a commit at the end of every frame
        store->SetInt("TotalCoins", 250 + frame);
        store->SetInt("Frame" + std::to_string(frame), frame);
        store->CommitIfDirty();
    }
    EXPECT_GT(vfs_.Hits(), 0) << "the fault never fired";
    EXPECT_TRUE(store->Dirty());
    EXPECT_TRUE(store->Unsaved());
    EXPECT_EQ(log.Count("failed"), 1);
    EXPECT_TRUE(AsideFiles().empty());

    vfs_.Clear();
    EXPECT_TRUE(store->CommitBeforeExit());
    EXPECT_FALSE(store->Unsaved());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "succeeded after"));
    store.reset();

    store = PrefStore::Open(File());
    EXPECT_EQ(store->GetInt("TotalCoins"), 255);
    for (int frame = 1; frame <= 5; ++frame) EXPECT_EQ(store->GetInt("Frame" + std::to_string(frame)), frame);
    EXPECT_EQ(store->GetString("LocalizedFileName"), "localizedText_de");
}

}  // namespace
}  // namespace engine::test
