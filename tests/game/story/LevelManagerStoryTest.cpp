// The story level controller: which way a level starts, the countdown, the objective counter and the kill
// feedback, the opening timeline, the ground theme, and a level that ends once.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/StoryGameplayEvents.h"
#include "game/story/LevelManagerStory.h"
#include "game/story/UIMangerStory.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

using Level = LevelManagerStory::Levels;

// Fixes the order of precedence: intro, start cut-scene, slide, cover, and arena when no flag is
// set. The first row sets all four flags and the next two set a lower one as well, so testing the
// flags in another order would fail.
TEST(LevelManagerStoryTable, TheRecordDecidesTheStartKindFirstMatchWins) {
    struct Case {
        bool intro, start, slide, cover;
        StoryStartKind kind;
    };
    for (const Case c :
         {Case{true, true, true, true, StoryStartKind::IntroCutScene},
          Case{false, true, true, false, StoryStartKind::StartCutScene},
          Case{false, false, true, true, StoryStartKind::Slide}, Case{false, false, false, true, StoryStartKind::Cover},
          Case{false, false, false, false, StoryStartKind::Arena}}) {
        Level level;
        level.hasIntroAnimation = c.intro;
        level.hasStartAnimation = c.start;
        level.isSlideLevel = c.slide;
        level.isCover = c.cover;
        EXPECT_EQ(LevelManagerStory::StartKindOf(level), c.kind) << engine::EnumName(c.kind);
    }
}

// One second is added before the time is cut to whole seconds, so the clock reads 00:01 until the
// time is really up. 59.2 becomes 60.2 and shows 01:00, 125.5 becomes 126.5 and shows 02:06, and
// -0.01 becomes 0.99 and shows 00:00.
TEST(LevelManagerStoryTable, CountdownShowsWholeMinutesAndSecondsOfTheTimeLeftPlusOne) {
    struct Case {
        float left;
        const char* shown;
    };
    for (const Case c : {Case{60.0f, "01:01"}, Case{59.2f, "01:00"}, Case{0.3f, "00:01"}, Case{-0.01f, "00:00"},
                         Case{125.5f, "02:06"}, Case{9.0f, "00:10"}}) {
        EXPECT_EQ(LevelManagerStory::FormatTime(c.left), c.shown) << c.left;
    }
}

TEST(LevelManagerStoryTable, TheObjectiveVerbFollowsTheObjectiveKind) {
    // The keys are C strings, so STREQ compares their characters where EQ would compare the
    // pointers.
    EXPECT_STREQ(LevelManagerStory::ObjectiveVerbKey(StoryObjective::Eliminate), "eliminate");
    EXPECT_STREQ(LevelManagerStory::ObjectiveVerbKey(StoryObjective::Break), "break");
    EXPECT_STREQ(LevelManagerStory::ObjectiveVerbKey(StoryObjective::Collect), "collect");
}

