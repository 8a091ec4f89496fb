// The read-only look at a store (the `prefs` listing): it tells a fresh player from an unusable store, sees what a
// running game has committed, and creates, changes or moves nothing.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "tests/engine/prefs/PrefStoreFixture.h"

namespace engine::test {
namespace {

using Status = PrefStore::Snapshot::Status;

/// Every entry below `folder`: a file by a hash of its bytes, folders and links by what they are. The journal's
/// index ("-shm") only by its name: a reader may take a read mark in it, which changes no stored value.
std::map<std::string, std::string> TreeContents(const fs::path& folder) {
    // Keyed by full path, so two results compare equal exactly when the same paths hold the same
    // content. Timestamps are not recorded: a rewrite with identical bytes would go unnoticed.
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        // The status of the link itself, not of its target. The dangling links made by two of the
        // cases would otherwise count as not found.
        const fs::file_status s = fs::symlink_status(e.path());
        const std::string name = e.path().string();
        out[name] = fs::is_symlink(s)        ? "-> " + fs::read_symlink(e.path()).string()
                    : fs::is_directory(s)    ? "<folder>"
                    : name.ends_with("-shm") ? "<index>"
                                             : std::to_string(std::hash<std::string>()(ReadBytes(e.path())));
    }
    return out;
}

// One state of the disk and what a look at it must report. `make` gets the store's path and has to
// create the parent folders itself.
struct InspectCase {
    const char* name;
    std::function<void(const fs::path& file)> make;
    Status status;
    // The empty default matches any text, because find("") returns 0; cases that leave it out do
    // not check the problem.
    const char* problem = "";  // part of the problem's text
};

void PrintTo(const InspectCase& c, std::ostream* os) {
    *os << c.name;
}

// There is no Save here: the destructor commits both values on return, so the case looks at a
// store that is already closed.
void WriteStore(const fs::path& file) {
    auto store = PrefStore::Open(file);
    store->SetInt("TotalCoins", 250);
    store->SetString("LocalizedFileName", "localizedText_en");
}

// Missing is for a path with nothing there yet. Something present but unusable is Unreadable, and
// that includes a link whose target is gone, although a plain exists() would call it absent.
const InspectCase kCases[] = {
    {"NoFolderYet", [](const fs::path&) {}, Status::Missing},
    {"NoFileYet", [](const fs::path& file) { fs::create_directories(file.parent_path()); }, Status::Missing},
    {"ClosedStore", WriteStore, Status::Read},
    {"EmptyFile",
     [](const fs::path& file) {
         fs::create_directories(file.parent_path());
         WriteBytes(file, "");
     },
     Status::Read},
    {"CorruptFile",
     [](const fs::path& file) {
         fs::create_directories(file.parent_path());
         WriteBytes(file, RandomBytes(4096, 7));
     },
     Status::Unreadable, "corrupt or not a store of ours"},
    {"ForeignDatabase",
     [](const fs::path& file) {
         fs::create_directories(file.parent_path());
         // A well-formed SQLite database, so opening it succeeds and only its content tells it
         // from a store.
         RawSql(file, "CREATE TABLE scores(x)");
     },
     Status::Unreadable, "not a preference store of ours"},
    {"FolderInPlaceOfTheFile", [](const fs::path& file) { fs::create_directories(file); }, Status::Unreadable,
     "is a folder"},
    {"DataPathIsAFile",
     [](const fs::path& file) {
         // One level higher than in the other cases, because the data folder's own name is taken
         // by a file on the next line.
         fs::create_directories(file.parent_path().parent_path());
         WriteBytes(file.parent_path(), "not a folder");
     },
     Status::Unreadable, "is not a folder"},
    {"DanglingLink",
     [](const fs::path& file) {
         fs::create_directories(file.parent_path());
         fs::create_symlink(file.parent_path() / "gone.db", file);
     },
     Status::Unreadable, "which does not exist"},
    {"DanglingFolderLink",
     [](const fs::path& file) {
         fs::create_directories(file.parent_path().parent_path());
         // The link is the folder here, not the file. Nothing can be found at the store's path,
         // just as in NoFolderYet, yet the answer must differ.
         fs::create_directory_symlink(file.parent_path().parent_path() / "unmounted", file.parent_path());
     },
     Status::Unreadable, "which does not exist"},
};

class PrefStoreInspectTest : public PrefStoreFixture, public ::testing::WithParamInterface<InspectCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, PrefStoreInspectTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_P(PrefStoreInspectTest, SaysWhatItFoundAndTouchesNothing) {
    GetParam().make(File());
    // Taken after `make` and before the look, so that a difference can only come from Inspect.
    const auto before = TreeContents(dir_);
    LogCapture log;
    const PrefStore::Snapshot look = PrefStore::Inspect(File());
    EXPECT_EQ(look.status, GetParam().status);
    EXPECT_NE(look.problem.find(GetParam().problem), std::string::npos) << look.problem;
    // The status is tested first because file_size throws when there is no file. The size leaves
    // out EmptyFile, which is Read but has no entries.
    if (look.status == Status::Read && fs::file_size(File()) > 0) {
        ASSERT_EQ(look.entries.size(), 2u);
        // Entries come sorted by key, not in the order WriteStore set them, and an int's value is
        // given as text.
        EXPECT_EQ(look.entries[0].key, "LocalizedFileName");
        EXPECT_EQ(look.entries[1].value, "250");
    }
    EXPECT_EQ(TreeContents(dir_), before) << "the look changed the folder";
    EXPECT_EQ(Warnings(log), 0);
}

using PrefStoreInspectLiveTest = PrefStoreFixture;

TEST_F(PrefStoreInspectLiveTest, SeesWhatARunningGameHasCommitted) {
    auto game = PrefStore::Open(File());
    game->SetInt("TotalCoins", 40);
    // Commits but leaves the store open, so the look has to work beside a live connection.
    game->Save();
    const auto before = TreeContents(dir_);
    const PrefStore::Snapshot look = PrefStore::Inspect(File());
    ASSERT_EQ(look.status, Status::Read) << look.problem;
    ASSERT_EQ(look.entries.size(), 1u);
    EXPECT_EQ(look.entries[0].value, "40");
    EXPECT_EQ(TreeContents(dir_), before);
}

}  // namespace
}  // namespace engine::test
