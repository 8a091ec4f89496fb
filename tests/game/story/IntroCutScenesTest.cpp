// The older intro cut-scenes: the jeep arrival's timed steps, typed captions and camera shots up to the hand-over,
// skips that jump ahead; the glass break and stair climb timings and skips, each handing over once; the pose
// cinematic, the one-time timeline and the typewriter.

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/TyreSpin.h"
#include "game/story/older/GameStartAnimation.h"
#include "game/story/older/GlassLevelAnimation.h"
#include "game/story/older/NewTimelineHandler.h"
#include "game/story/older/SlideLevelAnimation.h"
#include "game/story/older/StartAnimation_typer.h"
#include "game/story/older/StartingPoseAnimHandler.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

// The tests count these two log lines to see the hand-over, as the scenes hold no level to start.
// Exactly one entry means that neither a timer nor a skip ended the intro twice.
constexpr const char* kLevelStarts = "the intro ends; the level starts";
constexpr const char* kOnTheSlide = "the intro ends at the top of the slide";

/// The jeep with two kids, a gate, two wheels, four camera shots and two captions (no string table: a caption shows
/// its key).
constexpr const char* kJeepScene = R"({ "objects": [
  { "name": "Ground", "components": [ { "type": "NavMeshSurface" } ], "children": [
      { "name": "Floor", "transform": { "position": [0, -0.5, 0] },
        "components": [ { "type": "NavMeshBox", "size": [40, 1, 40] } ] } ] },
  { "name": "Gate", "components": [ { "type": "Animator" } ] },
  { "name": "Jeep", "children": [
      { "name": "Wheel0", "components": [ { "type": "TyreSpin" } ] },
      { "name": "Wheel1", "components": [ { "type": "TyreSpin" } ] },
      { "name": "Kid0", "components": [ { "type": "Animator" }, { "type": "NavMeshAgent", "enabled": false } ] },
      { "name": "Kid1", "components": [ { "type": "Animator" }, { "type": "NavMeshAgent", "enabled": false } ] } ] },
  { "name": "Spot0", "transform": { "position": [5, 0, 5] } }, { "name": "Spot1", "transform": { "position": [-5, 0, 5] } },
  { "name": "Shot0", "transform": { "position": [0, 3, -10] } }, { "name": "Aim0", "transform": { "position": [0, 3, 100] } },
  { "name": "Shot1", "transform": { "position": [10, 3, 0] } }, { "name": "Aim1", "transform": { "position": [10, 3, 100] } },
  { "name": "Shot2", "transform": { "position": [20, 3, 0] } }, { "name": "Aim2", "transform": { "position": [20, 3, 100] } },
  { "name": "Shot3", "transform": { "position": [30, 3, 0] } }, { "name": "Aim3", "transform": { "position": [30, 3, 100] } },
  { "name": "Camera" },
  { "name": "Flash", "active": false },
  { "name": "Caption", "components": [ { "type": "Text" }, { "type": "Typer" } ] },
  { "name": "Intro", "components": [ { "type": "GameStartAnimation", "gateAnim": "@/Gate:Animator",
      "tyres": ["@/Jeep/Wheel0:TyreSpin", "@/Jeep/Wheel1:TyreSpin"],
      "kidsAnimators": ["@/Jeep/Kid0:Animator", "@/Jeep/Kid1:Animator"], "navMeshTargets": ["@/Spot0", "@/Spot1"],
      "animCamera": "@/Camera", "camPositions": ["@/Shot0", "@/Shot1", "@/Shot2", "@/Shot3"],
      "camTargets": ["@/Aim0", "@/Aim1", "@/Aim2", "@/Aim3"], "blackout": "@/Flash", "AnimationText": "@/Caption",
      "text_keys": ["intro_caption_one", "intro_caption_two"] } ] } ] })";

