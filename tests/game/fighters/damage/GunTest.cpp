// The fighters' gun and its projectile in a tiny scene: where shots go, who takes the damage, when a projectile
// stops, and the template's death effects.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/content/Instantiate.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/fighters/CoverShooterBehaviour.h"
#include "game/fighters/FireSpeed.h"
#include "game/fighters/TovekAI.h"
#include "game/fighters/TovekAIDemoShoot.h"
#include "game/fighters/TovekDamage.h"
#include "game/fighters/UCCDamage.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

// The folder is written once, on first use, and shared by all tests of the fixture. The pointer is
// deliberately kept for the whole run, so the content is still there whenever Restart brings the
// engine up again.
const engine::test::TempDir& GunContent() {
    static const engine::test::TempDir* dir = [] {
        auto* d = new engine::test::TempDir();
        d->Write("scenes/build.json", R"({ "scenes": [] })");
        d->Write("templates/splash.json", R"({ "object": { "name": "Splash" } })");
        // The collider is a trigger, so a shot reports contacts without bouncing off anything, and
        // with gravity off it flies straight. That makes its position after a given time easy to
        // predict.
        d->Write("templates/shot.json", R"({ "object": { "name": "Shot", "components": [
            { "type": "SphereCollider", "isTrigger": true, "radius": 0.1 },
            { "type": "Rigidbody", "useGravity": false },
            { "type": "FireSpeed", "hitVFX": "template:splash" } ] } })");
        return d;
    }();
    return *dir;
}

engine::test::FixtureOptions GunOptions() {
    engine::test::FixtureOptions options;
    options.contentDir = GunContent().Path();
    return options;
}

/// A shooter (a disabled fighter: only its enemy matters here) with two muzzles, and a target with 100 health.
std::string GunScene(const std::string& targetTag) {
    // The raw string is split around the tag, so each test can choose what kind of target stands
    // 20 m ahead. Muzzles are children of the shooter, which stays at the origin, so their local
    // positions are also their world positions.
    return R"({ "objects": [
      { "name": "Shooter", "tag": "Enemy", "components": [
          { "type": "TovekAI", "enabled": false, "useNormalStateOnAwake": true } ],
        "children": [
          { "name": "Muzzle", "transform": { "position": [0, 1, 0.5] } },
          { "name": "Muzzle2", "transform": { "position": [0.5, 1, 0.5] } } ] },
      { "name": "Target", "tag": ")" +
           targetTag + R"(", "transform": { "position": [0, 0, 20] },
        "components": [ { "type": "CapsuleCollider" }, { "type": "UCCDamage" } ] } ] })";
}

class GunTest : public engine::test::GameFixture {
protected:
    GunTest() : GameFixture(GunOptions()) {}

    /// The gun on the shooter, started, with a cover shooter whose aiming cast hit `aim` (none when `withAim` is
    /// false). The gun finds the cover shooter on its object by itself.
    TovekAIDemo::Shoot& ArmShooter(engine::Vec3 aim, bool withAim = true) {
        // The cover shooter goes on before the gun, and a frame must run before the gun can be
        // checked for having found it. The aim is written after that frame, so it is the value the
        // test's first shot reads. Without an aim, the gun's reference has to stay null.
        engine::SceneObject& shooter = Object("/Shooter");
        TovekAISpace::CoverShooterBehaviour* coverShooter =
            withAim ? shooter.AddComponent<TovekAISpace::CoverShooterBehaviour>() : nullptr;
        auto& gun = *shooter.AddComponent<TovekAIDemo::Shoot>();
        gun.projectile = engine::TemplateRef("shot");
        gun.spawnPoint = &Object("/Shooter/Muzzle").GetTransform();
        Step();
        EXPECT_EQ(gun.coverShooter.Get(), coverShooter);
        if (coverShooter) coverShooter->hitPoint = aim;
        return gun;
    }
    TovekAI& Fighter() { return Get<TovekAI>("/Shooter"); }
    /// Live root objects named `name`, copies ("name(Clone)") included.
    std::vector<engine::SceneObject*> Roots(std::string_view name) {
        // Instantiated copies carry the "(Clone)" suffix, so both spellings count. Objects already
        // marked for destruction are skipped, which keeps a spent shot out of the count even
        // before it is removed.
        const std::string copyName = std::string(name) + "(Clone)";
        std::vector<engine::SceneObject*> found;
        for (engine::Scene* scene : engine().Scenes().Loaded())
            for (const auto& root : scene->Roots())
                if ((root->Name() == name || root->Name() == copyName) && !root->IsDestroying())
                    found.push_back(root.get());
        return found;
    }
};

