// The water-colour preview of the weapon screen: three volleys of three projectiles per spawn point, a second
// selection during a preview ignored, and the preview projectile's colour, flight, burst and indifference to
// contacts.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/content/Instantiate.h"
#include "engine/core/Math.h"
#include "engine/core/Prefs.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/cover/BulletSpawner.h"
#include "game/foundation/PrefKeys.h"
#include "tests/common/GameFixture.h"

namespace {

/// Preview content: a preview projectile wearing red (1) or blue (2), and its burst.
const engine::test::TempDir& PreviewContent() {
    // The folder is filled on the first call and reused by every later test in the process. The
    // object is held through a pointer that is never deleted, so the path handed to the fixtures
    // stays valid until the run ends.
    static const engine::test::TempDir* dir = [] {
        auto* d = new engine::test::TempDir();
        d->Write("scenes/build.json", R"({ "scenes": [] })");
        d->Write("assets/materials.json", R"({ "BlueFront": {}, "BlueBack": {}, "BlueTrail": {},
                                                "RedFront": {}, "RedBack": {}, "RedTrail": {} })");
        d->Write("templates/burst.json", R"({ "object": { "name": "Burst" } })");
        // The Tip child sits 0.5 ahead of the projectile's centre and is where the burst appears,
        // so the last test adds that offset to the distance flown. Both Drops objects begin
        // inactive, which lets a test tell which colour was switched on.
        d->Write("templates/preview.json", R"({ "object": { "name": "Preview", "tag": "Bullet", "components": [
              { "type": "SphereCollider", "isTrigger": true, "radius": 0.1 }, { "type": "Rigidbody" },
              { "type": "TrailRenderer" },
              { "type": "MeshRenderer", "materials": ["material:RedFront", "material:RedBack"] },
              { "type": "BulletGarage", "bulletSpeed": 10, "playerBullet": true,
                "bulletMesh": "@/Preview:MeshRenderer", "waterSplashPos": "@/Preview/Tip",
                "bulletBurstPrefab": "template:burst",
                "bullets": [
                  { "name": "Red", "id": 1, "frontMat": "material:RedFront", "backMat": "material:RedBack",
                    "trailMat": "material:RedTrail", "associatedParticlesObject": "@/Preview/Red:BulletParticles" },
                  { "name": "Blue", "id": 2, "frontMat": "material:BlueFront", "backMat": "material:BlueBack",
                    "trailMat": "material:BlueTrail",
                    "associatedParticlesObject": "@/Preview/Blue:BulletParticles" } ] } ],
            "children": [
              { "name": "Tip", "transform": { "position": [0, 0, 0.5] } },
              { "name": "Red", "components": [ { "type": "BulletParticles" } ],
                "children": [ { "name": "Drops", "active": false, "components": [ { "type": "ParticleSystem" } ] } ] },
              { "name": "Blue", "components": [ { "type": "BulletParticles" } ],
                "children": [ { "name": "Drops", "active": false,
                                "components": [ { "type": "ParticleSystem" } ] } ] } ] } })");
        return d;
    }();
    return *dir;
}

engine::test::FixtureOptions Options() {
    engine::test::FixtureOptions options;
    // Asking for the path writes the content first, so the files exist before the fixture's base
    // class receives its options.
    options.contentDir = PreviewContent().Path();
    return options;
}

class ColourPreviewTest : public engine::test::GameFixture {
protected:
    ColourPreviewTest() : GameFixture(Options()) {}

    int Count(std::string_view name) {
        // Only root objects are looked at, which is where the spawner's copies land. Objects
        // already marked for destruction may still be listed, so they are left out.
        int count = 0;
        for (engine::Scene* scene : engine().Scenes().Loaded())
            for (const auto& root : scene->Roots())
                if (root->Name() == name && !root->IsDestroying()) ++count;
        return count;
    }
    engine::SceneObject* First(std::string_view name) {
        // Returns the first match in the order of scenes and their roots, or null, so a test
        // checks the count before using the result.
        for (engine::Scene* scene : engine().Scenes().Loaded())
            for (const auto& root : scene->Roots())
                if (root->Name() == name && !root->IsDestroying()) return root.get();
        return nullptr;
    }
    game::BulletSpawner& Spawner() { return Get<game::BulletSpawner>("/Gun"); }
};

/// A gun with two spawn points, the second pitched down 30 degrees, and a wall of trigger ahead.
constexpr const char* kGunScene = R"({ "objects": [
    { "name": "Gun", "components": [ { "type": "BulletSpawner", "bulletGameObject": "template:preview",
        "bulletSpawnPoints": ["@/Gun/Muzzle1", "@/Gun/Muzzle2"] } ],
      "children": [
        { "name": "Muzzle1", "transform": { "position": [0, 1, 0] } },
        { "name": "Muzzle2", "transform": { "position": [1, 1, 0], "rotation": [30, 0, 0] } } ] },
    { "name": "Wall", "transform": { "position": [0, 1, 3] }, "components": [
        { "type": "BoxCollider", "isTrigger": true, "size": [10, 10, 0.5] } ] } ] })";