// The jeep intro starts by itself when the scene is loaded, so SetUp's single frame is where its
// schedule begins. Tests then move the clock or call skip, and read the shot from currentIndex and
// the camera position.
class JeepIntroTest : public engine::test::GameFixture {
protected:
    void SetUp() override {
        LoadScene(kJeepScene);
        Step();
    }
    GameStartAnimation& Intro() { return Get<GameStartAnimation>("/Intro"); }
    // The shots are placed at x = 0, 10, 20 and 30, and each aim has the same x as its shot. A
    // glide therefore changes z alone, and x tells which shot the camera is on.
    engine::Vec3 Camera() { return Object("/Camera").GetTransform().Position(); }
    std::string Caption() { return Get<engine::Text>("/Caption").text; }
    // Index 0 gives the first kid; any other value gives the second.
    engine::Animator& Kid(int i) { return Get<engine::Animator>(i == 0 ? "/Jeep/Kid0" : "/Jeep/Kid1"); }
};

// The waits add up to running times that fall just before or just after a scheduled step, so each
// step is pinned between two checks. For example, the start is absent at 45.8 s and present at
// 46.2 s.
TEST_F(JeepIntroTest, GateWheelsKidsShotsAndCaptionsFollowTheirTimesAndTheLevelStartsAt46Seconds) {
    EXPECT_TRUE(Kid(0).IsTriggerSet("sit"));
    // The gate's animator is switched off until its moment comes, which keeps the gate from moving
    // as soon as the scene loads.
    EXPECT_FALSE(Get<engine::Animator>("/Gate").Enabled());
    AdvanceScaled(3.1);
    EXPECT_TRUE(Get<engine::Animator>("/Gate").Enabled());
    EXPECT_TRUE(Get<TyreSpin>("/Jeep/Wheel0").Enabled());
    AdvanceScaled(3.0);  // 6.1 s
    EXPECT_FALSE(Get<TyreSpin>("/Jeep/Wheel0").Enabled());
    EXPECT_FALSE(Get<TyreSpin>("/Jeep/Wheel1").Enabled());
    // Wheels first, kids later: at 6.1 s the wheels have stopped but nobody runs yet, and the run
    // comes within the next half second.
    EXPECT_FALSE(Kid(1).IsTriggerSet("Run"));
    AdvanceScaled(0.5);  // 6.6 s: out of the jeep
    EXPECT_TRUE(Kid(1).IsTriggerSet("Run"));
    // The scene creates the agents disabled, so the intro has to enable each one before it can
    // walk to its spot. Kid1 heads for Spot1, at x = -5.
    EXPECT_TRUE(Get<engine::NavMeshAgent>("/Jeep/Kid1").Enabled());
    EXPECT_NEAR(Get<engine::NavMeshAgent>("/Jeep/Kid1").Destination().x, -5.0f, 0.1f);
    EXPECT_TRUE(Object("/Flash").ActiveSelf());
    // No shot has begun yet; -1 stands for that state, and the first shot raises the index to 0.
    EXPECT_EQ(Intro().currentIndex, -1);

    AdvanceScaled(4.0);  // 10.6 s: the first shot, its caption typed
    EXPECT_EQ(Intro().currentIndex, 0);
    EXPECT_NEAR(Camera().x, 0.0f, 1e-3f);
    // Shot0 stands at z = -10 and its aim at z = 100, so any value above -10 shows that the camera
    // has left its mark.
    EXPECT_GT(Camera().z, -10.0f) << "gliding towards the shot's target";
    EXPECT_EQ(Caption(), "intro_caption_one");
    AdvanceScaled(9.0);  // 19.6 s
    EXPECT_EQ(Intro().currentIndex, 1);
    EXPECT_EQ(Caption(), "intro_caption_two");
    AdvanceScaled(9.0);  // 28.6 s: no third caption, the second stays
    EXPECT_EQ(Intro().currentIndex, 2);
    EXPECT_EQ(Caption(), "intro_caption_two");
    // The fourth shot has to begin somewhere in this stretch, while the hand-over is still 0.2 s
    // away.
    AdvanceScaled(17.2);  // 45.8 s
    EXPECT_EQ(Intro().currentIndex, 3);
    EXPECT_EQ(log.Count(kLevelStarts), 0);
    AdvanceScaled(0.4);  // 46.2 s
    EXPECT_EQ(log.Count(kLevelStarts), 1);
    EXPECT_FALSE(Intro().MoveCam);
    AdvanceScaled(20.0);
    EXPECT_EQ(log.Count(kLevelStarts), 1) << "nothing repeats after the hand-over";
}

