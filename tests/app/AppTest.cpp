// The executable's command line: option placement, bad input, the seed in use, the prefs listing, and a run whose
// progress cannot be saved.

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/Commands.h"
#include "engine/prefs/PrefStore.h"
#include "tests/app/RunSoakSquad.h"
#include "tests/common/EngineFixture.h"

namespace {

using soak::test::Result;
using soak::test::RunSoakSquad;

// The option is tried before and after the subcommand, and both runs must print the same listing.
TEST(App, PrefsListsEveryKeySortedWithTypeAndValueEitherSideOfTheSubcommand) {
    engine::test::TempDir data;
    {
        // The inner block ends the store's life before the program opens the same file.
        auto store = engine::PrefStore::Open(data.Path() / "prefs.db");
        store->SetInt("TotalCoins", 250);
        store->SetFloat("musicVolume", 0.5f);
        store->SetString("LocalizedFileName", "localizedText_en");
        store->Save();
    }
    // Uppercase letters sort before lowercase ones in byte order, so TotalCoins comes before
    // musicVolume although it was written first.
    const std::string expected =
        "LocalizedFileName\tstring\tlocalizedText_en\nTotalCoins\tint\t250\nmusicVolume\tfloat\t0.5\n";
    Result before = RunSoakSquad("--data " + data.Path().string() + " prefs");
    Result after = RunSoakSquad("prefs --data " + data.Path().string());
    EXPECT_EQ(before.exitCode, 0);
    EXPECT_EQ(before.out, expected);
    EXPECT_EQ(after.out, expected);
}

TEST(App, BadOptionsAndUnknownScenesExitNonZero) {
    engine::test::TempDir data;
    // In turn: nothing at all, an unknown option, a missing scene name, a value that is not a
    // number and an unknown subcommand.
    for (const std::string args : {"", "--bogus prefs", "run-scene", "run-scene Boot --seconds abc", "fly"}) {
        Result r = RunSoakSquad(args);
        EXPECT_NE(r.exitCode, 0) << args;
        EXPECT_THAT(r.out, ::testing::HasSubstr("Usage")) << args;
    }
    // This command line is well formed and only the scene is missing, so the output must name the
    // scene.
    Result r = RunSoakSquad("--data " + data.Path().string() + " run-scene Nowhere --seconds 1");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_THAT(r.out, ::testing::HasSubstr("\"Nowhere\""));
}

TEST(App, RejectsNumbersAndFoldersThatWouldMisleadTheRunWithTheUsage) {
    struct Case {
        std::string args;
        const char* said;
    };
    // Many number parsers accept nan and inf, so they need a refusal of their own.
    // 18446744073709551616 is 2^64, one more than an unsigned 64-bit number can hold. The quotes
    // in '' are shell quoting for an empty argument. The last two cases check that an unknown
    // subcommand is named with or without options around it.
    for (const Case& c : {
             Case{"run-scene Boot --seconds nan", "--seconds: must be a finite number"},
             Case{"run-scene Boot --seconds inf", "--seconds: must be a finite number"},
             Case{"--seed 18446744073709551616 run-scene Boot", "--seed: must be a whole number"},
             Case{"--seed -1 run-scene Boot", "--seed: must be a whole number"},
             Case{"--seed 12abc autoplay", "--seed: must be a whole number"},
             Case{"--data '' prefs", "--data: must not be empty"},
             Case{"prefs --data ''", "--data: must not be empty"},
             Case{"--content '' check-content", "--content: must not be empty"},
             Case{"fly", "unknown subcommand \"fly\""},
             Case{"--seed 1 fly --data x", "unknown subcommand \"fly\""},
         }) {
        Result r = RunSoakSquad(c.args);
        // Code 2 stands for a refused command line, apart from the 1 that prefs gives for a store
        // it cannot read.
        EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.out;
        EXPECT_THAT(r.out, ::testing::HasSubstr(std::string("soaksquad: ") + c.said)) << c.args << "\n" << r.out;
        EXPECT_THAT(r.out, ::testing::HasSubstr("Usage")) << c.args;
    }
}

TEST(App, SaysTheSeedInUse) {
    engine::test::TempDir data;
    // Begins with a space so that a seed option can be put straight in front of it.
    const std::string run = " run-scene Boot --seconds 0.1 --data " + data.Path().string();
    // With no option the program reports 24301. 0x10 is read as hexadecimal, giving 16, and
    // 18446744073709551615 is 2^64 - 1, the largest unsigned 64-bit value, which must still be
    // accepted.
    for (const auto& [seed, said] :
         std::map<std::string, std::string>{{"", "24301"},
                                            {"--seed 42", "42"},
                                            {"--seed 0x10", "16"},
                                            {"--seed 18446744073709551615", "18446744073709551615"}}) {
        // Stderr is captured apart because the seed has to be its very first line.
        Result r = RunSoakSquad(seed + run, soak::test::Stderr::Separate);
        EXPECT_EQ(r.exitCode, 0) << seed << "\n" << r.err;
        EXPECT_THAT(r.err, ::testing::StartsWith("soaksquad: seed " + said + "\n")) << seed;
    }
}

/// Every path below `root`, links not followed.
std::vector<std::string> Tree(const std::filesystem::path& root) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) out.push_back(e.path().string());
    // Directory iteration has no fixed order, so two listings can be compared only once sorted.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(App, PrefsTellsAFreshPlayerFromAStoreThatCannotBeReadAndTouchesNothing) {
    engine::test::TempDir root;
    const std::filesystem::path data = root.Path() / "data";
    struct Case {
        const char* name;
        std::function<void()> make;
        int exitCode;
        const char* said;
    };
    // Each make builds its state in a place that has just been cleared. The fresh player builds
    // nothing, so the data folder itself is absent, and that is the one case that counts as
    // success.
    const Case cases[] = {
        {"fresh player", [] {}, 0, "yet: a fresh player"},
        {"data path is a file", [&] { root.Write("data", "a file"); }, 1, "is not a folder"},
        {"corrupt store", [&] { root.Write("data/prefs.db", "spilled water, not a database"); }, 1,
         "corrupt or not a store of ours"},
        {"dangling link",
         [&] {
             // The link needs its folder to exist, but not its target.
             std::filesystem::create_directories(data);
             std::filesystem::create_symlink(root.Path() / "gone.db", data / "prefs.db");
         },
         1, "which does not exist"},
    };
    for (const Case& c : cases) {
        // Removes a plain file as well as a folder, and does not fail when there is nothing there.
        std::filesystem::remove_all(data);
        c.make();
        // Taken after make, so that a difference can come only from the run. It compares paths,
        // not file contents.
        const std::vector<std::string> before = Tree(root.Path());
        Result r = RunSoakSquad("prefs --data " + data.string(), soak::test::Stderr::Separate);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name << "\n" << r.err;
        // Stdout carries the listing, so explanations must go to stderr.
        EXPECT_EQ(r.out, "") << c.name;
        EXPECT_THAT(r.err, ::testing::HasSubstr(c.said)) << c.name;
        EXPECT_THAT(r.err, ::testing::HasSubstr(data.string())) << c.name;
        EXPECT_EQ(Tree(root.Path()), before) << c.name << ": something was created or moved";
    }
}

