#pragma once
// A tiny cover scene for the enemy tests: the registry, the enemy list, one enemy (armed or a seeker, with its
// sight, health canvas and animator without art) and, when asked, a player target on layer 8 and an obstacle on
// layer 9. The enemy's coin is a template of a small content folder of these tests.

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/cover/EnemyCoverController.h"
#include "game/cover/EnemyVisionSystem.h"
#include "game/cover/Managers.h"
#include "tests/common/GameFixture.h"

namespace game::test {

/// The content folder of the enemy tests: the coin template and a death-cry clip.
inline std::filesystem::path EnemyContentDir() {
    static engine::test::TempDir dir;
    static const bool written = [] {
        dir.Write(
            "templates/EnemyCoin.json",
            R"({"object": {"name": "EnemyCoin", "components": [{"type": "Rigidbody"}, {"type": "AddCoin", "coinValue": 5}]}})");
        dir.Write("assets/clips/enemy_cry.json", R"({"length": 0.5})");
        return true;
    }();
    (void)written;
    return dir.Path();
}

struct EnemyOptions {
    bool hasWeapon = true;
    /// Extra fields of the EnemyCoverController, each starting with a comma.
    std::string controllerFields;
    /// Extra components of the enemy object, each starting with a comma.
    std::string extraComponents;
    /// The player target (collider, animation controller, stats) at this position, when set.
    std::string playerAt;
    /// An obstacle box on layer 9 at this position, when set.
    std::string obstacleAt;
    /// Extra root objects, each starting with a comma.
    std::string extraObjects;
    bool registry = true;
};

inline std::string EnemyScene(const EnemyOptions& o) {
    std::string json = R"({"objects": [)";
    if (o.registry) json += R"({"name": "Managers", "components": [{"type": "Managers"}]},)";
    json += R"({"name": "EnemyList", "components": [{"type": "EnemeyCoverControllerManager"}]},
      {"name": "Enemy", "layer": 10, "components": [
        {"type": "Animator"},
        {"type": "CapsuleCollider"},
        {"type": "AudioSource", "playOnAwake": false},
        {"type": "EnemyVisionSystem", "eye": "@/Enemy/Eye", "targetMask": [8], "obstacleMask": [9],
         "visionSystem": "@/Enemy/Eye:VisionCone"},
        {"type": "EnemyCoverController", "anim": "@/Enemy:Animator", "enemyPlayer": "@/Enemy", "health": 300,
         "playerMask": [8], "coin": "template:EnemyCoin", "hasWeapon": )" +
            std::string(o.hasWeapon ? "true" : "false") + o.controllerFields + "}" + o.extraComponents + R"(],
       "children": [
        {"name": "Eye", "transform": {"position": [0, 1, 0]}, "components": [{"type": "VisionCone"}]},
        {"name": "Canvas", "active": true, "components": [
          {"type": "Image"},
          {"type": "EnemyHealthCanvas", "healthAmount": "@/Enemy/Canvas/Amount:Text",
           "warningImage": "@/Enemy/Canvas:Image"}],
         "children": [{"name": "Amount", "components": [{"type": "Text"}]}]}]})";
    if (!o.playerAt.empty())
        json += R"(,{"name": "Player", "layer": 8, "transform": {"position": )" + o.playerAt + R"(},
        "components": [{"type": "SphereCollider"}, {"type": "PlayerAnimationController"}, {"type": "PlayerStats"}]})";
    if (!o.obstacleAt.empty())
        json += R"(,{"name": "Wall", "layer": 9, "transform": {"position": )" + o.obstacleAt + R"(},
        "components": [{"type": "BoxCollider", "size": [4, 4, 0.5]}]})";
    json += o.extraObjects + "]}";
    return json;
}

class EnemyFixture : public engine::test::GameFixture {
protected:
    EnemyFixture() : GameFixture(engine::test::FixtureOptions{EnemyContentDir()}) {}

    /// Loads the scene and runs the first frame, so every component has started.
    void Load(const EnemyOptions& o) {
        LoadScene(EnemyScene(o));
        Step();
    }
    EnemyCoverController& Enemy() { return Get<EnemyCoverController>("/Enemy"); }
    EnemyVisionSystem& Sight() { return Get<EnemyVisionSystem>("/Enemy"); }
    static double Now() { return engine::Time::TimeSinceStart(); }
};

}  // namespace game::test