// With four shots, skips one to four cut to shots 0 to 3, and the fifth ends the intro. The sixth
// must add nothing, even after ten more seconds.
TEST_F(JeepIntroTest, EachSkipCutsToTheNextShotAndTheLastOneStartsTheLevelOnce) {
    AdvanceScaled(1.0);
    for (int shot = 0; shot < 4; ++shot) {
        Intro().skip();
        // Gives the cut two frames to reach the camera before its position is read.
        Step(2);
        EXPECT_EQ(Intro().currentIndex, shot);
        // The expected x follows from the scene's spacing: shot 2 stands at 2 * 10 = 20.
        EXPECT_NEAR(Camera().x, shot * 10.0f, 1e-3f);
    }
    EXPECT_TRUE(Object("/Flash").ActiveSelf());
    EXPECT_FALSE(Get<engine::Animator>("/Gate").Enabled()) << "the skip cancelled the gate";
    EXPECT_EQ(log.Count(kLevelStarts), 0);
    Intro().skip();
    Step(2);
    EXPECT_EQ(log.Count(kLevelStarts), 1);
    Intro().skip();
    AdvanceScaled(10.0);
    EXPECT_EQ(log.Count(kLevelStarts), 1) << "a skip after the hand-over does nothing";
}

TEST_F(JeepIntroTest, SwitchingTheIntroOffCancelsWhatItScheduled) {
    Object("/Intro").SetActive(false);
    // Outlasts the whole 46-second schedule, so any step that survived the switch-off would have
    // fired by now.
    AdvanceScaled(60.0);
    EXPECT_FALSE(Get<engine::Animator>("/Gate").Enabled());
    EXPECT_FALSE(Kid(0).IsTriggerSet("Run"));
    EXPECT_EQ(log.Count(kLevelStarts), 0);
}

// ---- Glass break and stair climb ----

/// Two character models; marks for the character and the camera.
constexpr const char* kStagedScene = R"({ "objects": [
  { "name": "Models", "children": [
      { "name": "Ann", "active": false, "components": [ { "type": "Animator" } ] },
      { "name": "Bob", "active": false, "components": [ { "type": "Animator", "applyRootMotion": true } ] } ] },
  { "name": "P0", "transform": { "position": [0, 0, 0] } }, { "name": "P1", "transform": { "position": [0, 0, 8] } },
  { "name": "P2", "transform": { "position": [0, 10, 0] } },
  { "name": "C0", "transform": { "position": [0, 2, -6] } }, { "name": "C1", "transform": { "position": [20, 0, 0] } },
  { "name": "C2", "transform": { "position": [4, 2, 4] } }, { "name": "C3", "transform": { "position": [4, 2, 40] } },
  { "name": "C4", "transform": { "position": [0, 2, -3] } },
  { "name": "Camera", "active": false },
  { "name": "SkipCanvas" } ] })";

// Stage puts one intro into the shared scene of models and marks. The glass and stair intros
// differ in timing and cuts, but both pick their character from the same stored selection and run
// on the same two models.
class StagedIntroTest : public engine::test::GameFixture {
protected:
    void Stage(const std::string& intro) {
        // Index 1 selects Bob, the second entry of PlayersList. It is stored before the scene is
        // loaded, because the choice has been made by the end of the first frame.
        keys::Set(keys::SelectedPlayer, 1);
        std::string scene = kStagedScene;
        // The last "] }" in the text closes the objects array, so inserting just before it appends
        // the intro as one more object. The leading comma separates it from SkipCanvas.
        scene.insert(scene.rfind("] }"), ", " + intro);
        LoadScene(scene);
        Step();
    }
    engine::Vec3 At(const char* path) { return Object(path).GetTransform().Position(); }
};

