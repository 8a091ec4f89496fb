// The shipped "Gameplay" scene as a player meets its slides and its pool: a first slide ride with its tutorial and
// level help, leaned and sped up, handed over to the arena once; a ride skipped; and a vehicle driven into the pool
// failing the level once, through to the failed view of "level_complete".

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/packages/SplineFollower.h"
#include "engine/ui/UiInput.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/PrefKeys.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

// Drives the newer Gameplay scene through taps, held buttons and a moved vehicle, to check that a
// slide hands over to its arena once and that the pool ends a level in failure. Play stores the
// selection and loads the scene, CloseLevelHelp then gets the frozen game running, and after that
// a test acts and waits with StepUntil. The help preferences must be set before Play, since they
// decide which tutorials open. ASSERT checks need a void function, so the helpers that use them
// return nothing.
class SlideAndPoolScenarioTest : public engine::test::GameFixture {
protected:
    void Play(int levelId) {
        keys::Set(keys::NewTimeLinePlayed, 1);
        GameSettings::SetSelectedLevelId(levelId);
        // The level id counts from 1 and this selection from 0, so id 8 is stored as 7.
        keys::Set(keys::SelectedLevel, levelId - 1);
        GameSettings::SetSelectedPlayerId(1);
        engine::Scenes::Load("Gameplay");
        Step(3);
        ASSERT_EQ(SceneName(), "Gameplay");
    }
    std::string SceneName() {
        engine::Scene* scene = engine::Scenes::Active();
        return scene ? scene->Name() : "(none)";
    }
    bool Shown(const std::string& path) { return Object(path).ActiveInHierarchy(); }
    void Tap(const std::string& path) { ASSERT_TRUE(engine::UiInput::Tap(path).Ok()) << path; }
    template <class F>
    bool StepUntil(F done, double seconds) {
        // Stops as soon as the condition holds, or after the given time at 60 frames a second; the
        // last call gives the result in both cases.
        for (int i = 0; i < static_cast<int>(seconds * 60.0) && !done(); ++i) Step();
        return done();
    }
    /// Closes the level help once it has frozen the game.
    void CloseLevelHelp() {
        ASSERT_TRUE(StepUntil([this] { return Shown("/LevelHelp"); }, 3.0)) << "no level help";
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
        Tap("/LevelHelp/Ok");
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    }
};

TEST_F(SlideAndPoolScenarioTest, FirstSlideRideTeachesItsControlsAndHandsOverToTheArenaOnce) {
    Play(3);
    EXPECT_TRUE(Shown("/Slides/Slide3"));
    EXPECT_TRUE(Shown("/SlideCanvas"));
    ASSERT_TRUE(Shown("/ControlHelp/Slide/Step0")) << "the slide tutorial opens on the first ride";
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // Marked as seen when it opens, so the tutorial does not come back on a later ride.
    EXPECT_EQ(keys::Get(keys::SlideHelp), 1);
    for (int step = 0; step < 3; ++step) Tap("/ControlHelp/Slide/Step" + std::to_string(step) + "/Next");
    EXPECT_FALSE(Shown("/ControlHelp/Slide"));
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

    // The level help opens after the tutorial is done and freezes the game a second time.
    CloseLevelHelp();
    EXPECT_TRUE(Shown("/SlideCanvas/Skip")) << "the level help shows the slide's skip button";
    auto& follower = Get<engine::SplineFollower>("/Slides/Slide3/Rider");
    EXPECT_FLOAT_EQ(follower.followSpeed, 10.0f);
    Tap("/SlideCanvas/Speed");
    // One tap on Speed raises the ride from 10 to 12.
    EXPECT_FLOAT_EQ(follower.followSpeed, 12.0f);
    ASSERT_TRUE(engine::UiInput::Down("/SlideCanvas/Left").Ok());
    // Leaning builds up while the button is held, so it stays down for half a second before the
    // offset is read.
    Step(30);
    ASSERT_TRUE(engine::UiInput::Up("/SlideCanvas/Left").Ok());
    EXPECT_LT(follower.motion.offset.x, -0.1f) << "the rider leans to the left";

    ASSERT_TRUE(StepUntil([this] { return !Shown("/Slides/Slide3"); }, 40.0)) << "the ride never ended";
    EXPECT_TRUE(Shown("/Levels/Level3"));
    EXPECT_TRUE(Shown("/Players/Kid1"));
    EXPECT_FALSE(Shown("/SlideCanvas"));
    // Two more seconds give a second handover the chance to show up in the log.
    Step(120);
    EXPECT_FALSE(log.Contains("already handed over"));
}

TEST_F(SlideAndPoolScenarioTest, SkippingARideHandsOverAtOnceAndOnlyOnce) {
    // With both helps marked as seen, the level help is the one screen to close before the skip
    // button can be used.
    keys::Set(keys::SlideHelp, 1);
    keys::Set(keys::ShootingHelp, 1);
    Play(7);
    CloseLevelHelp();
    Tap("/SlideCanvas/Skip");
    EXPECT_FALSE(Shown("/Slides/Slide7"));
    EXPECT_TRUE(Shown("/Levels/Level7"));
    // Waits after the skip, since the ride's own end must not hand over again.
    AdvanceScaled(3.0);
    EXPECT_FALSE(log.Contains("already handed over"));
}

TEST_F(SlideAndPoolScenarioTest, AVehicleDrivenIntoThePoolFailsTheLevelOnceThroughToTheFailedView) {
    keys::Set(keys::ShootingHelp, 1);
    // Read before the level starts, so the later comparison shows that the failure added nothing.
    const int coins = keys::Get(keys::TotalCoins);
    Play(8);
    CloseLevelHelp();
    // Puts the car straight into the pool; the position is local, so it is relative to the level
    // object.
    Object("/Levels/Level8/Car").GetTransform().SetLocalPosition({9.0f, 0.0f, -4.0f});
    ASSERT_TRUE(StepUntil([this] { return SceneName() == "level_complete"; }, 8.0));
    EXPECT_EQ(keys::Get(keys::LevelComplete), 0);
    EXPECT_EQ(keys::Get(keys::TotalCoins), coins) << "a failure pays nothing";
    Step(2);
    EXPECT_TRUE(Object("/Canvas/LevelFailed").ActiveSelf());
    // A failed level 8 must leave the lock entry of level 9 untouched.
    EXPECT_EQ(engine::Prefs::GetInt(keys::LevelLocked("StoryMode", 9), 0), 0);
}

}  // namespace
}  // namespace game
