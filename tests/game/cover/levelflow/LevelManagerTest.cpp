// The level flow of the cover scene: scene start, start by id, complete and failed delays, unlocking and advancing,
// the current level's handler, the health-icon pulse.

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/AnalyticsSdk.h"
#include "game/cover/LevelHandler.h"
#include "game/frontend/GameModeSelector.h"
#include "tests/game/cover/levelflow/LevelFlowFixture.h"

namespace game {
namespace {

using test::kLevelShownAfter;

class LevelManagerTest : public test::LevelFlowFixture {};

TEST_F(LevelManagerTest, SceneStartShowsTheSelectedLevelAfterEnvironmentAndStartWaits) {
    // Story mode is set before the load so that the later Casual value can only come from the
    // scene start itself.
    GameModeSelector::selectedMode = GameModes::StoryMode;
    LoadFlow(2);
    EXPECT_EQ(Managers::Instance.Get(), &Get<Managers>("/Managers"));
    EXPECT_EQ(GameModeSelector::selectedMode, GameModes::CasualMode);
    EXPECT_TRUE(log.Contains("no AnalyticsManager running")) << "an absent analytics service is skipped with a line";

    // The two advances stop 0.1 s before and 0.1 s after the expected moment, so a level shown
    // clearly too early or too late fails one of the checks.
    AdvanceScaled(kLevelShownAfter - 0.1);
    EXPECT_FALSE(Active("/Level2"));
    AdvanceScaled(0.2);
    EXPECT_TRUE(Active("/Level2"));
    EXPECT_TRUE(Active("/Level2/Cover1")) << "the level handler opens the first cover";
    EXPECT_FALSE(Active("/Level2/Cover2"));
    EXPECT_FALSE(Active("/Level1"));
    EXPECT_FALSE(Active("/Level3"));
    EXPECT_TRUE(log.Contains("no fadeImage"));
}

// The services sit in a scene of their own that is loaded first, and must still be found once the
// flow scene has started. The absence of the two "running" lines at the end shows that neither
// lookup came back empty.
TEST_F(LevelManagerTest, TheStartEventReportsTheModeOfEntryAndTheServicesAreCalledWhenPresent) {
    GameModeSelector::selectedMode = GameModes::StoryMode;
    LoadScene(R"({ "objects": [
        { "name": "Services", "components": [ { "type": "AnalyticsManager", "isGa": true }, { "type": "GameSettings" },
                                               { "type": "AdmobManager" } ] } ] })",
              "Boot");
    LoadFlow(2);
    AdvanceScaled(kLevelShownAfter + 0.1);
    const auto& sent = engine::AnalyticsSdk::Current().Events();
    // An assertion rather than an expectation, because the lines below index the first event.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].status, engine::ProgressionStatus::Start);
    // The label and the mode name are joined without a space, and so are the level label and its
    // number: mode StoryMode and level 2 give "Game ModeStoryMode" and "LevelNo2".
    EXPECT_EQ(sent[0].level1, "Game ModeStoryMode") << "sent before the mode is switched";
    EXPECT_EQ(sent[0].level2, "LevelNo2");
    Levels().LevelComplete(4.0f);
    EXPECT_TRUE(log.Contains("Interstitial ad is not ready yet."));
    EXPECT_FALSE(log.Contains("no AnalyticsManager running"));
    EXPECT_FALSE(log.Contains("no AdmobManager running"));
}

// The table holds levels 1 to 3, so 7 finds no entry. It is also below 11, the smallest id that
// scene entry replaces, which is why the stored key still reads 7 at the end.
TEST_F(LevelManagerTest, AnIdOutsideTheTableIsLoggedAndNothingStarts) {
    LoadFlow(7);
    EXPECT_TRUE(log.Contains("No Level Found With Id: 7"));
    // Waits a full second beyond the usual moment, so that a level started late would be noticed
    // too.
    AdvanceScaled(kLevelShownAfter + 1.0);
    for (const char* level : {"/Level1", "/Level2", "/Level3"}) EXPECT_FALSE(Active(level)) << level;
    EXPECT_EQ(keys::Get(keys::SelectedLevelId), 7);
}

TEST_F(LevelManagerTest, StoredIdsOfElevenAndMoreBecomeTwoOnSceneEntry) {
    // 10 and 11 sit on either side of the limit: 10 is kept although the table has no such level,
    // while 11, 12 and 40 all turn into 2.
    for (int stored : {10, 11, 12, 40}) {
        SCOPED_TRACE(stored);
        // Written before the restart and read after the load, so the stored value has to outlive
        // Restart.
        keys::Set(keys::SelectedLevelId, stored);
        Restart();
        LoadScene(test::CoverFlowScene());
        Step();
        EXPECT_EQ(keys::Get(keys::SelectedLevelId), stored >= 11 ? 2 : 10);
    }
    // The last case stored 40, which has become 2, so level 2 is the one that must appear.
    AdvanceScaled(kLevelShownAfter + 0.1);
    EXPECT_TRUE(Active("/Level2"));
}

