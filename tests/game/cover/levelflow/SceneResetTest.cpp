// "Next" and "Restart" in place: the reset sequence's end state and timing, its missing-manager path, and the
// projectile container.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/cover/SceneResetManager.h"
#include "game/cover/SpawendBulletManager.h"
#include "game/cover/UIManager.h"
#include "tests/game/cover/levelflow/LevelFlowFixture.h"

namespace game {
namespace {

using test::kLevelShownAfter;

class SceneResetTest : public test::LevelFlowFixture {
protected:
    SceneResetManager& Reset() { return Get<SceneResetManager>("/Managers"); }
    SpawendBulletManager& Bullets() { return Get<SpawendBulletManager>("/Managers"); }
    /// Plays `levelId` until its level is shown, with its second cover reached.
    void PlayUntilShown(int levelId, bool withManagers = true) {
        LoadFlow(levelId, withManagers);
        AdvanceScaled(kLevelShownAfter + 0.1);
        const std::string level = "/Level" + std::to_string(levelId);
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(Active(level));
        // A level opens with its first cover alone. Turning the second on as well gives the tests
        // something that the reset must undo.
        Object(level + "/Cover2").SetActive(true);
    }
};

TEST_F(SceneResetTest, NextTearsTheLevelDownBehindTheOverlayAndShowsTheNextOne) {
    PlayUntilShown(1);
    engine::Transform* container = Bullets().GetSpawnedBulletParent();
    // The reference turns false once the object is destroyed, which is how the test sees that
    // deleting the container takes its children along.
    engine::Ref<engine::SceneObject> projectile = &engine::Engine::Current().CreateObject("Shot", &container->Object());
    // With no delay the panel is open within two frames. It stops time, so the reset also has to
    // set the scale back to 1 before its own scaled waits can run.
    Levels().LevelComplete(0.0f);
    Step(2);
    ASSERT_TRUE(Active("/Hud/Complete"));

    Reset().NextLevel();
    // Had this press counted, the selection would have gone on to 3 and level 3 would have been
    // unlocked, which the key checks below rule out.
    Reset().NextLevel();  // a second press while the reset runs is ignored
    EXPECT_TRUE(Active("/Loading"));
    Step();
    EXPECT_FALSE(projectile) << "projectiles in flight are gone at once";
    EXPECT_FALSE(Active("/Level1"));
    EXPECT_FALSE(Object("/Level1/Cover1").ActiveSelf()) << "the covers are reset with their level";
    EXPECT_FALSE(Object("/Level1/Cover2").ActiveSelf());
    EXPECT_FALSE(Active("/Hud/Complete"));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(keys::Get(keys::SelectedLevelId), 2);
    EXPECT_EQ(engine::Prefs::GetInt(keys::LevelLocked(GameModes::CasualMode, 2)), 1);
    EXPECT_FALSE(engine::Prefs::HasKey(keys::LevelLocked(GameModes::CasualMode, 3)));

    AdvanceScaled(kLevelShownAfter + 0.1);
    EXPECT_TRUE(Active("/Level2"));
    EXPECT_TRUE(Active("/Level2/Cover1"));
    // The overlay covers environment (2 s), start (1 s), 1.5 s and 2 s.
    AdvanceScaled(6.4 - kLevelShownAfter - 0.1);
    EXPECT_TRUE(Active("/Loading"));
    AdvanceScaled(0.2);
    EXPECT_FALSE(Active("/Loading"));
    EXPECT_FALSE(Reset().IsResetting());
    EXPECT_TRUE(Active("/Hud/Health")) << "leaving level 1 shows the health display";
    EXPECT_TRUE(log.Contains("no EnemyManager in the registry; the enemy removal skipped"));
    EXPECT_TRUE(log.Contains("no PlayerManager in the registry; re-creating the player skipped"));
}

// A restart shares the teardown with "Next" but leaves the selection at 2 and unlocks nothing, so
// the key for level 3 must stay absent.
TEST_F(SceneResetTest, RestartStartsTheSameLevelFromItsFirstCover) {
    PlayUntilShown(2);
    Reset().RestartLevel();
    Step();
    EXPECT_FALSE(Active("/Level2"));
    EXPECT_EQ(keys::Get(keys::SelectedLevelId), 2);
    AdvanceScaled(kLevelShownAfter + 0.1);
    EXPECT_TRUE(Active("/Level2/Cover1"));
    // The helper had switched this cover on; finding it off shows that the level began again from
    // its first cover.
    EXPECT_FALSE(Object("/Level2/Cover2").ActiveSelf());
    EXPECT_FALSE(engine::Prefs::HasKey(keys::LevelLocked(GameModes::CasualMode, 3)));
    // Covers the 1.5 s and 2 s that are still to run once the level is shown.
    AdvanceScaled(3.6);
    EXPECT_FALSE(Active("/Loading"));
}

TEST_F(SceneResetTest, RestartingLevelOneKeepsTheHealthDisplayHidden) {
    PlayUntilShown(1);
    // Hidden by hand first, so that a reset which turned the display on would be caught. Only
    // leaving level 1 for another level shows it.
    Object("/Hud/Health").SetActive(false);
    Reset().RestartLevel();
    // Just past the 6.5 s that the whole reset takes.
    AdvanceScaled(6.6);
    EXPECT_FALSE(Active("/Loading"));
    EXPECT_TRUE(Active("/Level1"));
    EXPECT_FALSE(Active("/Hud/Health"));
}

TEST_F(SceneResetTest, MissingManagersAreLoggedAndSkippedAndTheOverlayStillGoesOff) {
    PlayUntilShown(1, /*withManagers=*/false);
    engine::Time::SetTimeScale(0.0f);  // a result panel stopped time; there is no HUD to restore it
    Reset().NextLevel();
    EXPECT_TRUE(Active("/Loading"));
    // No frame has been stepped since the call, so the skipped removals, the restored time scale
    // and the hidden level all belong to the part of the reset that runs at once.
    for (const char* line : {"no SpawendBulletManager in the registry; the projectile removal skipped",
                             "no EnvironmentManager in the registry; the environment removal skipped",
                             "no UIManager in the registry; closing the panels skipped"}) {
        EXPECT_TRUE(log.Contains(line)) << line;
    }
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Active("/Level1"));
    // No environment wait: 1 s of start, 1.5 s, 2 s.
    AdvanceScaled(1.1);
    EXPECT_TRUE(Active("/Level2"));
    // 1.1 s and 3.5 s make 4.6 s, just past the 4.5 s of waits that remain without an environment.
    AdvanceScaled(3.5);
    EXPECT_FALSE(Active("/Loading"));
    EXPECT_FALSE(Reset().IsResetting());
}

TEST_F(SceneResetTest, WithoutAnyRegistryTheResetOnlyShowsAndHidesTheOverlay) {
    LoadScene(R"({ "objects": [
        { "name": "Reset", "components": [ { "type": "SceneResetManager", "loading": "@/Loading" } ] },
        { "name": "Loading", "active": false } ] })");
    Step();
    Get<SceneResetManager>("/Reset").RestartLevel();
    EXPECT_TRUE(Object("/Loading").ActiveSelf());
    EXPECT_TRUE(log.Contains("no Managers registry in the scene"));
    // With no level to start, the overlay only has the closing 1.5 s and 2 s to wait, 3.5 s in
    // all.
    AdvanceScaled(3.6);
    EXPECT_FALSE(Object("/Loading").ActiveSelf());
}

