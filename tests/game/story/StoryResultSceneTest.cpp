// The shipped "level_complete" scene: the stored result and level decide the dialog, the character's animation,
// the unlock of the next story level and whether Next is offered; Next moves the selection on (keeping the level
// index and id in step at the end of the list); the rate-us answers unlock only after a win; Restart and Home go
// through the loading screen with the listener's volume restored.

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/packages/UiParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiInput.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/PrefKeys.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

// Drives the result scene from stored values and button taps, then reads back the dialogs,
// preferences, volume and active scene. Open stores the level's outcome, stops time and loads the
// scene; Tap presses a button, and StepUntil waits for the scene change that follows. Tests that
// open the scene repeatedly call Restart after each pass, since an unlock or a moved selection
// would otherwise reach the next one.
constexpr const char* kWon = "/Canvas/LevelComplete";
constexpr const char* kFailed = "/Canvas/LevelFailed";
constexpr const char* kTimesUp = "/Canvas/TimesUp";

class StoryResultSceneTest : public engine::test::GameFixture {
protected:
    /// Opens the result scene as a story level leaves it: result stored, time stopped.
    void Open(int result, int levelId, int character = 1) {
        // The level is kept as an index and as an id, so level 3 is stored as index 2 and id 3.
        // The character is an index too: the default 1 selects Kid2, not Kid1.
        keys::Set(keys::LevelComplete, result);
        keys::Set(keys::SelectedLevel, levelId - 1);
        GameSettings::SetSelectedLevelId(levelId);
        keys::Set(keys::SelectedPlayer, character);
        // Stopped before the load, so that a time scale of 1 afterwards shows that the scene set
        // time running again.
        engine::Time::SetTimeScale(0.0f);
        engine::Scenes::Load("level_complete");
        Step(2);
        ASSERT_EQ(SceneName(), "level_complete");
    }
    std::string SceneName() {
        engine::Scene* scene = engine::Scenes::Active();
        return scene ? scene->Name() : "(none)";
    }
    bool Shown(const std::string& path) { return Object(path).ActiveSelf(); }
    // A level whose key was never written counts as locked, because the default is 0.
    static int Unlocked(int id) { return engine::Prefs::GetInt(keys::LevelLocked("StoryMode", id), 0); }
    void Tap(const std::string& path) { ASSERT_TRUE(engine::UiInput::Tap(path).Ok()) << path; }
    // Tests the condition before each frame and once more after the last, so a change made by the
    // final step still counts. At 60 frames per second, 3.0 seconds allows at most 180 steps.
    template <class F>
    bool StepUntil(F done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0) && !done(); ++i) Step();
        return done();
    }
};

TEST_F(StoryResultSceneTest, StoredResultAndLevelPickDialogAnimationUnlockAndNext) {
    struct Case {
        int result, levelId;
        const char* dialog;  // nullptr: none
        bool unlocksNext, nextOffered;
    };
    // Level 10 is the end of the list: winning it still writes the unlock for 11, but Next is not
    // offered. Result 7 matches no dialog and shows no character, yet Next stays interactable.
    for (const Case& c :
         {Case{1, 3, kWon, true, true}, Case{1, 10, kWon, true, false}, Case{0, 3, kFailed, false, true},
          Case{2, 9, kTimesUp, false, true}, Case{7, 3, nullptr, false, true}}) {
        const std::string name = "result " + std::to_string(c.result) + " level " + std::to_string(c.levelId);
        Open(c.result, c.levelId);
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << name;
        for (const char* dialog : {kWon, kFailed, kTimesUp}) {
            // The null test must come first, as comparing a string with a null pointer is
            // undefined. With no dialog expected, all three must be hidden.
            EXPECT_EQ(Shown(dialog), c.dialog && std::string(dialog) == c.dialog) << name << " " << dialog;
        }
        EXPECT_EQ(Unlocked(c.levelId + 1), c.unlocksNext ? 1 : 0) << name;
        EXPECT_EQ(Get<engine::Button>(std::string(kWon) + "/Next").Interactable(), c.nextOffered) << name;
        EXPECT_FALSE(Shown("/Characters/Kid1")) << name;
        EXPECT_EQ(Shown("/Characters/Kid2"), c.dialog != nullptr) << name << ": the selected character";
        const int type = Get<engine::Animator>("/Characters/Kid2").GetInteger("Type");
        if (c.result == 1) {
            EXPECT_GE(type, 1) << name;
            EXPECT_LE(type, 7) << name;
            EXPECT_TRUE(Get<engine::UiParticleEffect>(std::string(kWon) + "/Confetti").loop);
            EXPECT_EQ(keys::Get(keys::RateUsDialogueStart), 1);
        } else {
            EXPECT_EQ(type, 0) << name;
            EXPECT_EQ(keys::Get(keys::RateUsDialogueStart), 0) << name;
        }
        // The first case wins level 3 and unlocks 4, while the third loses level 3 and expects 4
        // to be locked, so the cases rely on this restart to drop the saved unlock.
        Restart(false);
    }
}