TEST_F(LevelManagerTest, TheTestingPresetStartsItsLevelAndStoresIt) {
    // The stored id differs from the preset's 3, so the test can tell which of the two wins.
    keys::Set(keys::SelectedLevelId, 1);
    std::string scene = test::CoverFlowScene();
    // The 20 characters replaced are the whole health entry, which is put back with the two
    // testing fields behind it. If the fixture's scene text changes so that the entry is not
    // found, replace throws std::out_of_range.
    scene.replace(scene.find(R"("health": "@/Health")"), 20,
                  R"("health": "@/Health", "isTesting": true, "testingLevelId": 3)");
    LoadScene(scene);
    Step();
    EXPECT_EQ(keys::Get(keys::SelectedLevelId), 3);
    AdvanceScaled(kLevelShownAfter + 0.1);
    EXPECT_TRUE(Active("/Level3"));
}

TEST_F(LevelManagerTest, CompleteAndFailedOpenTheirPanelsAfterTheirScaledDelays) {
    LoadFlow(1);
    AdvanceScaled(kLevelShownAfter + 0.1);

    Levels().LevelComplete(4.0f);
    EXPECT_TRUE(log.Contains("no AdmobManager running")) << "an absent ads service is skipped with a line";
    // 3.9 s and then 0.2 s more put the two checks on either side of the 4 s delay.
    AdvanceScaled(3.9);
    EXPECT_FALSE(Active("/Hud/Complete"));
    Advance(0.2);  // the panel stops time when it opens
    EXPECT_TRUE(Active("/Hud/Complete"));
    EXPECT_TRUE(log.Contains("no PersistantUIManager running"));

    // Closing the panels sets the time scale back to 1. The failed delay runs on scaled time and
    // would never end while time is stopped.
    Get<UIManager>("/Hud").DisableAllPanels();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    Levels().LevelFailed(1.5f);
    AdvanceScaled(1.4);
    EXPECT_FALSE(Active("/Hud/Failed"));
    Advance(0.2);
    EXPECT_TRUE(Active("/Hud/Failed"));
}

// The next id is worked out from the stored selection at the moment of the call, so the cases only
// change that key and never load the scene again.
TEST_F(LevelManagerTest, UnlockNextLevelWritesTheNextKeyOnceAndNothingAfterTheLast) {
    LoadFlow(1);
    struct Case {
        int selected;
        std::optional<int> before;  // the next level's key before the call
        int nextId;
        std::optional<int> after;  // none: the key is still absent
    };
    // From 1 the absent key 2 is written as 1; from 2 the key 3 is already 1 and stays so. Level 3
    // is the last and 5 is not in the table, so neither may create a key for the id after it.
    for (const Case& c : {Case{1, {}, 2, 1}, Case{2, 1, 3, 1}, Case{3, {}, 4, {}}, Case{5, {}, 6, {}}}) {
        SCOPED_TRACE(c.selected);
        const std::string key = keys::LevelLocked(GameModes::CasualMode, c.nextId);
        // Removes what the scene start or an earlier case may have stored, so a key found
        // afterwards comes from this case.
        engine::Prefs::DeleteKey(key);
        if (c.before) engine::Prefs::SetInt(key, *c.before);
        keys::Set(keys::SelectedLevelId, c.selected);
        Levels().UnlockNextLevel();
        EXPECT_EQ(engine::Prefs::HasKey(key), c.after.has_value());
        if (c.after) {
            EXPECT_EQ(engine::Prefs::GetInt(key), *c.after);
        }
        EXPECT_EQ(keys::Get(keys::SelectedLevelId), c.selected) << "unlocking does not move the selection";
    }
}

TEST_F(LevelManagerTest, NextLevelAdvancesWrapsAndUnlocksUnlessEverythingIsUnlocked) {
    LoadFlow(1);
    AdvanceScaled(kLevelShownAfter + 0.1);
    struct Case {
        int selected;
        int allUnlocked;
        int expected;
        std::optional<int> unlockedKey;  // the key written, if any
    };
    // Selection 1 moves to 2 and writes key 2, and 3 wraps to 1 and writes key 1. With everything
    // unlocked the selection moves in the same way, but no key is written.
    for (const Case& c : {Case{1, 0, 2, 2}, Case{2, 0, 3, 3}, Case{3, 0, 1, 1}, Case{1, 1, 2, {}}, Case{3, 1, 1, {}}}) {
        SCOPED_TRACE(testing::Message() << c.selected << " all unlocked " << c.allUnlocked);
        for (int id = 1; id <= 3; ++id) engine::Prefs::DeleteKey(keys::LevelLocked(GameModes::CasualMode, id));
        keys::Set(keys::AllLevelsUnlocked, c.allUnlocked);
        keys::Set(keys::SelectedLevelId, c.selected);
        engine::Time::SetTimeScale(0.0f);  // a result panel stopped time
        // No frame is stepped before the checks, so restoring time, moving the selection and
        // unlocking must all happen before the routine's first wait.
        Levels().StartRoutine(Levels().NextLevel());
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
        EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f);
        EXPECT_EQ(keys::Get(keys::SelectedLevelId), c.expected);
        for (int id = 1; id <= 3; ++id) {
            // An empty optional equals no id, so in the all-unlocked cases this expects all three
            // keys to be absent.
            EXPECT_EQ(engine::Prefs::HasKey(keys::LevelLocked(GameModes::CasualMode, id)), c.unlockedKey == id) << id;
        }
    }
    AdvanceScaled(kLevelShownAfter + 0.1);
    EXPECT_TRUE(Active("/Level1")) << "the last started routine shows the wrapped-to first level";
}