/// Holds the write lock on a store file, as another process would, until it goes out of scope.
class StoreLock {
public:
    // BEGIN IMMEDIATE takes SQLite's write lock at once, where a plain BEGIN would put it off
    // until a write. If the lock cannot be had, locked_ stays false, which is why the tests check
    // Locked() before relying on it.
    explicit StoreLock(const std::filesystem::path& file) {
        sqlite3_open(file.string().c_str(), &db_);
        locked_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // The rollback gives up the lock without changing the file. Results are ignored, since without
    // a lock there is simply no transaction to end.
    ~StoreLock() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    // A copy would close the same database handle twice.
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    bool Locked() const { return locked_; }

private:
    sqlite3* db_ = nullptr;
    bool locked_ = false;
};

TEST(App, ARunWaitsForALockLetGoSoonAndSaysSoWhenItsProgressCannotBeSaved) {
    engine::test::TempDir data;
    const std::filesystem::path file = data.Path() / "prefs.db";
    engine::PrefStore::Open(file);  // an existing store, as the second game on a data folder finds it
    const std::string run = "run-scene Boot --seconds 1 --data " + data.Path().string();
    {
        // Another process holds the lock for the whole run: the first-run keys of Boot cannot be written.
        StoreLock other(file);
        ASSERT_TRUE(other.Locked());
        Result r = RunSoakSquad(run);
        EXPECT_EQ(r.exitCode, soak::kExitUnsaved) << r.out;
        // The scene still runs to its end; only the saving fails.
        EXPECT_THAT(r.out, ::testing::HasSubstr("ran Boot for 1 s"));
        EXPECT_THAT(r.out, ::testing::EndsWith("\nsoaksquad: progress could not be saved to " + file.string() +
                                               ": database is locked\n"));
    }
    EXPECT_TRUE(engine::PrefStore::Inspect(file).entries.empty()) << "nothing of the locked run reached the file";

    // Held for half a second only: the commit waits for it.
    auto lock = std::make_unique<StoreLock>(file);
    // Checked before the thread starts, because a failed ASSERT returns from the test, and
    // destroying a thread that was not joined ends the process.
    ASSERT_TRUE(lock->Locked());
    // Frees the lock while the main thread is busy with the run. The half second starts here, so
    // it also covers the program's start-up.
    std::thread letGo([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        lock.reset();
    });
    Result r = RunSoakSquad(run);
    // Joined before the checks, as the thread uses the local lock by reference.
    letGo.join();
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_FALSE(engine::PrefStore::Inspect(file).entries.empty());
}

TEST(App, RunsTheBootSceneAndChecksContent) {
    engine::test::TempDir data;
    Result run = RunSoakSquad("--data " + data.Path().string() + " run-scene Boot --seconds 1");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    // One second of play comes out as 60 frames.
    EXPECT_THAT(run.out, ::testing::HasSubstr("ran Boot for 1 s (60 frames)"));
    Result check = RunSoakSquad("check-content");
    EXPECT_EQ(check.exitCode, 0) << check.out;
}

TEST(App, AutoplayWithAFreshPlayerBootsThroughHomeAndPlaysCoverLevelOne) {
    engine::test::TempDir data;
    Result r = RunSoakSquad("autoplay --levels 1 --data " + data.Path().string());
    EXPECT_EQ(r.exitCode, 0) << r.out;
    // One string across three lines, so it checks their order and that nothing is printed between
    // them.
    EXPECT_THAT(r.out, ::testing::HasSubstr("scene Home\nscene CoverSceneUpdate\nlevel 1 start (CasualMode)\n"));
    EXPECT_THAT(r.out, ::testing::HasSubstr("level 1 complete"));
}

}  // namespace