// The checks fall at 0.2, 0.45, 0.85 and 1.25 s, between and after the volleys, so small timing
// differences do not matter. Each volley adds 3 projectiles for each of 2 points. All of them can
// still be counted at the end because a preview projectile lives longer than this whole sequence.
TEST_F(ColourPreviewTest, APreviewFiresThreeVolleysAndIgnoresASecondSelectionMeanwhile) {
    LoadScene(kGunScene);
    Spawner().SpawnThreeBullets();
    EXPECT_TRUE(Spawner().isSpawning);
    EXPECT_EQ(Count("Preview(Clone)"), 6);  // the first volley at once: three per spawn point
    AdvanceScaled(0.2);
    // If this call were accepted, a new volley would appear at once and the count would jump from
    // 6 to 12.
    Spawner().SpawnThreeBullets();  // a second colour picked during the preview
    EXPECT_EQ(Count("Preview(Clone)"), 6);
    AdvanceScaled(0.25);
    EXPECT_EQ(Count("Preview(Clone)"), 12);
    AdvanceScaled(0.4);
    EXPECT_EQ(Count("Preview(Clone)"), 18);  // 18 projectiles in 0.8 s
    // The third volley is out, but the spawner stays busy for a while after it and refuses new
    // selections during that time. It is free again by the check 0.4 s later.
    EXPECT_TRUE(Spawner().isSpawning);
    AdvanceScaled(0.4);
    EXPECT_FALSE(Spawner().isSpawning);
    EXPECT_EQ(Count("Preview(Clone)"), 18);
    Spawner().SpawnThreeBullets();  // over: the next selection previews again
    EXPECT_EQ(Count("Preview(Clone)"), 24);
}

TEST_F(ColourPreviewTest, TheSpreadTurnsAboutEachPointsOwnXAxis) {
    LoadScene(kGunScene);
    Spawner().SpawnThreeBullets();
    const engine::Quat pitched = Object("/Gun/Muzzle2").GetTransform().Rotation();
    int matched = 0;
    for (engine::Scene* scene : engine().Scenes().Loaded())
        for (const auto& root : scene->Roots()) {
            // Muzzle2 sits at x = 1 and Muzzle1 at x = 0, so the limit of 0.5 keeps only the
            // pitched muzzle's projectiles. No Step has run since the volley, so they are still
            // where they were spawned.
            if (root->Name() != "Preview(Clone)" || root->GetTransform().Position().x < 0.5f) continue;
            for (float turn : {0.0f, 10.0f, -10.0f}) {
                // With the muzzle's own rotation on the left, the turn is applied in the muzzle's
                // local frame. The expected pitches are 30, 40 and 20 degrees.
                const engine::Quat expected = pitched * engine::math::AngleAxis(turn, engine::Vec3(1, 0, 0));
                // A quaternion and its negative describe the same rotation, hence the absolute
                // value. A limit of 0.9999 allows an error of about 1.6 degrees, far less than the
                // 10 degrees between the turns, so one projectile can match only one of them.
                if (std::abs(glm::dot(expected, root->GetTransform().Rotation())) > 0.9999f) ++matched;
            }
        }
    EXPECT_EQ(matched, 3);
}

TEST_F(ColourPreviewTest, APreviewProjectileWearsTheColourFliesThroughEverythingAndBursts) {
    engine::Prefs::SetInt(game::keys::SelectedBulletId.name, 2);
    LoadScene(kGunScene);
    engine::Ref<engine::SceneObject> shot =
        engine::Instantiate(engine::TemplateRef("preview"), engine::Vec3(0, 1, 0), engine::math::Identity());
    ASSERT_TRUE(shot);
    Step();
    // In the preview projectile the first material slot takes the record's back material, although
    // the template lists RedFront there.
    EXPECT_EQ(shot->GetComponent<engine::MeshRenderer>()->SharedMaterialAt(0)->name, "BlueBack");
    EXPECT_TRUE(Object("/Preview(Clone)/Blue/Drops").ActiveSelf());
    EXPECT_FALSE(Object("/Preview(Clone)/Red/Drops").ActiveSelf());
    AdvanceScaled(0.5);  // through the trigger wall at z = 3
    ASSERT_TRUE(shot);
    // Half a second at 10 units per second gives z = 5, behind the wall that spans 2.75 to 3.25.
    // The absence of a burst shows the contact had no effect on the flight.
    EXPECT_NEAR(shot->GetTransform().Position().z, 5.0f, 0.2f);
    EXPECT_EQ(Count("Burst(Clone)"), 0);
    AdvanceScaled(1.6);
    EXPECT_FALSE(shot);
    ASSERT_EQ(Count("Burst(Clone)"), 1);
    // About 2 s of flight at 10 units per second is 20 units, and the tip adds 0.5.
    EXPECT_NEAR(First("Burst(Clone)")->GetTransform().Position().z, 20.5f, 0.3f);  // at the tip, where it ended
}

}  // namespace