// Level 1: an arena of 3 opponents, 30 s. Level 2: a collect level (objective) of 2 items, 5 s.
// Level 3: an intro cut-scene. Level 4: a cover section of 2 enemies. The controller starts disabled so each test sets
// its keys first.
constexpr const char* kScene = R"({ "objects": [
    { "name": "Hub", "components": [ { "type": "StoryGameplayEvents" } ] },
    { "name": "Ui", "components": [ { "type": "UIMangerStory", "levelCompleted": "@/Won", "levelFailed": "@/Lost",
        "timeUpDialogue": "@/TimeUp" } ] },
    { "name": "Won", "active": false }, { "name": "Lost", "active": false }, { "name": "TimeUp", "active": false },
    { "name": "Level1" }, { "name": "Opponents1", "active": false }, { "name": "Spot1",
        "transform": { "position": [4, 0, 2] } },
    { "name": "Level2" }, { "name": "Level3" }, { "name": "Intro3", "active": false },
    { "name": "Level4" }, { "name": "Cover4", "active": false },
    { "name": "Kid1", "active": false }, { "name": "Kid2", "active": false },
    { "name": "Camera" }, { "name": "Hud", "active": false }, { "name": "Fire", "active": false },
    { "name": "General", "active": false }, { "name": "Timeline", "active": false },
    { "name": "Left", "components": [ { "type": "Text" } ] },
    { "name": "Total", "components": [ { "type": "Text" } ] },
    { "name": "Verb", "components": [ { "type": "Text" } ] },
    { "name": "Clock", "components": [ { "type": "Text" } ] },
    { "name": "Praise", "active": false, "components": [ { "type": "Text" } ] },
    { "name": "Story", "components": [ { "type": "LevelManagerStory", "enabled": false,
        "uiMangerStory": "@/Ui", "player": ["@/Kid1", "@/Kid2"], "playerCamera": "@/Camera", "hudMap": "@/Hud",
        "shootingCanvas": { "shootingBtn": ["@/Fire"] }, "generalCanvas": "@/General",
        "newTimeLineObejct": "@/Timeline",
        "opponentsLeftText": "@/Left", "totalLevelOpponentsText": "@/Total", "eliminateText": "@/Verb",
        "timeText": "@/Clock", "appreciationText": "@/Praise",
        "levels": [
          { "name": "arena", "id": 1, "associatedObject": "@/Level1", "opponents": "@/Opponents1",
            "playerPosition": "@/Spot1", "opponentsCount": 3, "time": 30 },
          { "name": "collect", "id": 2, "associatedObject": "@/Level2", "opponentsCount": 2, "time": 5,
            "isObjectiveLevel": true, "objectiveKind": "Collect" },
          { "name": "intro", "id": 3, "associatedObject": "@/Level3", "opponentsCount": 1, "time": 5,
            "hasIntroAnimation": true, "introAnimationObject": "@/Intro3" },
          { "name": "cover", "id": 4, "associatedObject": "@/Level4", "opponentsCount": 2, "time": 50,
            "isCover": true, "coverLevelObject": "@/Cover4" } ] } ] } ] })";

// Tests drive the controller from outside, through the hub's events, its own public calls and the
// passing of time, and read the result from the texts, the active flags and the ending held by the
// UI manager.
class LevelManagerStoryTest : public engine::test::GameFixture {
protected:
    // Starts a level with the opening timeline marked as already played, unless the test asks for
    // it. The keys must be written before the controller is enabled, because it reads them when it
    // starts.
    void Begin(int levelId, bool timelinePlayed = true) {
        keys::Set(keys::NewTimeLinePlayed, timelinePlayed ? 1 : 0);
        GameSettings::SetSelectedLevelId(levelId);
        // Ids count from 1, so 2 selects the second entry of the player list, Kid2.
        GameSettings::SetSelectedPlayerId(2);
        LoadScene(kScene);
        // The component is disabled in the scene, so this is the moment the level starts. The
        // frames after it let the start run through.
        Story().SetEnabled(true);
        Step(3);
    }
    LevelManagerStory& Story() { return Get<LevelManagerStory>("/Story"); }
    UIMangerStory& Ui() { return Get<UIMangerStory>("/Ui"); }
    StoryGameplayEvents& Hub() { return Get<StoryGameplayEvents>("/Hub"); }
    std::string TextOf(std::string_view path) { return Get<engine::Text>(path).text; }
    // Reads the object's own active flag, so a hidden parent would not show up here.
    bool Shown(std::string_view path) { return Object(path).ActiveSelf(); }
};