TEST_F(GunTest, DamageGoesOnlyToEnemyAndCompanionTargets) {
    struct Case {
        const char* tag;
        float healthAfter;
    };
    // The shot does 5 damage, taking 100 to 95, and only for two of the tags. Health is read
    // straight after ShootTarget with no frame between, so the damage comes from the call itself
    // and not from the projectile arriving. A shot is spawned whatever the tag.
    for (const Case& c :
         {Case{"Enemy", 95.0f}, Case{"Companion", 95.0f}, Case{"PlayerDetection", 100.0f}, Case{"Untagged", 100.0f}}) {
        SCOPED_TRACE(c.tag);
        // A fresh start per case keeps earlier shots and lost health out of the counts.
        Restart();
        LoadScene(GunScene(c.tag));
        TovekAIDemo::Shoot& gun = ArmShooter({0, 1, 20});
        Fighter().enemyToAttack = &Object("/Target");
        gun.ShootTarget();
        EXPECT_FLOAT_EQ(Get<UCCDamage>("/Target").CurrentHealth(), c.healthAfter);
        EXPECT_EQ(Roots("Shot").size(), 1u);
    }
}

TEST_F(GunTest, ProjectilesLookAtTheAimPointAndDamageOncePerShot) {
    LoadScene(GunScene("Enemy"));
    TovekAIDemo::Shoot& gun = ArmShooter({3, 1, 4.5f});
    gun.multipleSpawnPoint = true;
    gun.spawnPoints = {&Object("/Shooter/Muzzle").GetTransform(), &Object("/Shooter/Muzzle2").GetTransform()};
    Fighter().enemyToAttack = &Object("/Target");
    gun.ShootTarget();

    std::vector<engine::SceneObject*> shots = Roots("Shot");
    ASSERT_EQ(shots.size(), 2u);
    // Two projectiles leave but the target loses 5, not 10: damage belongs to the call, not to the
    // number of muzzles.
    EXPECT_FLOAT_EQ(Get<UCCDamage>("/Target").CurrentHealth(), 95.0f);
    // These match spawnPoints in order, since the shots are found in the order they were spawned.
    const engine::Vec3 origins[] = {{0, 1, 0.5f}, {0.5f, 1, 0.5f}};
    for (size_t i = 0; i < shots.size(); ++i) {
        const engine::Transform& t = shots[i]->GetTransform();
        EXPECT_NEAR(engine::math::Distance(t.Position(), origins[i]), 0.0f, 1e-4f);
        // Each shot turns toward the aim from its own muzzle. From the first the way is (3, 0, 4),
        // or (0.6, 0, 0.8) at unit length; from the second it is (2.5, 0, 4), about (0.53, 0,
        // 0.85). Their dot product is about 0.996, so firing both in parallel would fail the
        // 0.9999 limit.
        engine::Vec3 toAim = engine::math::Normalized(engine::Vec3(3, 1, 4.5f) - origins[i]);
        EXPECT_GT(engine::math::Dot(t.Forward(), toAim), 0.9999f);
    }
}

TEST_F(GunTest, AimsAtTheEnemyPointWithoutAnAimAndDefaultsOnZeroDirection) {
    LoadScene(GunScene("Enemy"));
    TovekAIDemo::Shoot& gun = ArmShooter({}, false);
    // With no cover shooter to supply an aim, the gun falls back to this point. From the muzzle at
    // (0, 1, 0.5) it lies 4 m along +x, hence the expected forward of (1, 0, 0).
    Fighter().enemyColPoint = {4, 1, 0.5f};
    gun.ShootTarget();
    ASSERT_EQ(Roots("Shot").size(), 1u);
    EXPECT_GT(engine::math::Dot(Roots("Shot")[0]->GetTransform().Forward(), engine::Vec3(1, 0, 0)), 0.9999f);

    Fighter().enemyColPoint = {0, 1, 0.5f};  // the muzzle itself
    gun.ShootTarget();
    ASSERT_EQ(Roots("Shot").size(), 2u);
    engine::Quat rotation = Roots("Shot")[1]->GetTransform().Rotation();
    // The absolute value is needed because a quaternion and its negative describe the same
    // rotation.
    EXPECT_NEAR(std::abs(engine::math::Dot(rotation, engine::math::Identity())), 1.0f, 1e-5f);
}