// A bare JSON object rather than a scene: its references to models and marks resolve once it is
// spliced into kStagedScene. P1, at z = 8, is where the character's run ends.
constexpr const char* kGlass = R"({ "name": "Glass", "components": [ { "type": "GlassLevelAnimation",
    "PlayersList": ["@/Models/Ann", "@/Models/Bob"], "playerPos": ["@/P0", "@/P1"],
    "camerapositions": ["@/C0", "@/C1", "@/C2", "@/C3", "@/C4"], "animationCamera": "@/Camera" } ] })";
// Spliced in the same way as the glass intro. It names the skip canvas as well, which must be
// hidden when the climb ends.
constexpr const char* kStairs = R"({ "name": "Stairs", "components": [ { "type": "SlideLevelAnimation",
    "PlayersList": ["@/Models/Ann", "@/Models/Bob"], "playerPos": ["@/P0", "@/P1", "@/P2"],
    "cameraPoints": ["@/C0", "@/C3", "@/C2"], "animationCamera": "@/Camera", "animcanvas": "@/SkipCanvas" } ] })";

// The checkpoints are running sums: the first cut by 6.1 s, the run by 14.6 s, the second cut by
// 15.6 s, and the start between 19.4 s and 19.6 s.
TEST_F(StagedIntroTest, GlassBreakCrouchesTheSelectedCharacterRunsItAndStartsTheLevelAt19AndAHalfSeconds) {
    Stage(kGlass);
    auto& glass = Get<GlassLevelAnimation>("/Glass");
    // Both models start inactive, so the intro must show the selected one and leave the other
    // hidden.
    EXPECT_TRUE(Object("/Models/Bob").ActiveSelf());
    EXPECT_FALSE(Object("/Models/Ann").ActiveSelf());
    EXPECT_TRUE(Get<engine::Animator>("/Models/Bob").IsTriggerSet("crouch"));
    EXPECT_TRUE(glass.rotateCameraAroundEnemies);
    AdvanceScaled(6.1);
    EXPECT_EQ(glass.cameraChangeCount, 1);
    EXPECT_TRUE(glass.rotateCameraAroundPlayer);
    AdvanceScaled(8.5);  // 14.6 s: the glass broke and the character ran
    // Bob stands exactly on P1, the second entry of playerPos, at z = 8.
    EXPECT_NEAR(At("/Models/Bob").z, 8.0f, 1e-3f);
    EXPECT_TRUE(Get<engine::Animator>("/Models/Bob").IsTriggerSet("glasslevelrun"));
    AdvanceScaled(1.0);  // 15.6 s: the second cut
    EXPECT_EQ(glass.cameraChangeCount, 2);
    EXPECT_TRUE(glass.transformCamera);
    AdvanceScaled(3.8);  // 19.4 s
    EXPECT_EQ(log.Count(kLevelStarts), 0);
    AdvanceScaled(0.2);
    EXPECT_EQ(log.Count(kLevelStarts), 1);
    // Well past the end, to show that neither a third cut nor a second start is still pending.
    AdvanceScaled(10.0);
    EXPECT_EQ(glass.cameraChangeCount, 2);
    EXPECT_EQ(log.Count(kLevelStarts), 1);
}

// The three presses do different things: the first takes the first cut early, the second takes the
// second cut and performs the glass break and run at once, and the third starts the level.
TEST_F(StagedIntroTest, GlassSkipsTheSecondPressLeavesOnlyTheStartFourSecondsLaterAndTheThirdStartsAtOnce) {
    Stage(kGlass);
    auto& glass = Get<GlassLevelAnimation>("/Glass");
    AdvanceScaled(2.0);
    // Pressed at 2 s, ahead of the first timed cut. That cut must not come again later, or the
    // count would rise above 2.
    glass.skipBtn();
    EXPECT_EQ(glass.cameraChangeCount, 1);
    glass.skipBtn();
    EXPECT_EQ(glass.cameraChangeCount, 2);
    EXPECT_NEAR(At("/Models/Bob").z, 8.0f, 1e-3f) << "broke the glass and ran at once";
    // The waits of 3.9 s and 0.2 s enclose the four-second delay: no start before it and exactly
    // one after.
    AdvanceScaled(3.9);
    EXPECT_EQ(log.Count(kLevelStarts), 0);
    AdvanceScaled(0.2);
    EXPECT_EQ(log.Count(kLevelStarts), 1);
    EXPECT_EQ(glass.cameraChangeCount, 2) << "no further cut follows the run";

    Restart(false);  // the log goes on: one start so far
    Stage(kGlass);
    auto& again = Get<GlassLevelAnimation>("/Glass");
    again.skipBtn();
    again.skipBtn();
    again.skipBtn();
    EXPECT_EQ(log.Count(kLevelStarts), 2) << "the third press starts the level at once";
    // After the third press, both this extra press and the four-second start scheduled by the
    // second one must stay without effect, so the total remains at 2: one from each run.
    again.skipBtn();
    AdvanceScaled(10.0);
    EXPECT_EQ(log.Count(kLevelStarts), 2);
}