TEST_F(LevelManagerStoryTest, AnArenaLevelPlacesTheCharacterAndOpensTheFight) {
    Begin(1);
    EXPECT_TRUE(Shown("/Level1"));
    // The level objects begin active in the scene, so these two checks prove that the controller
    // hides the levels that were not chosen.
    EXPECT_FALSE(Shown("/Level2"));
    EXPECT_FALSE(Shown("/Level3"));
    EXPECT_TRUE(Shown("/Kid2"));
    EXPECT_FALSE(Shown("/Kid1"));
    // Kid2 has no position in the scene, so x 4 can come only from Spot1, the level's
    // playerPosition.
    EXPECT_NEAR(Object("/Kid2").GetTransform().Position().x, 4.0f, 1e-4f);
    EXPECT_TRUE(Shown("/Opponents1"));
    EXPECT_TRUE(Shown("/Hud"));
    EXPECT_TRUE(Shown("/Fire"));
    EXPECT_EQ(TextOf("/Left"), "3/3");
    EXPECT_EQ(TextOf("/Total"), "3");
    EXPECT_EQ(TextOf("/Verb"), "eliminate");
    // The general canvas and the countdown are checked after a short wait, since they need not be
    // there in the first frames.
    AdvanceScaled(0.3);
    EXPECT_TRUE(Shown("/General"));
    EXPECT_TRUE(Story().timerIsRunning);
}

TEST_F(LevelManagerStoryTest, EachOpponentDeathLowersTheCounterAndTheLastCompletesOnce) {
    Begin(1);
    // No Step follows the event, so the hub must reach the controller, and the controller the
    // text, within the call.
    Hub().OpponentDied();
    EXPECT_EQ(TextOf("/Left"), "2/3");
    EXPECT_TRUE(Shown("/Praise"));
    EXPECT_NE(TextOf("/Praise").find("+500"), std::string::npos);
    Hub().OpponentDied();
    Hub().OpponentDied();
    EXPECT_EQ(TextOf("/Left"), "0/3");
    // The third of three deaths completes the level at once, while the winning panel comes later,
    // after the wait at the end of this test.
    EXPECT_EQ(Ui().CurrentEnding(), UIMangerStory::Ending::Completed);
    EXPECT_FALSE(Story().timerIsRunning);
    // Taken after the level has completed, so any reward from the deaths below would show up as a
    // difference.
    const int coins = keys::Get(keys::TotalCoins);
    // Shots at a dead body, or an extra death, after the level has ended.
    Hub().OpponentDied();
    Hub().OpponentDied();
    EXPECT_EQ(TextOf("/Left"), "0/3");
    EXPECT_EQ(keys::Get(keys::TotalCoins), coins);
    // The panel opens about two seconds after the ending is set.
    AdvanceScaled(2.1);
    EXPECT_TRUE(Shown("/Won"));
}

TEST_F(LevelManagerStoryTest, OnAnObjectiveLevelDeathsPraiseButDoNotCountAndPickUpsDo) {
    Begin(2);
    EXPECT_EQ(TextOf("/Verb"), "collect");
    // isObjectiveLevel is set for this level, so a death still brings up the praise text but
    // leaves the counter at 2/2.
    Hub().OpponentDied();
    EXPECT_TRUE(Shown("/Praise"));
    EXPECT_EQ(TextOf("/Left"), "2/2");
    Story().PickUpItem();
    EXPECT_EQ(TextOf("/Left"), "1/2");
    Story().PickUpItem();
    // One pick-up more than the level has items; the counter has to stop at 0 and not go below.
    Story().PickUpItem();
    EXPECT_EQ(TextOf("/Left"), "0/2");
    // Pick-ups only count; the collect objective ends the level.
    EXPECT_EQ(Ui().CurrentEnding(), UIMangerStory::Ending::None);
}

TEST_F(LevelManagerStoryTest, TheCountdownTimesTheLevelOutOnceAndShowsTheTimeUpDialogue) {
    Begin(2);
    // Minutes and seconds with two digits each and a colon make five characters, which proves the
    // clock is being written without tying the test to an exact moment.
    EXPECT_EQ(TextOf("/Clock").size(), 5u);
    // Just over the level's 5 s, so the countdown has run out.
    AdvanceScaled(5.2);
    EXPECT_EQ(Ui().CurrentEnding(), UIMangerStory::Ending::TimesUp);
    EXPECT_FALSE(Story().timerIsRunning);
    // Running out of time must not record the level as won.
    EXPECT_EQ(keys::Get(keys::LevelComplete), 0);
    // The dialogue opens a moment after the ending is set, so it is checked after a further wait.
    AdvanceScaled(0.6);
    EXPECT_TRUE(Shown("/TimeUp"));
    // A pick-up after the time-up neither counts nor completes.
    Story().PickUpItem();
    EXPECT_EQ(TextOf("/Left"), "2/2");
}