TEST_F(GunTest, NoEnemyOrNoHealthAppliesNothing) {
    LoadScene(GunScene("Enemy"));
    TovekAIDemo::Shoot& gun = ArmShooter({0, 1, 20});
    // In each of the three cases the gun still fires, so the count grows by one each time; only
    // the damage is left out.
    gun.ShootTarget();  // no enemy
    EXPECT_FLOAT_EQ(Get<UCCDamage>("/Target").CurrentHealth(), 100.0f);
    EXPECT_EQ(Roots("Shot").size(), 1u);

    engine::SceneObject& bare = engine().CreateObject("Bare");
    bare.SetTag("Enemy");
    Fighter().enemyToAttack = &bare;
    gun.ShootTarget();  // an enemy without a health
    EXPECT_EQ(Roots("Shot").size(), 2u);

    engine::Destroy(&Object("/Target"));
    // The reference is set while the target still exists, because destruction takes effect in the
    // following frame. The gun then meets an enemy that was valid once and is now gone, which
    // differs from one never set.
    Fighter().enemyToAttack = &Object("/Target");
    Step();  // the enemy is gone
    gun.ShootTarget();
    EXPECT_EQ(Roots("Shot").size(), 3u);
}

// Here the projectile is tested without a gun: each test loads its own small scene and
// instantiates the shot template directly.
class FireSpeedTest : public GunTest {
protected:
    /// A shot at the origin flying along +z, started.
    FireSpeed& Fire() {
        // No frame runs in here, so the caller can still change fields before the shot starts, as
        // the lifetime test does.
        engine::SceneObject* shot =
            engine::Instantiate(engine::TemplateRef("shot"), engine::Vec3(0.0f), engine::math::Identity());
        EXPECT_NE(shot, nullptr);
        return *shot->GetComponent<FireSpeed>();
    }
};

TEST_F(FireSpeedTest, StopsOnlyAtFightersAndThePlayer) {
    struct Case {
        const char* tag;
        bool stops;
    };
    // PlayerDetection stops a shot while Player lets it through, so the two tags must not be
    // confused.
    for (const Case& c : {Case{"Enemy", true}, Case{"Companion", true}, Case{"PlayerDetection", true},
                          Case{"Untagged", false}, Case{"Player", false}}) {
        SCOPED_TRACE(c.tag);
        Restart();
        LoadScene(std::string(R"({ "objects": [ { "name": "Wall", "tag": ")") + c.tag +
                  R"(", "transform": { "position": [0, 0, 2] },
                     "components": [ { "type": "BoxCollider", "size": [2, 2, 0.2] } ] } ] })");
        FireSpeed& shot = Fire();
        Step();
        EXPECT_NEAR(shot.GetComponent<engine::Rigidbody>()->Velocity().z, 5.0f, 1e-4f);
        // At 5 m/s the shot meets the wall, 2 m away, in about 0.4 s, and a shot that passes
        // through is near z = 5 after the full second. That is well short of its lifetime, so a
        // missing shot here means a hit.
        Advance(1.0);
        EXPECT_EQ(Roots("Shot").empty(), c.stops);
        EXPECT_EQ(Roots("Splash").size(), c.stops ? 1u : 0u);
        if (c.stops) {
            EXPECT_NEAR(Roots("Splash")[0]->GetTransform().Position().z, 2.0f, 0.3f);
        }
    }
}

TEST_F(FireSpeedTest, AMissIsDestroyedAfterItsLifetime) {
    LoadScene(R"({ "objects": [] })");
    Fire();
    // The two waits bracket the default lifetime: still flying at 4.9 s, gone at 5.1 s. Running
    // out of time must leave no splash, since that effect belongs to a hit.
    AdvanceScaled(4.9);
    EXPECT_EQ(Roots("Shot").size(), 1u);
    AdvanceScaled(0.2);
    EXPECT_TRUE(Roots("Shot").empty());
    EXPECT_TRUE(Roots("Splash").empty());

    FireSpeed& keeper = Fire();
    // Zero switches the timer off instead of destroying the shot at once; ten seconds is about
    // twice the default lifetime.
    keeper.lifetime = 0.0f;  // set before its start: kept until it hits
    AdvanceScaled(10.0);
    EXPECT_EQ(Roots("Shot").size(), 1u);
}

TEST_F(GunTest, TemplateDeathEffects) {
    LoadScene(R"({ "objects": [ { "name": "Body", "components": [
        { "type": "TovekDamage", "deathVFX": "template:splash", "deathVFXPoint": "@/Body/Head" } ],
        "children": [ { "name": "Head", "transform": { "position": [0, 1.7, 0] } } ] } ] })");
    auto& effects = Get<TovekDamage>("/Body");
    effects.PlayDeathVFX();
    ASSERT_EQ(Roots("Splash").size(), 1u);
    // The height of 1.7 comes from the Head child, which shows that the effect appears at the
    // chosen point and not at the body's origin.
    EXPECT_NEAR(Roots("Splash")[0]->GetTransform().Position().y, 1.7f, 1e-4f);

    effects.DisableObject();
    EXPECT_FALSE(Object("/Body").ActiveSelf());
    // The object is already inactive at this point, so destroying it must not depend on its being
    // active.
    effects.DestroyMe();
    Step();
    EXPECT_TRUE(Roots("Body").empty());
}

}  // namespace
}  // namespace game
