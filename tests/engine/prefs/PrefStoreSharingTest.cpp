// The store's file shared with other connections: a commit waits for another writer's lock, the shutdown commit
// retries for a while, and games started at once on a new folder all end up on one valid, persistent store.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "tests/engine/prefs/PrefStoreFixture.h"

namespace engine::test {
namespace {

using namespace std::chrono_literals;
using PrefStoreSharingTest = PrefStoreFixture;

/// Another process's write lock on the file, held from construction for `hold`, on a thread of its own.
class LockHolder {
public:
    LockHolder(const fs::path& file, std::chrono::milliseconds hold) {
        std::promise<bool> locked;
        std::future<bool> ready = locked.get_future();
        thread_ = std::thread([file, hold, promise = std::move(locked)]() mutable {
            sqlite3* db = nullptr;
            sqlite3_open(file.string().c_str(), &db);
            promise.set_value(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK);
            std::this_thread::sleep_for(hold);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        });
        locked_ = ready.get();
    }
    ~LockHolder() { thread_.join(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    bool Locked() const { return locked_; }

private:
    std::thread thread_;
    bool locked_ = false;
};

TEST_F(PrefStoreSharingTest, ACommitWaitsForALockThatIsLetGoSoon) {
    auto store = PrefStore::Open(File());
    store->SetInt("TotalCoins", 1);
    store->Save();

    LogCapture log;
    LockHolder other(File(), 300ms);
    ASSERT_TRUE(other.Locked());
    store->SetInt("TotalCoins", 2);
    store->CommitIfDirty();
    EXPECT_FALSE(store->Dirty());
    EXPECT_EQ(Warnings(log), 0);
}

TEST_F(PrefStoreSharingTest, TheShutdownCommitRetriesForAWhileThenReportsWhatIsUnsaved) {
    const PrefStoreOptions shortWait{.busyTimeout = 50ms};
    auto store = PrefStore::Open(File(), shortWait);
    store->SetInt("TotalCoins", 1);
    store->Save();
    LogCapture log;
    {
        // Longer than a commit waits, shorter than the shutdown commit retries: saved.
        LockHolder other(File(), 600ms);
        ASSERT_TRUE(other.Locked());
        store->SetInt("TotalCoins", 2);
        store->CommitIfDirty();
        EXPECT_TRUE(store->Unsaved());
        EXPECT_TRUE(store->CommitBeforeExit(3s));
        EXPECT_FALSE(store->Unsaved());
    }
    EXPECT_TRUE(log.Contains(LogLevel::Info, "succeeded after"));
    {
        // Held for longer than the retries: unsaved, and the store says why.
        LockHolder other(File(), 1500ms);
        ASSERT_TRUE(other.Locked());
        store->SetInt("TotalCoins", 3);
        EXPECT_FALSE(store->CommitBeforeExit(300ms));
        EXPECT_TRUE(store->Unsaved());
        EXPECT_EQ(store->UnsavedReason(), "database is locked");
    }
    store.reset();  // the destructor's commit gets through once the lock is gone
    EXPECT_EQ(PrefStore::Open(File())->GetInt("TotalCoins"), 3);
}

TEST_F(PrefStoreSharingTest, GamesCreatingANewStoreAtOnceAllEndUpPersistentOnOneValidStore) {
    constexpr int kGames = 6;
    for (int round = 0; round < 5; ++round) {
        fs::remove_all(File().parent_path());
        int start[2];
        ASSERT_EQ(pipe(start), 0);
        std::vector<pid_t> games;
        for (int i = 0; i < kGames; ++i) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // No gtest assertions here: the child reports through its exit code.
                close(start[1]);
                char go = 0;
                if (read(start[0], &go, 1) != 0) _exit(3);  // everyone starts when the pipe closes
                auto store = PrefStore::Open(File());
                store->SetInt("Game" + std::to_string(i), i + 1);
                store->Save();
                _exit(!store->Persistent() ? 1 : store->Dirty() ? 2 : 0);
            }
            games.push_back(child);
        }
        close(start[0]);
        close(start[1]);
        for (pid_t child : games) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "round " << round << ": exit " << WEXITSTATUS(status) << " (1: memory only, 2: not saved)";
        }
        LogCapture log;
        auto store = PrefStore::Open(File());
        for (int i = 0; i < kGames; ++i)
            EXPECT_EQ(store->GetInt("Game" + std::to_string(i)), i + 1) << "round " << round;
        EXPECT_EQ(Warnings(log), 0);
        EXPECT_TRUE(AsideFiles().empty());
    }
}

}  // namespace
}  // namespace engine::test
