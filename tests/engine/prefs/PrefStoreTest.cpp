/*
 * Runs PrefStore against real files and in memory, and checks what a later reader gets back. Most
 * tests follow one path: open a store, change it, commit through Save, CommitIfDirty or the
 * destructor, then open the same file again and compare. Failures are provoked from outside, by a
 * killed child process, a second SQLite connection holding the lock, a deleted folder, or
 * hand-written bytes and rows. A LogCapture is created just before the step under test, so that it
 * counts that step's messages alone. A store must be closed before its file is reopened or
 * overwritten, hence the inner scopes and the reset() calls.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <regex>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "tests/engine/prefs/PrefStoreFixture.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PrefStore;
using engine::PrefType;

namespace {

using engine::test::RandomBytes;
using engine::test::RawSql;
using engine::test::ReadBytes;
using engine::test::Warnings;
using engine::test::WriteBytes;
using PrefStoreTest = engine::test::PrefStoreFixture;

TEST_F(PrefStoreTest, ValuesOfEveryTypeSurviveAReopenBitExact) {
    // Values that a detour through decimal text or a careless comparison would damage: fractions
    // without an exact binary form, a negative zero, the smallest denormal, both ends of the range
    // and the infinities.
    const float floats[] = {0.1f,
                            1.0f / 3.0f,
                            -0.0f,
                            16777216.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    // The third-to-last entries cover UTF-8 and both kinds of quotes; the string with an embedded
    // NUL needs its explicit length 3, since a plain literal would end after "a".
    const std::string strings[] = {"", "localizedText_en", "Wasser \xF0\x9F\x92\xA7 'single' \"double\"",
                                   std::string("a\0b", 3), std::string(10000, 'x')};
    {
        auto store = PrefStore::Open(File());
        ASSERT_TRUE(store->Persistent());
        EXPECT_EQ(store->File(), File());
        store->SetInt("TotalCoins", 250);
        // The extreme ints sit under awkward keys on purpose: "0" looks like a number and "" is
        // empty, yet both are ordinary keys.
        store->SetInt("0", std::numeric_limits<int>::min());
        store->SetInt("", std::numeric_limits<int>::max());
        store->SetInt("key", 1);
        store->SetInt("Key", 2);
        for (std::size_t i = 0; i < std::size(floats); ++i) store->SetFloat("f" + std::to_string(i), floats[i]);
        // Kept out of the array because its bits are not compared, only that it is still a NaN and
        // still negative.
        store->SetFloat("nan", -std::numeric_limits<float>::quiet_NaN());
        for (std::size_t i = 0; i < std::size(strings); ++i) store->SetString("s" + std::to_string(i), strings[i]);
        store->SetString("SetCurrentQuestAmount ", "key with a trailing blank");
        store->SetString("Retyped", "first a string");
        // Changes the type while both writes are pending. LastClaimTicks below does the same
        // across a commit, where the row already in the file has to be replaced.
        store->SetInt("Retyped", 7);
        store->SetInt("LastClaimTicks", 5);
        store->Save();
        // Committed by the destructor (clean shutdown), replacing a committed value with another type.
        store->SetString("LastClaimTicks", "638000000000000000");
    }

    auto store = PrefStore::Open(File());
    EXPECT_EQ(store->GetInt("TotalCoins"), 250);
    EXPECT_EQ(store->GetInt("0"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetInt(""), std::numeric_limits<int>::max());
    EXPECT_EQ(store->GetInt("key"), 1);
    EXPECT_EQ(store->GetInt("Key"), 2);
    // Compared by bits, since == would accept 0 for -0. The default 99 is in no slot of the array,
    // so a lost key cannot pass as a stored value.
    for (std::size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat("f" + std::to_string(i), 99.0f)),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << "float #" << i;
    EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
    EXPECT_TRUE(std::signbit(store->GetFloat("nan")));
    for (std::size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(store->GetString("s" + std::to_string(i), "missing"), strings[i]) << "string #" << i;
    EXPECT_EQ(store->GetString("SetCurrentQuestAmount "), "key with a trailing blank");
    EXPECT_EQ(store->GetInt("Retyped"), 7);
    EXPECT_EQ(store->GetString("LastClaimTicks"), "638000000000000000");
    // The last write made this key a string, so the int written before it must not shine through.
    EXPECT_EQ(store->GetInt("LastClaimTicks", -1), -1);

    auto all = store->All();
    // 5 ints, 9 floats, the NaN, 5 strings and the 3 keys set after them make 23. Retyped and
    // LastClaimTicks count once each, although both were written twice.
    ASSERT_EQ(all.size(), 5 + std::size(floats) + 1 + std::size(strings) + 3);
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.key < b.key; }));
    EXPECT_EQ(all.front().key, "");  // byte order: "" < "0" < "Key" < "LastClaimTicks" < ... < "key"
    EXPECT_EQ(all[2].key, "Key");
    EXPECT_EQ(all.back().key, "s4");
    auto entry = [&](std::string_view key) {
        return *std::find_if(all.begin(), all.end(), [&](const auto& e) { return e.key == key; });
    };
    EXPECT_EQ(entry("f0").type, PrefType::Float);
    // The shortest text that reads back as the same float, not the longer 0.100000001.
    EXPECT_EQ(entry("f0").value, "0.1");
    EXPECT_EQ(entry("0").value, "-2147483648");
    EXPECT_EQ(entry("Retyped").type, PrefType::Int);
    EXPECT_EQ(entry("s1").value, "localizedText_en");
}

TEST_F(PrefStoreTest, MissingOrOtherTypedKeyReadsTheCallersDefaultSilently) {
    auto store = PrefStore::InMemory();
    store->SetInt("i", 5);
    store->SetFloat("f", 2.5f);
    store->SetString("s", "text");
    // Created after the writes, so the final check covers the mismatched reads and the retyping
    // below.
    LogCapture log;

    EXPECT_EQ(store->GetFloat("i", 9.0f), 9.0f);
    EXPECT_EQ(store->GetString("i", "d"), "d");
    EXPECT_EQ(store->GetInt("f", -1), -1);
    // With no default given, a string reads as "", an int as 0 and a float as 0.
    EXPECT_EQ(store->GetString("f"), "");
    EXPECT_EQ(store->GetInt("s"), 0);
    EXPECT_EQ(store->GetFloat("s"), 0.0f);
    EXPECT_EQ(store->GetInt("I", 3), 3);  // keys are case-sensitive
    EXPECT_EQ(store->GetInt("i ", 3), 3);
    EXPECT_EQ(store->GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("missing", "def"), "def");
    EXPECT_TRUE(store->HasKey("i"));
    EXPECT_FALSE(store->HasKey("I"));

    store->SetString("i", "now text");  // a new type replaces the value
    EXPECT_EQ(store->GetInt("i", -7), -7);
    EXPECT_EQ(store->GetString("i"), "now text");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PrefStoreTest, DirtyTrackingSaveCountAndDiscardPending) {
    auto store = PrefStore::InMemory();
    EXPECT_FALSE(store->Persistent());
    EXPECT_TRUE(store->File().empty());
    EXPECT_FALSE(store->Dirty());
    store->Save();
    EXPECT_EQ(store->SaveCount(), 1);  // counted even with nothing to write

    store->SetInt("k", 1);
    EXPECT_TRUE(store->Dirty());
    store->CommitIfDirty();
    EXPECT_FALSE(store->Dirty());
    EXPECT_EQ(store->SaveCount(), 1);  // the frame-end commit is not a save

    // The value equals the committed one and the deleted key never existed, so neither call may
    // leave anything to commit.
    store->SetInt("k", 1);
    store->DeleteKey("missing");
    EXPECT_FALSE(store->Dirty()) << "writes that change nothing";
    // Saved as +0 first, so that the -0 written next differs from the committed value in its sign
    // bit alone.
    store->SetFloat("z", 0.0f);
    store->Save();
    store->SetFloat("z", -0.0f);
    EXPECT_TRUE(store->Dirty()) << "-0 is another value than 0";
    store->SetInt("k", 2);
    store->SetString("new", "x");

    store->DiscardPending();  // what a crash before the next commit would leave
    EXPECT_FALSE(store->Dirty());
    // Compared as bits: with == a -0 left over from before the discard would pass too.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat("z")), 0u);
    EXPECT_EQ(store->GetInt("k"), 1);
    EXPECT_FALSE(store->HasKey("new"));
    // The save with nothing to write and the one after setting "z"; neither CommitIfDirty nor
    // DiscardPending adds to it.
    EXPECT_EQ(store->SaveCount(), 2);
}

TEST_F(PrefStoreTest, ProcessKilledAfterCommitKeepsCommittedKeysAndLosesOnlyLaterChanges) {
    {
        auto store = PrefStore::Open(File());
        store->SetInt("Baseline", 1);
        store->SetInt("ToDelete", 1);
        store->SetInt("Changed", 1);
        store->Save();
    }

    // The parent's store is closed by now. An SQLite connection must not be carried across a fork,
    // so the child opens one of its own.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No gtest assertions here: the child only writes and dies. The store's destructor never runs.
        auto store = PrefStore::Open(File());
        // These three changes are committed together: one value replaced, one key added, one
        // deleted. The three after CommitIfDirty mirror them and must be lost.
        store->SetInt("Changed", 2);
        store->SetString("Added", "yes");
        store->DeleteKey("ToDelete");
        store->CommitIfDirty();
        store->SetInt("Changed", 3);
        store->SetInt("Lost", 1);
        store->DeleteKey("Baseline");
        // SIGKILL cannot be caught, so no cleanup can commit the later changes. The _exit is
        // reached only if the signal was not delivered, and the parent then fails on WIFSIGNALED.
        kill(getpid(), SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    // A clean close of the last connection removes the journal. Finding it here shows that the
    // open below has to recover the commit from it.
    EXPECT_TRUE(fs::exists(fs::path(File()) += "-wal")) << "the commit should still sit in the journal";

    LogCapture log;
    auto store = PrefStore::Open(File());
    EXPECT_EQ(store->GetInt("Changed"), 2);
    EXPECT_EQ(store->GetString("Added"), "yes");
    EXPECT_FALSE(store->HasKey("ToDelete"));
    EXPECT_EQ(store->GetInt("Baseline"), 1);
    EXPECT_FALSE(store->HasKey("Lost"));
    // Baseline, Changed and Added.
    EXPECT_EQ(store->All().size(), 3u);
    EXPECT_EQ(Warnings(log), 0);
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(PrefStoreTest, DeleteAllMakesEveryKeyReadItsDefaultAlsoAfterReopen) {
    {
        auto store = PrefStore::Open(File());
        store->SetInt("TotalCoins", 500);
        store->SetFloat("musicVolume", 0.5f);
        store->SetString("LocalizedFileName", "localizedText_de");
        store->Save();

        // The wipe is a pending change like any other: reads see it at once, while the file keeps
        // the old rows until the next commit.
        store->DeleteAll();
        EXPECT_TRUE(store->Dirty());
        EXPECT_EQ(store->GetInt("TotalCoins"), 0);
        EXPECT_EQ(store->GetFloat("musicVolume"), 0.0f);
        EXPECT_EQ(store->GetString("LocalizedFileName", "localizedText_en"), "localizedText_en");
        EXPECT_TRUE(store->All().empty());
        // The order matters on commit: were the wipe applied after this write, the new key would
        // vanish with the old ones.
        store->SetInt("FirstTimeSoundManager", 1);  // written after the wipe, in the same commit
        store->Save();
    }
    {
        auto store = PrefStore::Open(File());
        EXPECT_FALSE(store->HasKey("TotalCoins"));
        EXPECT_FALSE(store->HasKey("musicVolume"));
        EXPECT_FALSE(store->HasKey("LocalizedFileName"));
        EXPECT_EQ(store->GetInt("FirstTimeSoundManager"), 1);
        EXPECT_EQ(store->All().size(), 1u);

        store->DeleteAll();
        store->DiscardPending();  // a crash before the commit undoes the wipe
        EXPECT_EQ(store->GetInt("FirstTimeSoundManager"), 1);
    }
}

TEST_F(PrefStoreTest, FailedCommitKeepsChangesPendingAndLogsOncePerFailureRun) {
    auto store = PrefStore::Open(File());
    store->SetInt("Committed", 1);
    store->Save();

    // Another connection holds the write lock, so every commit fails until it lets go.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().string().c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock right away; a plain BEGIN would take none until its first
    // write, and the commits below would succeed.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture log;
    store->SetInt("Pending", 2);
    store->DeleteKey("Committed");
    // Three attempts in a row, by both ways of committing. They form one run of failures, so they
    // log a single error between them.
    store->CommitIfDirty();
    store->Save();
    store->CommitIfDirty();
    EXPECT_TRUE(store->Dirty());
    EXPECT_EQ(store->GetInt("Pending"), 2);
    EXPECT_FALSE(store->HasKey("Committed"));
    // Has to be checked before the lock is released: the later success message contains the word
    // "failed" as well.
    EXPECT_EQ(log.Count("failed"), 1);
    // The two pending changes are the new key and the deletion; a deletion counts like a write.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefs: commit to '" + File().string() +
                                                  "' failed (database is locked); 2 pending change(s) kept for the "
                                                  "next commit"));

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    store->CommitIfDirty();
    EXPECT_FALSE(store->Dirty());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "succeeded after 3 failed attempt(s)"));

    // Closes the old store first. The assignment alone would open the file while the old store
    // still had it open.
    store.reset();
    store = PrefStore::Open(File());
    EXPECT_EQ(store->GetInt("Pending"), 2);
    EXPECT_FALSE(store->HasKey("Committed"));
}

TEST_F(PrefStoreTest, FileRemovedWhileRunningIsRecreatedWithEveryValue) {
    auto store = PrefStore::Open(File());
    store->SetInt("Committed", 1);
    store->Save();
    // On POSIX an open file lives on after its name is gone, so further writes could succeed and
    // still be lost.
    fs::remove_all(File().parent_path());

    LogCapture log;
    // Only this key is pending. Committed was written to the file that is gone, so the new file
    // can get it only from what the store holds in memory.
    store->SetInt("Later", 2);
    store->Save();
    EXPECT_FALSE(store->Dirty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "was removed or replaced"));

    store.reset();
    store = PrefStore::Open(File());
    EXPECT_EQ(store->GetInt("Committed"), 1);
    EXPECT_EQ(store->GetInt("Later"), 2);
}

TEST_F(PrefStoreTest, UnusablePathFallsBackToMemoryWithAnError) {
    WriteBytes(dir_ / "data", "a file where the folder should be");
    LogCapture log;
    auto store = PrefStore::Open(File());
    EXPECT_FALSE(store->Persistent());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kept in memory only"));
    // The store stays usable for this run: Save does not discard the value even though there is no
    // file to take it.
    store->SetInt("TotalCoins", 3);
    store->Save();
    EXPECT_EQ(store->GetInt("TotalCoins"), 3);
    EXPECT_EQ(ReadBytes(dir_ / "data"), "a file where the folder should be");
}

TEST_F(PrefStoreTest, UnreadableRowsAreSkippedWithAWarning) {
    { PrefStore::Open(File())->SetInt("Good", 3); }
    // The columns are key, type and value, with type 0 for int and 1 for float. 5000000000 is
    // above the int maximum of 2147483647, and the text '12' is refused for an int although it
    // could be parsed.
    RawSql(File(),
           "INSERT INTO prefs VALUES('TooBig', 0, 5000000000), ('UnknownType', 7, 'x'), ('NotANumber', 1, 'abc'),"
           "('IntAsText', 0, '12'), ('RealFloat', 1, 2.5)");

    LogCapture log;
    auto store = PrefStore::Open(File());
    EXPECT_EQ(store->GetInt("Good"), 3);
    EXPECT_EQ(store->GetFloat("RealFloat"), 2.5f);  // a REAL written by hand is accepted
    for (const char* key : {"TooBig", "UnknownType", "NotANumber", "IntAsText"}) {
        EXPECT_FALSE(store->HasKey(key)) << key;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("key '") + key + "'")) << key;
    }
    // One for each of the four skipped rows and none for RealFloat.
    EXPECT_EQ(Warnings(log), 4);
    EXPECT_TRUE(AsideFiles().empty()) << "bad rows are not a corrupt file";

    store->DeleteAll();  // also wipes the rows that were skipped
    store->Save();
    store.reset();
    // A second capture, because the first already holds four warnings. Silence now shows that the
    // skipped rows are gone from the file, not merely hidden in memory.
    LogCapture again;
    PrefStore::Open(File());
    EXPECT_EQ(Warnings(again), 0);
}

// ---- Corrupt files ----

// Damaged or foreign files only: every other open failure leaves the file alone (PrefStoreFaultTest.cpp).
struct CorruptCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

void PrintTo(const CorruptCase& c, std::ostream* os) {
    *os << c.name;
}

class PrefStoreCorruptFileTest : public PrefStoreTest, public ::testing::WithParamInterface<CorruptCase> {};

// The test creates the parent folder before it calls `make`. No case leaves a readable store of
// ours behind, so each must end as one file set aside and an empty new store.
const CorruptCase kCorruptCases[] = {
    {"RandomBytesWithSideFiles",
     [](const fs::path& file) {
         WriteBytes(file, RandomBytes(5000, 1));
         // A journal next to the damaged file, so that the test can check that the two are moved
         // together.
         WriteBytes(fs::path(file) += "-wal", RandomBytes(300, 2));
     }},
    {"Truncated",
     [](const fs::path& file) {
         {
             auto store = PrefStore::Open(file);
             // 300 values of 200 bytes are 60000 bytes, comfortably over the 40000 checked below,
             // so that half the file still cuts through stored rows. The scope closes the store
             // before its bytes are read.
             for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'v'));
         }
         std::string bytes = ReadBytes(file);
         ASSERT_GT(bytes.size(), 40000u);
         WriteBytes(file, bytes.substr(0, bytes.size() / 2));
     }},
    {"ForeignDatabase",
     [](const fs::path& file) { RawSql(file, "CREATE TABLE scores(x); INSERT INTO scores VALUES(1)"); }},
    {"OtherSchemaVersion",
     [](const fs::path& file) {
         { PrefStore::Open(file)->SetInt("TotalCoins", 10); }
         // The file and its rows are intact; the version number alone makes the store refuse it.
         RawSql(file, "PRAGMA user_version = 99");
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, PrefStoreCorruptFileTest, ::testing::ValuesIn(kCorruptCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_P(PrefStoreCorruptFileTest, IsMovedAsideWithAWarningAndAFreshStoreStarts) {
    fs::create_directories(File().parent_path());
    GetParam().make(File());
    // A failed ASSERT inside `make` only leaves the lambda, so the test has to stop itself here.
    if (HasFatalFailure()) return;
    const std::string before = ReadBytes(File());
    const fs::path wal = fs::path(File()) += "-wal";
    // Empty stands for no journal, and the comparison of journals further down is then skipped.
    const std::string walBefore = fs::exists(wal) ? ReadBytes(wal) : "";

    LogCapture log;
    auto store = PrefStore::Open(File());
    ASSERT_TRUE(store->Persistent());
    EXPECT_TRUE(store->All().empty());

    auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(std::regex_match(aside[0].filename().string(), std::regex(R"(prefs\.db\.corrupt-\d{8}-\d{6})")))
        << aside[0];
    auto lines = log.Lines();
    // The exact count also guarantees that find_if on the next line finds a warning to
    // dereference.
    ASSERT_EQ(Warnings(log), 1);
    auto warning = std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l.level == LogLevel::Warning; });
    EXPECT_NE(warning->text.find("'" + File().string() + "'"), std::string::npos) << warning->text;
    EXPECT_NE(warning->text.find("'" + aside[0].string() + "'"), std::string::npos) << warning->text;
    // Compared inside EXPECT_TRUE so that a mismatch does not print thousands of raw bytes.
    EXPECT_TRUE(ReadBytes(aside[0]) == before) << "the file moved aside lost its content";
    if (!walBefore.empty()) {
        EXPECT_TRUE(ReadBytes(fs::path(aside[0]) += "-wal") == walBefore) << "the journal moved aside lost its content";
    }

    store->SetInt("TotalCoins", 5);
    store->Save();
    store.reset();
    // The replacement must be an ordinary store: its values survive a reopen, and nothing is moved
    // aside or warned about again.
    LogCapture reopen;
    store = PrefStore::Open(File());
    EXPECT_EQ(store->GetInt("TotalCoins"), 5);
    EXPECT_EQ(Warnings(reopen), 0);
}

TEST_F(PrefStoreTest, SecondCorruptionInTheSameSecondDoesNotOverwriteTheFirst) {
    fs::create_directories(File().parent_path());
    WriteBytes(File(), RandomBytes(4096, 1));
    // The returned store is dropped at once, which closes the file. The next line then overwrites
    // the fresh store that this open has just put there.
    PrefStore::Open(File());
    WriteBytes(File(), RandomBytes(4096, 2));
    PrefStore::Open(File());

    auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {ReadBytes(aside[0]), ReadBytes(aside[1])};
    // Which of the two names belongs to which content is left open, so both lists are sorted
    // before they are compared. RandomBytes gives the same bytes for the same arguments.
    std::sort(contents.begin(), contents.end());
    std::vector<std::string> expected = {RandomBytes(4096, 1), RandomBytes(4096, 2)};
    std::sort(expected.begin(), expected.end());
    EXPECT_TRUE(contents == expected) << "one of the files moved aside was overwritten";
}

}  // namespace
