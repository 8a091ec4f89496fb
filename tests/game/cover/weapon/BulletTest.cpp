// Water projectiles in the real physics world: flight, the droplet on a contact, damage by tag, burst and death.

#include <gtest/gtest.h>

#include <string>

#include "engine/content/Instantiate.h"
#include "engine/core/Math.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/cover/BulletScript.h"
#include "game/cover/BulletScriptStory.h"
#include "game/cover/BulletScriptTimeLine.h"
#include "game/cover/EnemyBulletStoryCover.h"
#include "game/cover/EnemyCoverController.h"
#include "game/cover/IPlayerStatsAndAnimationGetter.h"
#include "game/cover/PlayerAnimationController.h"
#include "game/cover/PlayerCoverController.h"
#include "game/cover/PlayerManager.h"
#include "game/cover/PlayerStats.h"
#include "game/foundation/PrefKeys.h"
#include "tests/common/GameFixture.h"
#include "tests/game/cover/weapon/WeaponContent.h"

namespace {

using engine::test::GameFixture;

/// Stands in for the player's controller: how a projectile finds the player's health and face.
class TestPlayerGetter final : public engine::Component, public game::IPlayerStatsAndAnimationGetter {
public:
    // Both lookups search the object this component sits on, so PlayerStats has to be on that same
    // object for a hit to find the health. The player target built in this file carries
    // PlayerStats but no PlayerAnimationController.
    game::PlayerAnimationController* GetPlayerAnimationController() override {
        return GetComponent<game::PlayerAnimationController>();
    }
    game::PlayerStats* GetPlayerStats() override { return GetComponent<game::PlayerStats>(); }
};

class BulletTest : public GameFixture {
protected:
    BulletTest() : GameFixture(weapon_test::Options()) {}