TEST_F(SceneResetTest, TheProjectileContainerIsMadeWhenNeededAndAgainAfterItWasDeleted) {
    LoadFlow(1);
    // The first request creates the container at the scene root and at the origin, and later
    // requests return the same one until it is deleted.
    engine::Transform* first = Bullets().GetSpawnedBulletParent();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Object().Name(), "SpawnedBulletParent");
    EXPECT_EQ(first->Parent(), nullptr);
    EXPECT_FLOAT_EQ(glm::length(first->Position()), 0.0f);
    EXPECT_EQ(Bullets().GetSpawnedBulletParent(), first);

    engine::Ref<engine::SceneObject> old = &first->Object();
    engine::Ref<engine::SceneObject> splash = &engine::Engine::Current().CreateObject("Splash", old.Get());
    // The old object lives on until the frame ends, so the manager has to forget it at once.
    // Otherwise the next request would return a container about to disappear, along with whatever
    // was put in it.
    Bullets().DeleteSpawnedBulletParent();
    engine::Transform* fresh = Bullets().GetSpawnedBulletParent();
    EXPECT_NE(&fresh->Object(), old.Get()) << "a projectile fired in the same frame gets a live container";
    Step();
    EXPECT_FALSE(old);
    EXPECT_FALSE(splash);
    // The frame's end destroyed the old container only; the one made after the deletion is still
    // in use.
    EXPECT_EQ(Bullets().GetSpawnedBulletParent(), fresh);
    Bullets().DeleteSpawnedBulletParent();
    Bullets().DeleteSpawnedBulletParent();  // nothing left to delete
}

}  // namespace
}  // namespace game
