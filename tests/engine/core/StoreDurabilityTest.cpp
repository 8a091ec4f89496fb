// The engine commits the store at the end of every frame that changed it, so a crash loses at most that frame.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/prefs/PrefStore.h"
#include "tests/common/EngineFixture.h"

namespace engine::test {
namespace {

TEST(StoreDurability, KeysWrittenInAFrameSurviveAKillRightAfterIt) {
    TempDir data;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log::SetConsoleEnabled(false);
        Engine e({.dataDir = data.Path()});
        Prefs::SetInt("TotalCoins", 250);
        Prefs::SetString("SelectedLanguage", "vi");
        e.Step(1.0 / 60);                  // the frame ends: committed
        Prefs::SetInt("TotalCoins", 999);  // written after the last frame: may be lost
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    auto store = PrefStore::Open(data.Path() / "prefs.db");
    EXPECT_EQ(store->GetInt("TotalCoins"), 250);
    EXPECT_EQ(store->GetString("SelectedLanguage"), "vi");
}

TEST(StoreDurability, CleanShutdownCommitsAndACorruptFileStartsFresh) {
    TempDir data;
    {
        Engine e({.dataDir = data.Path()});
        Prefs::SetInt("Keys", 3);
    }  // no frame ran: the shutdown commits
    {
        Engine e({.dataDir = data.Path()});
        EXPECT_EQ(Prefs::GetInt("Keys"), 3);
        Prefs::DeleteAll();
        EXPECT_EQ(Prefs::GetInt("Keys", -1), -1);
    }
    data.Write("prefs.db", "this is not a database, just spilled water");
    LogCapture log;
    Log::SetConsoleEnabled(false);
    Engine e({.dataDir = data.Path()});
    EXPECT_EQ(Prefs::GetInt("Keys", 7), 7);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "prefs.db"));
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace engine::test