    /// A projectile of `tmpl` at `position`, facing +z; `setup` runs before its start (the next frame).
    game::BulletScript& Fire(const char* tmpl, engine::Vec3 position = engine::Vec3(0.0f)) {
        // The copy exists at once, but its start waits for the next Step. Callers use that gap to
        // write fields such as isMoveWithTranslate or IsHeadShotBullet through the returned
        // reference. A test that outlives the shot keeps an engine::Ref beside it, because the
        // plain reference dangles once the projectile is destroyed.
        engine::SceneObject* shot = engine::Instantiate(engine::TemplateRef(tmpl), position, engine::math::Identity());
        EXPECT_NE(shot, nullptr);
        return *shot->GetComponent<game::BulletScript>();
    }
    int Count(std::string_view name) { return weapon_test::CountRoots(engine(), name); }
};

/// A static box 3 units ahead with the given tag (and, for "Enemy", an enemy with 10 health).
std::string Target(const char* tag, const char* extra = "") {
    // The box is centred at z = 3 and is 0.5 deep, so its near face lies at z = 2.75; a shot fired
    // from the origin at 10 units per second gets there in a little under 0.3 s. The text in
    // `extra` is pasted directly behind the BoxCollider entry, so it must begin with a comma when
    // it is not empty.
    return std::string(R"({ "objects": [ { "name": "Target", "tag": ")") + tag +
           R"(", "transform": { "position": [0, 0, 3] }, "components": [
        { "type": "BoxCollider", "size": [4, 4, 0.5] } )" +
           extra + R"( ] } ] })";
}

// The same timetable is checked for both ways of moving, by body velocity and by translation:
// flight at 10 units per second, a burst close to 1.9 s, destruction close to 2 s.
TEST_F(BulletTest, FliesStraightBurstsBeforeItsEndAndDiesAtTwoSeconds) {
    for (bool translate : {false, true}) {
        SCOPED_TRACE(translate);
        Restart(false);
        LoadScene(R"({ "objects": [] })");
        game::BulletScript& shot = Fire("enemyshot");
        // This has to be written before the first Step, when the projectile starts; from then on
        // the body is expected to be kinematic exactly when the shot moves by translation.
        shot.isMoveWithTranslate = translate;
        // The Ref turns false once the object is destroyed, which is how the end of the flight is
        // observed. `shot` itself must not be touched after that point.
        engine::Ref<engine::SceneObject> ref = shot.Object();
        const double start = engine::Time::TimeSinceStart();
        Step();
        EXPECT_TRUE(shot.canMove);
        EXPECT_TRUE(shot.tr->Enabled());
        EXPECT_EQ(shot.rb->isKinematic, translate);
        AdvanceScaled(1.0);
        const engine::Vec3 p = ref->GetTransform().Position();
        // The expected distance comes from the clock and not from the requested 1.0 s, since the
        // extra Step also adds flight time. The tolerance of 0.4 units equals 0.04 s of flight at
        // this speed.
        const double flown = engine::Time::TimeSinceStart() - start;
        EXPECT_NEAR(p.z, 10.0 * flown, 0.4);
        EXPECT_NEAR(p.y, 0.0f, 1e-3);  // no gravity in flight
        while (engine::Time::TimeSinceStart() - start < 1.88) Step();
        // The two waits bracket the burst between 1.88 s and 1.92 s after firing. The projectile
        // must outlive its burst, so it is still expected to exist at the second check and to be
        // gone at 2.02 s.
        EXPECT_EQ(Count("Burst(Clone)"), 0);
        while (engine::Time::TimeSinceStart() - start < 1.92) Step();
        EXPECT_EQ(Count("Burst(Clone)"), 1);
        EXPECT_TRUE(ref);
        while (engine::Time::TimeSinceStart() - start < 2.02) Step();
        EXPECT_FALSE(ref);
    }
}

TEST_F(BulletTest, FirstContactTurnsItIntoAFallingDroplet) {
    LoadScene(Target("Untagged"));
    game::BulletScript& shot = Fire("enemyshot");
    engine::Ref<game::BulletScript> ref = shot;
    Step();
    auto* drops = Object("/EnemyShot(Clone)/Red/Drops").GetComponent<engine::ParticleSystem>();
    EXPECT_TRUE(drops->Object().ActiveSelf());  // the enemy colour's particles are on
    EXPECT_TRUE(drops->IsPlaying());
    // Stepping frame by frame stops on the very frame of the contact, which matters because the
    // collider is still a trigger on that frame and turns solid on the next. The limit of 40 steps
    // keeps a shot that never hits from hanging the test; the ASSERT then reports it.
    for (int i = 0; i < 40 && ref->canMove; ++i) Step();
    ASSERT_FALSE(ref->canMove);
    EXPECT_EQ(Count("Splash(Clone)"), 1);
    EXPECT_FALSE(ref->tr->emitting);
    EXPECT_FALSE(drops->Object().ActiveSelf());
    EXPECT_FALSE(ref->rb->isKinematic);
    EXPECT_TRUE(ref->rb->useGravity);
    EXPECT_EQ(ref->rb->collisionDetection, engine::CollisionDetectionMode::ContinuousDynamic);
    EXPECT_TRUE(ref->col->isTrigger);  // solid only from the next frame on
    Step();
    EXPECT_FALSE(ref->col->isTrigger);
    EXPECT_TRUE(Object("/EnemyShot(Clone)/Extra").ActiveSelf());  // no counted hit: the extra trail stays
    // The height is taken one frame after the contact and compared half a second later, long
    // enough for gravity to outweigh the upward kick.
    const float y = ref->GetTransform().Position().y;
    AdvanceScaled(0.5);
    EXPECT_LT(ref->GetTransform().Position().y, y + 1e-3);  // it falls (after the upward kick)
    EXPECT_EQ(Count("Splash(Clone)"), 1);                   // a solid droplet splashes no more
}

TEST_F(BulletTest, ProjectilesPassThroughBulletTaggedColliders) {
    LoadScene(Target("Bullet"));
    game::BulletScript& shot = Fire("enemyshot");
    engine::Ref<game::BulletScript> ref = shot;
    // In 0.6 s the shot covers about 6 units, well beyond the box, which ends at z = 3.25. Being
    // past z = 4 with canMove still set shows that the contact was ignored and not merely late.
    AdvanceScaled(0.6);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(ref->canMove);
    EXPECT_GT(ref->GetTransform().Position().z, 4.0f);
    EXPECT_EQ(Count("Splash(Clone)"), 0);
}

// Each side's shot is tried on each kind of target. The templates deal 2 damage, so a counted hit
// takes an enemy from 10 to 8 and the player from 100 to 98. A hit that doesn't count still stops
// the flight and splashes.
TEST_F(BulletTest, DamageGoesByTagAndSide) {
    struct Case {
        const char* name;
        const char* tmpl;
        const char* tag;
        bool damages;
    };
    const Case cases[] = {
        {"player shot on enemy", "playershot", "Enemy", true},
        {"enemy shot on enemy", "enemyshot", "Enemy", false},
        {"enemy shot on player", "enemyshot", "Player", true},
        {"player shot on player", "playershot", "Player", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart(false);
        const bool enemy = std::string(c.tag) == "Enemy";
        LoadScene(Target(c.tag, enemy ? R"(, { "type": "EnemyCoverController", "health": 10, "_defaultHealth": 10 })"
                                      : R"(, { "type": "PlayerStats", "currentHealth": 100 })"));
        // The getter is a type local to this file and is attached in code once the scene is
        // loaded. It has to be there before the shot arrives, because it is the shot's way to the
        // PlayerStats on the target.
        if (!enemy) Object("/Target").AddComponent<TestPlayerGetter>();
        game::BulletScript& shot = Fire(c.tmpl);
        engine::Ref<game::BulletScript> ref = shot;
        // The copy's root is named after its template's object with "(Clone)" added, so the path
        // depends on the side that fired: /PlayerShot(Clone)/Extra or /EnemyShot(Clone)/Extra.
        const std::string extra = std::string("/") + (shot.playerBullet ? "PlayerShot" : "EnemyShot") + "(Clone)/Extra";
        Step();  // started: flying
        ASSERT_TRUE(ref->canMove);
        for (int i = 0; i < 40 && ref->canMove; ++i) Step();
        ASSERT_FALSE(ref->canMove);
        EXPECT_EQ(Count("Splash(Clone)"), 1);
        if (enemy) {
            EXPECT_FLOAT_EQ(Get<game::EnemyCoverController>("/Target").health, c.damages ? 8.0f : 10.0f);
        } else {
            EXPECT_FLOAT_EQ(Get<game::PlayerStats>("/Target").currentHealth, c.damages ? 98.0f : 100.0f);
        }
        EXPECT_EQ(Object(extra).ActiveSelf(), !c.damages);  // a counted hit hides the extra trail
    }
}

TEST_F(BulletTest, AfterThePlayersDeathItsShotsSplashButDealNoDamage) {
    // One scene (each scene has its own physics world): the registry, the player far behind, the enemy ahead.
    std::string scene = Target("Enemy", R"(, { "type": "EnemyCoverController", "health": 10, "_defaultHealth": 10 })");
    // The 14 characters replaced are exactly the opening { "objects": [ of the target scene. The
    // new text repeats that opening, adds two objects and ends with a comma, so the target follows
    // as the third element of the same array.
    scene.replace(scene.find(R"({ "objects": [)"), 14, R"({ "objects": [
        { "name": "Managers", "components": [
            { "type": "Managers", "playerManager": "@/Managers:PlayerManager" },
            { "type": "PlayerManager", "players": [ { "playerId": 1, "associatedObject": "@/Player" } ] } ] },
        { "name": "Player", "active": false, "transform": { "position": [0, 0, -20] },
          "components": [ { "type": "PlayerCoverController" } ] },)");
    LoadScene(scene);
    Step();
    // The id 1 matches the playerId in the scene's list, whose associated object is the inactive
    // /Player. The player is enabled before Death is called, so that the registry's current player
    // is the one that dies.
    Get<game::PlayerManager>("/Managers").EnablePlayer(1);
    AdvanceScaled(0.1);
    Get<game::PlayerCoverController>("/Player").Death();
    auto& enemy = Get<game::EnemyCoverController>("/Target");
    // The flag is raised by hand so that its fall proves the hit reached the enemy, even though
    // its health does not change.
    enemy.ChangePositionRoutineRunning = true;
    Fire("playershot");
    AdvanceScaled(0.5);
    EXPECT_EQ(Count("Splash(Clone)"), 1);
    EXPECT_FALSE(enemy.ChangePositionRoutineRunning);  // cleared before the dead-player check
    EXPECT_FLOAT_EQ(enemy.health, 10.0f);
}

TEST_F(BulletTest, FinalShotCarriesTheHeadShotFlagToTheEnemy) {
    // The last enemy of a level holds at zero health until a shot marked as the head shot reaches it.
    for (bool headShot : {false, true}) {
        SCOPED_TRACE(headShot);
        Restart(false);
        LoadScene(Target("Enemy", R"(, { "type": "EnemyCoverController", "health": 2, "_defaultHealth": 2 })"));
        auto& enemy = Get<game::EnemyCoverController>("/Target");
        // The enemy has 2 health and the shot deals 2, so one hit brings it to exactly zero in
        // both runs. Only the head shot flag then decides whether it dies. The enemy must be
        // marked before the shot lands.
        enemy.SetIsLastEnemyOnLastCover();
        game::BulletScript& shot = Fire("playershot");
        shot.IsHeadShotBullet = headShot;
        AdvanceScaled(0.5);
        EXPECT_FLOAT_EQ(enemy.health, 0.0f);
        EXPECT_EQ(enemy.isDead, headShot);
    }
}

TEST_F(BulletTest, PlayerShotWearsTheSelectedColour) {
    struct Case {
        int selected;
        const char* front;
        const char* particles;
    };
    // Colour 2 is blue; an id with no record keeps the template's (red) look and no particle set.
    for (const Case c : {Case{2, "BlueFront", "Blue"}, Case{1, "RedFront", "Red"}, Case{7, "RedFront", nullptr}}) {
        SCOPED_TRACE(c.selected);
        Restart(false);
        // The selection is stored before the shot is fired because the projectile takes its colour
        // when it starts; the single Step below is enough for the look to be applied.
        engine::Prefs::SetInt(game::keys::SelectedBulletId.name, c.selected);
        LoadScene(R"({ "objects": [] })");
        game::BulletScript& shot = Fire("playershot");
        Step();
        auto* mesh = shot.bulletMesh.Get();
        EXPECT_EQ(mesh->SharedMaterialAt(0)->name, c.front);
        for (const char* set : {"Red", "Blue"}) {
            // The null check comes first because the case with id 7 has no particle set, and a
            // null pointer must not reach the string comparison. For that id both sets are then
            // expected to be off.
            const bool on = c.particles && std::string(set) == c.particles;
            EXPECT_EQ(Object(std::string("/PlayerShot(Clone)/") + set + "/Drops").ActiveSelf(), on) << set;
        }
    }
}

TEST_F(BulletTest, StoryCoverShotWithoutATargetStillExpires) {
    LoadScene(R"({ "objects": [ { "name": "Shot", "tag": "Bullet", "components": [
        { "type": "SphereCollider", "isTrigger": true, "radius": 0.1 },
        { "type": "Rigidbody" },
        { "type": "EnemyBulletStoryCover", "playerBullet": true, "bulletSpeed": 5,
          "bulletBurstPrefab": "template:burst" } ] } ] })");
    // This projectile is part of the scene and is not a run-time copy, so its path has no
    // "(Clone)". At 5 units per second it is near z = 5 after one second, and after 2.1 s in total
    // it has expired.
    engine::Ref<engine::SceneObject> shot = Object("/Shot");
    AdvanceScaled(1.0);
    ASSERT_TRUE(shot);
    EXPECT_NEAR(shot->GetTransform().Position().z, 5.0f, 0.3f);
    AdvanceScaled(1.1);
    EXPECT_FALSE(shot);
    EXPECT_EQ(Count("Burst(Clone)"), 1);  // its burst comes with its destruction
}