TEST_F(StoryResultSceneTest, NextMovesTheSelectionOnAndKeepsIndexAndIdTogether) {
    struct Case {
        int levelId;
        int nextIndexMin, nextIndexMax;
    };
    // Levels 3 and 9 have one right answer, the index after their own (2 to 3, 8 to 9). Level 10
    // has no next level and may land on any index from 0 to 9, so it is tried with eight seeds,
    // 100 to 107.
    for (const Case& c : {Case{3, 3, 3}, Case{9, 9, 9}, Case{10, 0, 9}}) {
        for (int draw = 0; draw < (c.nextIndexMin == c.nextIndexMax ? 1 : 8); ++draw) {
            engine::Random::Seed(100 + draw);
            Open(1, c.levelId);
            engine::AudioListener::SetVolume(0.5f);
            // Next is not interactable after level 10, so it is enabled by hand to reach the
            // end-of-list path.
            Object(std::string(kWon) + "/Next").GetComponent<engine::Button>()->SetInteractable(true);
            Tap(std::string(kWon) + "/Next");
            const int index = keys::Get(keys::SelectedLevel);
            EXPECT_GE(index, c.nextIndexMin) << "from level " << c.levelId;
            EXPECT_LE(index, c.nextIndexMax) << "from level " << c.levelId;
            EXPECT_EQ(GameSettings::SelectedLevelId(), index + 1) << "from level " << c.levelId;
            EXPECT_EQ(engine::AudioListener::Volume(), 0.5f) << "Next leaves the volume alone";
            EXPECT_TRUE(StepUntil([this] { return SceneName() == "Gameplay"; }, 3.0));
            Restart(false);
        }
    }
}

TEST_F(StoryResultSceneTest, NextOnTheOlderCoverListStepsItsOwnIndex) {
    // Both keys are set before Open, which writes only the story selection: level 2 is stored
    // there as index 1 and must still be 1 after Next.
    keys::Set(keys::ModeSelection, 1);
    keys::Set(keys::CoverModeSelectedLevel, 3);
    Open(1, 2);
    Tap(std::string(kWon) + "/Next");
    EXPECT_EQ(keys::Get(keys::CoverModeSelectedLevel), 4);
    EXPECT_EQ(keys::Get(keys::SelectedLevel), 1) << "the story selection is left alone";
}

TEST_F(StoryResultSceneTest, RateUsAnswersUnlockTheNextLevelOnlyAfterAWin) {
    for (int result : {0, 2, 1}) {
        Open(result, 4);
        // Opening the scene with a win already unlocks level 5. The key is deleted so that the
        // later check sees only what the rate-us answer does.
        engine::Prefs::DeleteKey(keys::LevelLocked("StoryMode", 5));
        Object("/Canvas/RateUs").SetActive(true);
        Tap("/Canvas/RateUs/LikeIt");
        EXPECT_FALSE(Shown("/Canvas/RateUs"));
        EXPECT_TRUE(Shown("/Canvas/Streaming"));
        EXPECT_EQ(Unlocked(5), result == 1 ? 1 : 0) << "result " << result;
        EXPECT_EQ(Shown(kWon), result == 1) << "result " << result;
        Restart(false);
    }
}

TEST_F(StoryResultSceneTest, RestartAndHomeRestoreTheVolumeAndLoadThroughTheLoadingScreen) {
    struct Case {
        const char* button;
        std::string scene;
    };
    for (const Case& c : {Case{"/Canvas/LevelFailed/Restart", "Gameplay"}, Case{"/Canvas/LevelFailed/Home", "Home"}}) {
        const char* button = c.button;
        // A loss is opened because both buttons belong to the failed dialog.
        Open(0, 2);
        engine::AudioListener::SetVolume(0.2f);
        Tap(button);
        EXPECT_EQ(engine::AudioListener::Volume(), 1.0f) << button;
        // Checked before the test steps the game again, so the character and the camera effects
        // must go with the tap itself, not with the scene change.
        EXPECT_FALSE(Shown("/Characters/Kid2")) << button;
        EXPECT_FALSE(Shown("/Main Camera/Effects")) << button;
        Step();
        EXPECT_EQ(SceneName(), "level_complete") << button << ": the loading bar runs first";
        EXPECT_TRUE(StepUntil([&] { return SceneName() == c.scene; }, 3.0)) << button;
        Restart(false);
    }
}

TEST_F(StoryResultSceneTest, ACharacterIndexWithoutAnEntryShowsNoCharacterButStillTheDialog) {
    // Index 9 would be a tenth character. The win must still be handled in full: the dialog, the
    // unlock of level 3 and a working Home button.
    Open(1, 2, 9);
    EXPECT_TRUE(Shown(kWon));
    EXPECT_EQ(Unlocked(3), 1);
    EXPECT_TRUE(log.Contains("no character at index 9"));
    Tap(std::string(kWon) + "/Home");
    EXPECT_TRUE(StepUntil([this] { return SceneName() == "Home"; }, 3.0));
}

}  // namespace
}  // namespace game