TEST_F(LevelManagerStoryTest, AnIntroCutSceneHoldsTheCountdownUntilTheSceneCallsPlayLevel) {
    Begin(3);
    EXPECT_TRUE(Shown("/Intro3"));
    EXPECT_FALSE(Shown("/Camera"));
    EXPECT_FALSE(Shown("/Opponents1"));
    // Longer than the 5 s this level allows. Had the countdown been running during the intro, the
    // level would have timed out here.
    AdvanceScaled(8.0);
    EXPECT_EQ(Ui().CurrentEnding(), UIMangerStory::Ending::None);
    // Exactly the full time, so not even one frame of the cut-scene was charged.
    EXPECT_FLOAT_EQ(Story().timeRemaining, 5.0f);
    // Stands in for the call the cut-scene makes when it finishes, and it is what opens the
    // controls and starts the clock.
    Story().PlayLevel();
    AdvanceScaled(0.1);
    EXPECT_TRUE(Story().timerIsRunning);
    EXPECT_TRUE(Shown("/Fire"));
}

TEST_F(LevelManagerStoryTest, TheOpeningTimelinePlaysOnceBeforeTheFirstLevelAndCostsNoTime) {
    // The key is cleared, so the timeline plays first and the fight controls stay hidden until it
    // ends.
    Begin(1, false);
    EXPECT_TRUE(Shown("/Timeline"));
    EXPECT_FALSE(Shown("/Fire"));
    // The timeline lasts about 10 s: it must still be holding the level at 9.5 s and be over 0.7 s
    // later.
    AdvanceScaled(9.5);
    EXPECT_FALSE(Story().timerIsRunning);
    AdvanceScaled(0.7);
    EXPECT_FALSE(Shown("/Timeline"));
    EXPECT_TRUE(Shown("/Fire"));
    // Saved so that the next start goes straight to the level.
    EXPECT_EQ(keys::Get(keys::NewTimeLinePlayed), 1);
    // The countdown began after the timeline, so close to the full 30 s is left and not about 20.
    EXPECT_NEAR(Story().timeRemaining, 30.0f, 0.5f);
}

TEST_F(LevelManagerStoryTest, ACoverSectionHandsTheLevelToTheCoverClassesAndCountsTheirKills) {
    Begin(4);
    EXPECT_TRUE(Shown("/Level4"));
    EXPECT_TRUE(Shown("/Cover4"));
    EXPECT_TRUE(Shown("/General"));
    // The cover section brings its own play, so the chosen character, the main camera and the fire
    // button all stay hidden, although the countdown runs as usual.
    EXPECT_FALSE(Shown("/Kid2"));
    EXPECT_FALSE(Shown("/Camera"));
    EXPECT_FALSE(Shown("/Fire"));
    EXPECT_TRUE(Story().timerIsRunning);
    // Three deaths for an opponentsCount of two show that this counter also stops at zero.
    for (int i = 0; i < 3; ++i) Story().CoverOpponentDied();
    EXPECT_EQ(TextOf("/Left"), "0/2");
    // The cover chain's last cover completes the level, not the counter.
    EXPECT_EQ(Ui().CurrentEnding(), UIMangerStory::Ending::None);
}

TEST_F(LevelManagerStoryTest, AnUnknownLevelIdStartsNothing) {
    Begin(42);
    // Level1 begins active in the scene, so an id that matches no record still hides every level
    // it checks here instead of leaving the scene as loaded.
    EXPECT_FALSE(Shown("/Level1"));
    EXPECT_FALSE(Shown("/Level2"));
    EXPECT_FALSE(Shown("/Kid2"));
    EXPECT_FALSE(Story().timerIsRunning);
    AdvanceScaled(1.0);
    EXPECT_EQ(Ui().CurrentEnding(), UIMangerStory::Ending::None);
}