TEST_F(BulletTest, StoryAndCutSceneVariantsOnContact) {
    // The externally moved shot dies at its first non-projectile contact; the cut-scene shot splashes, shows the
    // star effect on an enemy, deals nothing, and makes its burst when it is destroyed.
    std::string scene = Target("Enemy", R"(, { "type": "EnemyCoverController", "health": 10, "_defaultHealth": 10 })");
    // The two shots meet the same box in different ways. "Moved" is placed at x = 1, z = 3, inside
    // the box, so it touches without having to fly; "Cut" starts at the origin and flies into the
    // near face. The inserted text ends with a comma because the target object follows it.
    scene.replace(scene.find(R"({ "objects": [)"), 14, R"({ "objects": [
        { "name": "Moved", "tag": "Bullet", "transform": { "position": [1, 0, 3] }, "components": [
            { "type": "SphereCollider", "isTrigger": true, "radius": 0.1 }, { "type": "Rigidbody" },
            { "type": "BulletScriptStory" } ] },
        { "name": "Cut", "tag": "Bullet", "components": [
            { "type": "SphereCollider", "isTrigger": true, "radius": 0.1 }, { "type": "Rigidbody" },
            { "type": "BulletScriptTimeLine", "playerBullet": true, "bulletSpeed": 10,
              "waterSplashPrefab": "template:splash", "bulletBurstPrefab": "template:burst",
              "_starExplosionEffect": "@/Star", "bulletParticlesobj": "@/Cut/Drops" } ],
          "children": [ { "name": "Drops" } ] },
        { "name": "Star", "components": [ { "type": "StarExplosionEffect", "explosionEffect": "@/Star" },
                                          { "type": "ParticleSystem" } ] },)");
    LoadScene(scene);
    engine::Ref<engine::SceneObject> moved = Object("/Moved");
    engine::Ref<engine::SceneObject> cut = Object("/Cut");
    AdvanceScaled(0.5);
    EXPECT_FALSE(moved);
    ASSERT_TRUE(cut);
    EXPECT_FALSE(cut->GetComponent<game::BulletScriptTimeLine>()->canMove);
    EXPECT_EQ(Count("Splash(Clone)"), 1);
    EXPECT_TRUE(log.Contains("star effect"));
    EXPECT_TRUE(Get<engine::ParticleSystem>("/Star").IsPlaying());
    // The star is one object of the scene that gets moved to the point of contact, not a copy: the
    // box centre at 3 minus half its depth, 0.25, gives 2.75.
    EXPECT_NEAR(Object("/Star").GetTransform().Position().z, 2.75f, 0.05f);  // the enemy box's near face
    EXPECT_FALSE(Object("/Cut/Drops").ActiveSelf());
    EXPECT_FLOAT_EQ(Get<game::EnemyCoverController>("/Target").health, 10.0f);
    EXPECT_EQ(Count("Burst(Clone)"), 0);
    // Together with the first 0.5 s this makes 2.1 s, past the end of the cut-scene shot's life.
    // Until then no burst may exist, since the contact alone does not make one.
    AdvanceScaled(1.6);
    EXPECT_FALSE(cut);
    EXPECT_EQ(Count("Burst(Clone)"), 1);
}

}  // namespace