TEST_F(LevelManagerTest, TheCurrentLevelHandlerIsNoneOutsideTheTable) {
    LoadFlow(2);
    EXPECT_EQ(Levels().GetCurrentLevelHandler(), &Get<LevelHandler>("/Level2"));
    // One id below the table, one just past its end and one far beyond. 11 is not turned into 2
    // here, because that happens on scene entry and no scene is loaded in the loop.
    for (int id : {0, 4, 11}) {
        SCOPED_TRACE(id);
        // Without this, the line logged for an earlier id would satisfy the check for the next
        // one.
        log.Clear();
        keys::Set(keys::SelectedLevelId, id);
        EXPECT_EQ(Levels().GetCurrentLevelHandler(), nullptr);
        EXPECT_EQ(Levels().GetCurrentLevelFirstCoverHandler(), nullptr);
        EXPECT_TRUE(log.Contains("outside the level table"));
    }
}

TEST_F(LevelManagerTest, TheTutorialFlagIsWrittenOnlyWhenItCompletes) {
    LoadFlow(1);
    EXPECT_FALSE(Levels().IsTutorialCompleted());
    Levels().EnableTutorial();  // the scene offers none: nothing happens
    EXPECT_FALSE(Levels().IsTutorialCompleted());
    Levels().CompleteTutorial();
    EXPECT_TRUE(Levels().IsTutorialCompleted());
    EXPECT_EQ(keys::Get(keys::TutFirstTime), 1);
}

// The routine's running flag is what blocks a second pulse. The frames add up to 5 at the check
// above 1.1, 8 at the check near 1 (about 0.13 s) and 20 when the flag must be down.
TEST_F(LevelManagerTest, HitsDuringAPulseDoNotStartAnother) {
    LoadFlow(1);
    engine::Transform& icon = Object("/Health").GetTransform();
    Levels().PlayHealthEffect();
    EXPECT_TRUE(Levels()._hitRoutineRunning);
    Step(3);  // 0.05 s
    Levels().PlayHealthEffect();
    Step(2);
    EXPECT_GT(icon.LocalScale().x, 1.1f);
    // One pulse is on its way back by 0.13 s; a second one would hold 1.2 until 0.15 s.
    Step(3);
    EXPECT_NEAR(icon.LocalScale().x, 1.0f, 0.02f);
    Step(12);
    EXPECT_FALSE(Levels()._hitRoutineRunning);
    EXPECT_NEAR(icon.LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(LevelManagerTest, APulseCutShortByDeactivationLeavesTheIconAtItsScaleAndPulsesAgainLater) {
    LoadFlow(1);
    Levels().PlayHealthEffect();
    // About five frames in, where the icon is still clearly enlarged, so finding it at 1
    // afterwards means the deactivation itself put it back.
    AdvanceScaled(0.08);
    Object("/Managers").SetActive(false);
    // A flag left set by the interrupted routine would block every later pulse, so it has to be
    // cleared together with the scale.
    EXPECT_FALSE(Levels()._hitRoutineRunning);
    EXPECT_NEAR(Object("/Health").GetTransform().LocalScale().x, 1.0f, 1e-4f);
    Object("/Managers").SetActive(true);
    Levels().PlayHealthEffect();
    EXPECT_TRUE(Levels()._hitRoutineRunning);
}

TEST_F(LevelManagerTest, SortLevelsOrdersByIdAndEnvironmentNamesComeFromTheTable) {
    LoadFlow(1);
    // Held by reference, so the swap and the changed id below act on the manager's own table.
    auto& levels = Levels().levels;
    std::swap(levels[0], levels[2]);
    // The swap leaves the ids as 3, 2, 1. Level 2 is in the middle both before and after sorting,
    // so index 1 still carries the unknown environment 9 when the names are filled in.
    levels[1].associatedEnvironmentId = 9;
    Levels().SortLevels();
    EXPECT_EQ(levels[0].levelId, 1);
    EXPECT_EQ(levels[2].levelId, 3);
    Levels().SetEnvironmentNames();
    EXPECT_EQ(levels[0].environmentName, "Plain");
    EXPECT_EQ(levels[1].environmentName, "") << "an unknown environment id gives an empty name";
}

}  // namespace
}  // namespace game