// The circling shot begins by 6.1 s, and the end falls between 13.9 s and 14.1 s, a running total
// of 6.1 + 7.8 + 0.2.
TEST_F(StagedIntroTest, StairClimbCircleThenPutsThePlayerOnTheSlideAt14Seconds) {
    Stage(kStairs);
    auto& stairs = Get<SlideLevelAnimation>("/Stairs");
    EXPECT_TRUE(Object("/Camera").ActiveSelf());
    EXPECT_TRUE(Get<engine::Animator>("/Models/Bob").IsTriggerSet("stairs"));
    AdvanceScaled(6.1);
    EXPECT_TRUE(stairs.rotateCamera);
    // Bob's animator has root motion on in the scene, so a false value here shows that the intro
    // turned it off, along with placing him on P1.
    EXPECT_FALSE(Get<engine::Animator>("/Models/Bob").applyRootMotion);
    EXPECT_NEAR(At("/Models/Bob").z, 8.0f, 1e-3f);
    AdvanceScaled(7.8);  // 13.9 s
    EXPECT_EQ(log.Count(kOnTheSlide), 0);
    AdvanceScaled(0.2);
    EXPECT_EQ(log.Count(kOnTheSlide), 1);
    // The hand-over clears the stage: camera, character model and skip canvas all go off, leaving
    // nothing of the intro on screen.
    EXPECT_FALSE(Object("/Camera").ActiveSelf());
    EXPECT_FALSE(Object("/Models/Bob").ActiveSelf());
    EXPECT_FALSE(Object("/SkipCanvas").ActiveSelf());
    stairs.skip();
    EXPECT_EQ(log.Count(kOnTheSlide), 1) << "a skip after the end does nothing";
}

// Two presses are enough here: the first jumps to the circling camera and the second ends the
// climb. Waiting 20 s passes the normal 14-second end, which must not be reported a second time.
TEST_F(StagedIntroTest, StairSkipsCutThenEndAtOnce) {
    Stage(kStairs);
    auto& stairs = Get<SlideLevelAnimation>("/Stairs");
    stairs.skip();
    EXPECT_TRUE(stairs.rotateCamera);
    EXPECT_EQ(stairs.skipcounter, 1);
    stairs.skip();
    EXPECT_EQ(log.Count(kOnTheSlide), 1);
    AdvanceScaled(20.0);
    EXPECT_EQ(log.Count(kOnTheSlide), 1);
}

TEST_F(StagedIntroTest, ASelectedCharacterWithoutAModelIsSaidAndTheIntroStillEnds) {
    // Stage is not used here because it would store selection 1 again. The value 7 lies outside
    // the two-entry PlayersList, so the intro has no model to move and must still run its
    // schedule.
    keys::Set(keys::SelectedPlayer, 7);
    std::string scene = kStagedScene;
    scene.insert(scene.rfind("] }"), std::string(", ") + kGlass);
    LoadScene(scene);
    Step();
    EXPECT_EQ(log.Count("no character model for SelectedPlayer 7"), 1);
    // Past the normal start at 19.5 s, so a missing model may cost the character but not the
    // hand-over.
    AdvanceScaled(20.0);
    EXPECT_EQ(log.Count(kLevelStarts), 1);
}

// ---- Pose cinematic, one-time timeline, typewriter ----

