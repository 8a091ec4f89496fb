/*
 * Builds a small content folder once per process and hands its path to the fixtures, so that the
 * tests run on known projectiles instead of shipped ones. Both projectile templates come from one
 * JSON text with placeholders, so they differ only in their name and in the side they belong to. A
 * fixture passes the options to its base class, tests then spawn copies by template name, and the
 * two lookup helpers find those copies among the scene roots.
 */
#pragma once
// Content shared by the weapon and projectile tests: tiny templates (a bare blob, projectiles of both sides, splash
// and burst), a shot clip and two water-colour materials, in a temporary content folder.

#include <string>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "tests/common/EngineFixture.h"

namespace weapon_test {

inline const engine::test::TempDir& Content() {
    // Because the function is inline, all source files that include it share this one static, and
    // the folder is written only on the first call. The object is never deleted, so its path stays
    // valid for the whole run.
    static const engine::test::TempDir* dir = [] {
        auto* d = new engine::test::TempDir();
        d->Write("scenes/build.json", R"({ "scenes": [] })");
        d->Write("assets/clips.json", R"({ "pew": { "length": 0.2 } })");
        d->Write("assets/materials.json", R"({ "BlueFront": {}, "BlueBack": {}, "BlueTrail": {},
                                                "RedFront": {}, "RedBack": {}, "RedTrail": {} })");
        d->Write("templates/blob.json", R"({ "object": { "name": "Blob" } })");
        d->Write("templates/splash.json", R"({ "object": { "name": "Splash" } })");
        d->Write("templates/burst.json", R"({ "object": { "name": "Burst" } })");
        // A projectile flying by velocity; `playerBullet` is set per copy by the templates below.
        const std::string shot = R"({ "object": { "name": "NAME", "tag": "Bullet", "components": [
              { "type": "SphereCollider", "isTrigger": true, "radius": 0.1 },
              { "type": "Rigidbody" },
              { "type": "TrailRenderer" },
              { "type": "MeshRenderer", "materials": ["material:RedFront", "material:RedBack"] },
              { "type": "BulletScript", "bulletSpeed": 10, "damage": 2, "playerBullet": PLAYER,
                "bulletMesh": "@/NAME:MeshRenderer", "waterSplashPos": "@/NAME",
                "waterSplashPrefab": "template:splash", "bulletBurstPrefab": "template:burst",
                "bulletTrail": "@/NAME/Extra",
                "bullets": [
                  { "name": "Red", "id": 1, "frontMat": "material:RedFront", "backMat": "material:RedBack",
                    "trailMat": "material:RedTrail", "associatedParticlesObject": "@/NAME/Red:BulletParticles" },
                  { "name": "Blue", "id": 2, "frontMat": "material:BlueFront", "backMat": "material:BlueBack",
                    "trailMat": "material:BlueTrail", "associatedParticlesObject": "@/NAME/Blue:BulletParticles" } ] } ],
            "children": [
              { "name": "Extra" },
              { "name": "Red", "components": [ { "type": "BulletParticles" } ],
                "children": [ { "name": "Drops", "active": false, "components": [ { "type": "ParticleSystem" } ] } ] },
              { "name": "Blue", "components": [ { "type": "BulletParticles" } ],
                "children": [ { "name": "Drops", "active": false, "components": [ { "type": "ParticleSystem" } ] } ] } ] } })";
        // The side is inserted without quotes, so it must be a JSON literal, "true" or "false".
        // The search is case-sensitive and leaves the lower-case "name" keys alone.
        auto make = [&](std::string name, std::string_view player) {
            std::string text = shot;
            // Each search starts again from the beginning, so the inserted name must not itself
            // contain NAME, or the loop would not end. Replacing them all keeps references such as
            // @/NAME/Red in step with the object's own name.
            for (size_t at; (at = text.find("NAME")) != std::string::npos;) text.replace(at, 4, name);
            text.replace(text.find("PLAYER"), 6, player);
            return text;
        };
        // Tests ask for the file's name, "enemyshot", while the copy in the scene is called
        // "EnemyShot(Clone)" after the object inside.
        d->Write("templates/enemyshot.json", make("EnemyShot", "false"));
        d->Write("templates/playershot.json", make("PlayerShot", "true"));
        return d;
    }();
    return *dir;
}

inline engine::test::FixtureOptions Options() {
    engine::test::FixtureOptions options;
    options.contentDir = Content().Path();
    return options;
}

/// Root objects named `name` in every loaded scene (run-time copies land at the roots without a container).
inline int CountRoots(engine::Engine& engine, std::string_view name) {
    int count = 0;
    for (engine::Scene* scene : engine.Scenes().Loaded())
        for (const auto& root : scene->Roots())
            if (root->Name() == name && !root->IsDestroying()) ++count;
    return count;
}

/// The newest live root object named `name`, or null.
inline engine::SceneObject* LastRoot(engine::Engine& engine, std::string_view name) {
    // Later matches overwrite earlier ones, so the result is the last one in listing order; that
    // is the newest as long as new roots are added at the end. With several scenes loaded, the
    // last listed scene that has a match wins.
    engine::SceneObject* last = nullptr;
    for (engine::Scene* scene : engine.Scenes().Loaded())
        for (const auto& root : scene->Roots())
            if (root->Name() == name && !root->IsDestroying()) last = root.get();
    return last;
}

}  // namespace weapon_test