TEST_F(LevelManagerStoryTest, ACharacterIdBeyondTheTableIsSkippedNotIndexed) {
    // Repeats the steps of Begin by hand, because Begin fixes the player id at 2.
    keys::Set(keys::NewTimeLinePlayed, 1);
    GameSettings::SetSelectedLevelId(1);
    // The player list has two entries, so 7 would index past its end if it were used unchecked.
    // The level must open all the same, just without a character.
    GameSettings::SetSelectedPlayerId(7);
    LoadScene(kScene);
    Story().SetEnabled(true);
    Step(3);
    EXPECT_FALSE(Shown("/Kid1"));
    EXPECT_FALSE(Shown("/Kid2"));
    EXPECT_TRUE(Shown("/Opponents1"));
}

// Themes 1..3 with chooser buttons 0..2 (each with its highlight as child 0).
constexpr const char* kThemeScene = R"({ "objects": [
    { "name": "B0", "children": [ { "name": "On", "active": false } ] },
    { "name": "B1", "children": [ { "name": "On", "active": false } ] },
    { "name": "B2", "children": [ { "name": "On", "active": false } ] },
    { "name": "Story", "components": [ { "type": "LevelManagerStory", "isTimer": false,
        "textureButtons": ["@/B0", "@/B1", "@/B2"],
        "groundTexture": [ { "id": 1 }, { "id": 2 }, { "id": 3 } ] } ] } ] })";

// The controller is enabled from the start here and its timer is off, so the theme calls can be
// tested without a level.
class StoryGroundThemeTest : public engine::test::GameFixture {
protected:
    void SetUp() override {
        LoadScene(kThemeScene);
        Step();
    }
    LevelManagerStory& Story() { return Get<LevelManagerStory>("/Story"); }
};

// A button index n saves theme id n + 1, so button 2 saves 3. An index of -1 keeps the saved id
// and lights its button. Button 3 is past the end and changes nothing, and a saved id of 9, which
// no theme has, is kept with no button lit.
TEST_F(StoryGroundThemeTest, TheChooserSavesAThemeIdThatTheNextStartReadsBack) {
    struct Case {
        int button;
        int savedBefore;
        int savedAfter;
        const char* highlighted;
    };
    for (const Case c : {Case{0, 1, 1, "/B0/On"}, Case{2, 1, 3, "/B2/On"}, Case{-1, 2, 2, "/B1/On"},
                         Case{-1, 3, 3, "/B2/On"}, Case{3, 2, 2, nullptr}, Case{-1, 9, 9, nullptr}}) {
        keys::Set(keys::GroundTexture, c.savedBefore);
        // All cases share one scene, so a highlight left over from the case before would spoil the
        // check.
        for (const char* on : {"/B0/On", "/B1/On", "/B2/On"}) Object(on).SetActive(false);
        Story().SetGroundTexture(c.button);
        EXPECT_EQ(keys::Get(keys::GroundTexture), c.savedAfter) << c.button << " " << c.savedBefore;
        for (const char* on : {"/B0/On", "/B1/On", "/B2/On"})
            EXPECT_EQ(Object(on).ActiveSelf(), c.highlighted && std::string(on) == c.highlighted) << c.button;
        // Where a button is lit, the saved id must also be one that the lookup finds, or the next
        // start could not apply it.
        if (c.highlighted) {
            EXPECT_GE(Story().FindGroundIndexById(keys::Get(keys::GroundTexture)), 0);
        }
    }
}

// The step goes to the next entry of the theme list and wraps from 3 to 1. The ids 0 and 7 match
// no theme and land on the first one, so a bad saved value repairs itself.
TEST_F(StoryGroundThemeTest, StepThroughTheThemesWrapsAfterTheLast) {
    struct Case {
        int before;
        int after;
    };
    for (const Case c : {Case{1, 2}, Case{2, 3}, Case{3, 1}, Case{0, 1}, Case{7, 1}}) {
        keys::Set(keys::GroundTexture, c.before);
        Story().ChangeGroundTexture();
        EXPECT_EQ(keys::Get(keys::GroundTexture), c.after) << c.before;
    }
}

}  // namespace
}  // namespace game
