// The story endings: the win rewards by level and list, one ending per level, the dialogues and the result scene,
// and the pause, next and home buttons.

#include <gtest/gtest.h>

#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/PrefKeys.h"
#include "game/story/UIMangerStory.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

// Drives the story UI through its public methods and checks three outputs: the saved keys, the
// dialogue objects and the time scale. The scene wires one dialogue per ending plus the pause, and
// they start inactive, so a dialogue found active was raised by the code under test. An ending
// records its result at the call and shows its dialogue only after the delay passed in, so the
// tests check keys at once and dialogues after advancing time. Tests that try several endings
// reload the scene, because an ending is final for the component that took it.
constexpr const char* kScene = R"({ "objects": [
    { "name": "Ui", "components": [ { "type": "UIMangerStory", "levelCompleted": "@/Won", "levelFailed": "@/Lost",
        "timeUpDialogue": "@/TimeUp", "pauseDialogue": "@/Pause" } ] },
    { "name": "Won", "active": false }, { "name": "Lost", "active": false }, { "name": "TimeUp", "active": false },
    { "name": "Pause", "active": false } ] })";

class UIMangerStoryTest : public engine::test::GameFixture {
protected:
    void SetUp() override {
        LoadScene(kScene);
        Step();
    }
    UIMangerStory& Ui() { return Get<UIMangerStory>("/Ui"); }
    bool Shown(std::string_view path) { return Object(path).ActiveSelf(); }
};

TEST_F(UIMangerStoryTest, AWinPaysByLevelAndRaisesTheUnlockCountOnlyAtTheTopLevel) {
    struct Case {
        int modeSelection, level, count;
        int coins, storyCount, coverCount;
    };
    // Levels count from 0 and pay 25 x (level + 1): level 2 pays 75, level 4 pays 125. With 3
    // levels unlocked, index 2 is the top one and the count rises to 4; with 4 already unlocked,
    // replaying it leaves 4.
    for (const Case c :
         {Case{0, 2, 3, 75, 4, 1}, Case{0, 2, 4, 75, 4, 1}, Case{0, 0, 1, 25, 2, 1}, Case{1, 4, 5, 125, 1, 6}}) {
        // Coins add up in the saved keys, so they are cleared for each case; otherwise TotalCoins
        // would no longer equal the single reward.
        engine::Prefs::DeleteAll();
        LoadScene(kScene, "Test", true);
        Step();
        keys::Set(keys::ModeSelection, c.modeSelection);
        // The mode picks which pair of keys is in use. The other list's count is set to 1 below,
        // so the checks also show that a win leaves that list alone.
        keys::Set(c.modeSelection ? keys::CoverModeSelectedLevel : keys::SelectedLevel, c.level);
        keys::Set(c.modeSelection ? keys::CasualModeUnlockedLevelsCount : keys::UnlockedLevelsCount, c.count);
        if (c.modeSelection == 0) keys::Set(keys::CasualModeUnlockedLevelsCount, 1);
        if (c.modeSelection == 1) keys::Set(keys::UnlockedLevelsCount, 1);
        EXPECT_TRUE(Ui().LevelCompleted(2.0f));
        EXPECT_EQ(keys::Get(keys::TotalCoins), c.coins) << c.level;
        EXPECT_EQ(keys::Get(keys::LevelCoins), c.coins) << c.level;
        EXPECT_EQ(keys::Get(keys::UnlockedLevelsCount), c.storyCount) << c.level;
        EXPECT_EQ(keys::Get(keys::CasualModeUnlockedLevelsCount), c.coverCount) << c.level;
        EXPECT_EQ(keys::Get(keys::LevelComplete), 1);
        EXPECT_EQ(keys::Get(keys::LevelEvent), 1);
    }
}

TEST_F(UIMangerStoryTest, ALevelEndsOnceWhateverEndsItLater) {
    struct Case {
        UIMangerStory::Ending first;
        int result;
        const char* dialogue;
    };
    // A fresh scene per case gives a component with no ending yet. Only a completed level saves 1
    // as its result; a failure and a timeout both save 0.
    for (const Case c :
         {Case{UIMangerStory::Ending::Completed, 1, "/Won"}, Case{UIMangerStory::Ending::Failed, 0, "/Lost"},
          Case{UIMangerStory::Ending::TimesUp, 0, "/TimeUp"}}) {
        engine::Prefs::DeleteAll();
        LoadScene(kScene, "Test", true);
        Step();
        const auto end = [&](UIMangerStory::Ending e) {
            if (e == UIMangerStory::Ending::Completed) return Ui().LevelCompleted(2.0f);
            if (e == UIMangerStory::Ending::Failed) return Ui().LevelFailed(1.0f);
            return Ui().TimesUp(0.5f);
        };
        EXPECT_TRUE(end(c.first));
        // Read after the first ending, so a later LevelCompleted() that paid again, or paid after
        // a loss, would change the total.
        const int coins = keys::Get(keys::TotalCoins);
        for (auto later :
             {UIMangerStory::Ending::Completed, UIMangerStory::Ending::Failed, UIMangerStory::Ending::TimesUp})
            EXPECT_FALSE(end(later));
        EXPECT_EQ(keys::Get(keys::TotalCoins), coins);
        EXPECT_EQ(keys::Get(keys::LevelComplete), c.result);
        EXPECT_EQ(Ui().CurrentEnding(), c.first);
        // Just past 2 s, the longest of the three delays, so one wait serves each case.
        AdvanceScaled(2.05);
        EXPECT_TRUE(Shown(c.dialogue)) << c.dialogue;
    }
}

TEST_F(UIMangerStoryTest, ThePauseHoldsTheEndingsDelay) {
    Ui().LevelFailed(1.0f);
    Ui().PauseButton();
    EXPECT_TRUE(Shown("/Pause"));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // Three seconds pass with the time scale at 0, well beyond the 1 s delay, so a delay counted
    // in real time would show the dialogue here.
    Advance(3.0);
    EXPECT_FALSE(Shown("/Lost"));
    Ui().ResumeButton();
    EXPECT_FALSE(Shown("/Pause"));
    // The pause came right after the failure, so the whole 1 s delay is still to run once time
    // resumes.
    AdvanceScaled(1.05);
    EXPECT_TRUE(Shown("/Lost"));
}

TEST_F(UIMangerStoryTest, NextAfterTheLastLevelPicksARandomLevelAndKeepsBothKeysInStep) {
    struct Case {
        int selected;
        int total;
    };
    // With 10 levels the last index is 9. Selected 3 moves on to 4; 9 is the last and 12 lies past
    // the end, so both take the random branch and must land in 0 to 9.
    for (const Case c : {Case{3, 10}, Case{9, 10}, Case{12, 10}}) {
        keys::Set(keys::SelectedLevel, c.selected);
        keys::Set(keys::TotalLevels, c.total);
        engine::Time::SetTimeScale(0.0f);
        Ui().NextButton();
        const int next = keys::Get(keys::SelectedLevel);
        if (c.selected < c.total - 1) {
            EXPECT_EQ(next, c.selected + 1);
        } else {
            EXPECT_GE(next, 0);
            EXPECT_LE(next, 9);
        }
        // The id counts from 1 while the key counts from 0: index 4 must read as id 5. This holds
        // for the random pick too.
        EXPECT_EQ(GameSettings::SelectedLevelId(), next + 1);
        // The loading bar runs in scaled time: leaving the pause must not freeze it.
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    }
}

}  // namespace
}  // namespace game