constexpr const char* kPoseScene = R"({ "objects": [
  { "name": "Poser0", "active": false, "components": [ { "type": "Animator" },
      { "type": "StartingPoseAnimation", "startingPoseEnum": "JumpingJacks" } ] },
  { "name": "Poser1", "active": false, "components": [ { "type": "Animator" },
      { "type": "StartingPoseAnimation", "startingPoseEnum": "PistolFire", "playerIndex": 3 } ] },
  { "name": "PoseCam", "active": false }, { "name": "Stage", "active": false }, { "name": "Hud" }, { "name": "Help" },
  { "name": "Poses", "components": [ { "type": "StartingPoseAnimHandler",
      "startingPoseCharacters": ["@/Poser0:StartingPoseAnimation", "@/Poser1:StartingPoseAnimation"],
      "objectsToEnableForPoseAnim": ["@/Stage"], "objectsToDisableForPoseAnim": ["@/Hud"], "canvases": ["@/Help"],
      "startPoseCamera": "@/PoseCam" } ] },
  { "name": "Timeline", "active": false }, { "name": "Scenery", "active": false },
  { "name": "Label", "components": [ { "type": "Text", "text": "Go!" }, { "type": "StartAnimation_typer",
      "nextBtn": "@/Next" } ] },
  { "name": "Next", "active": false } ] })";

// Loading is left to each test instead of SetUp, because some must store a key first or use a
// scene of their own.
class PoseAndTimelineTest : public engine::test::GameFixture {
protected:
    void Load() {
        LoadScene(kPoseScene);
        Step();
    }
    bool Shown(const char* path) { return Object(path).ActiveSelf(); }
};

TEST_F(PoseAndTimelineTest, ThePoseCinematicShowsItsPosersForFiveSecondsAndPutsEverythingBack) {
    Load();
    // An ASSERT rather than an EXPECT, since the following lines dereference the instance.
    ASSERT_TRUE(StartingPoseAnimHandler::Instance);
    StartingPoseAnimHandler::Instance->startAnimation();
    Step();
    EXPECT_TRUE(Shown("/Poser0") && Shown("/PoseCam") && Shown("/Stage"));
    EXPECT_FALSE(Shown("/Hud"));
    EXPECT_FALSE(Shown("/Help"));
    auto& poser1 = Get<engine::Animator>("/Poser1");
    // The pose names in the scene reach the animator as integers: JumpingJacks gives 4 and
    // PistolFire gives 6. The animation graph selects by number, so these values must not shift.
    EXPECT_EQ(Get<engine::Animator>("/Poser0").GetInteger("Pose"), 4);
    EXPECT_EQ(poser1.GetInteger("Pose"), 6);
    EXPECT_EQ(poser1.GetInteger("PlayerIndex"), 3);
    // The playback speed is only bounded, to within a tenth of normal speed, so the test does not
    // depend on one exact value.
    EXPECT_GE(poser1.speed, 0.9f);
    EXPECT_LE(poser1.speed, 1.1f);
    // Switching the canvas back on by hand shows that hiding is repeated while the poses run, not
    // done once at the start.
    Object("/Help").SetActive(true);
    Step();
    EXPECT_FALSE(Shown("/Help")) << "canvases stay hidden while the poses show";

    // Just past the five seconds. What was shown for the poses goes off again and the hidden HUD
    // returns.
    AdvanceScaled(5.1);
    EXPECT_FALSE(StartingPoseAnimHandler::Instance->isShowingAnim);
    EXPECT_FALSE(Shown("/Poser0") || Shown("/PoseCam") || Shown("/Stage"));
    EXPECT_TRUE(Shown("/Hud"));
}

TEST_F(PoseAndTimelineTest, TheTimelinePlaysOnlyTheFirstTime) {
    // With 0 stored, the timeline shows first and the scenery replaces it; with 1 stored, the
    // scenery is there from the beginning. Both runs end in the same state with the key at 1.
    for (int played : {0, 1}) {
        keys::Set(keys::NewTimeLinePlayed, played);
        Load();
        // The handler is added in code, so its two references are filled in before the next frame
        // runs it.
        auto* handler = Object("/Poses").AddComponent<NewTimelineHandler>();
        handler->newTimeLineObejct = engine::Ref<engine::SceneObject>(&Object("/Timeline"));
        handler->orginalGameObject = engine::Ref<engine::SceneObject>(&Object("/Scenery"));
        Step(2);
        EXPECT_EQ(Shown("/Timeline"), played == 0) << played;
        EXPECT_EQ(Shown("/Scenery"), played == 1) << played;
        // Long enough for the timeline to have finished in the first run; in the second run the
        // same wait must change nothing.
        AdvanceScaled(14.1);
        EXPECT_FALSE(Shown("/Timeline")) << played;
        EXPECT_TRUE(Shown("/Scenery")) << played;
        EXPECT_EQ(keys::Get(keys::NewTimeLinePlayed), 1);
        Restart(false);
    }
}

// Type places the first character immediately, so the label reads "G" before any frame passes. One
// frame gives "Go", and three more are enough for "Go!" and for the button that follows the full
// text.
TEST_F(PoseAndTimelineTest, TheTypewriterRetypesItsLabelACharacterAFrameThenShowsNext) {
    Load();
    Get<StartAnimation_typer>("/Label").Type();
    EXPECT_EQ(Get<engine::Text>("/Label").text, "G");
    Step();
    EXPECT_EQ(Get<engine::Text>("/Label").text, "Go");
    EXPECT_FALSE(Shown("/Next"));
    Step(3);
    EXPECT_EQ(Get<engine::Text>("/Label").text, "Go!");
    EXPECT_TRUE(Shown("/Next"));
}

// The tour object takes the first mark at once, x = 1, and moves to x = 2 after five seconds. Ten
// more seconds cover two further intervals, and it must not wrap round to the first mark.
TEST_F(PoseAndTimelineTest, TheCameraTourStepsThroughItsMarksEveryFiveSecondsAndStaysOnTheLast) {
    LoadScene(R"({ "objects": [
      { "name": "A", "transform": { "position": [1, 0, 0] } }, { "name": "B", "transform": { "position": [2, 0, 0] } },
      { "name": "Main", "tag": "MainCamera", "components": [ { "type": "Camera" } ],
        "children": [ { "name": "Rig", "components": [ { "type": "Camera" } ] } ] },
      { "name": "Tour", "components": [ { "type": "TrainAnimCamera", "camPositions": ["@/A", "@/B"] } ] } ] })");
    Step();
    // The camera nested under the main one is switched off while the main camera itself stays on.
    EXPECT_FALSE(Get<engine::Camera>("/Main/Rig").Enabled());
    EXPECT_TRUE(Get<engine::Camera>("/Main").Enabled());
    EXPECT_FLOAT_EQ(Object("/Tour").GetTransform().Position().x, 1.0f);
    AdvanceScaled(5.1);
    EXPECT_FLOAT_EQ(Object("/Tour").GetTransform().Position().x, 2.0f);
    AdvanceScaled(10.0);
    EXPECT_FLOAT_EQ(Object("/Tour").GetTransform().Position().x, 2.0f);
}

TEST_F(PoseAndTimelineTest, CutSceneCharactersHoldTheSelectedGun) {
    // Weapon 1 picks guns[1]. Weapon 5 lies beyond the two entries, so both guns must be hidden
    // rather than one being left in the character's hands.
    for (int weapon : {1, 5}) {
        keys::Set(keys::SelectedWeapon, weapon);
        LoadScene(R"({ "objects": [ { "name": "Kid", "components": [ { "type": "animationPlayerGuns",
            "guns": ["@/Kid/Gun0", "@/Kid/Gun1"] } ], "children": [ { "name": "Gun0" }, { "name": "Gun1" } ] } ] })");
        Step();
        EXPECT_FALSE(Object("/Kid/Gun0").ActiveSelf()) << weapon;
        EXPECT_EQ(Object("/Kid/Gun1").ActiveSelf(), weapon == 1) << weapon;
        Restart(false);
    }
    // The log spans both runs, so a count of 1 means the message for weapon 5 was written once and
    // not repeated every frame.
    EXPECT_EQ(log.Count("no gun for SelectedWeapon 5"), 1);
}

}  // namespace
}  // namespace game
