#pragma once
// A tiny cover scene for the player's tests: a registry with a level manager (no levels, no HUD: its failure delay
// shows as the "no UIManager" line), a time manager and a follow camera; one character with body, collider,
// animator, state machine, gun and health bar; a cover point 5 units ahead; an inactive enemy whose only role is to
// be the current target (its `hasWeapon` picks the death branch).

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/CameraController.h"
#include "engine/ui/Image.h"
#include "game/cover/EnemyCoverController.h"
#include "game/cover/PlayerAnimationController.h"
#include "game/cover/PlayerCoverController.h"
#include "game/cover/PlayerStats.h"
#include "game/cover/WeaponManager.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/PrefKeys.h"
#include "tests/common/GameFixture.h"

namespace game::test {

struct PlayerSceneOptions {
    /// The player's extra controller fields, e.g. R"(, "usingNavMesh": true, "agent": "@/Player")".
    std::string controllerFields;
    /// Extra components of the player, e.g. R"(, {"type": "NavMeshAgent"})".
    std::string playerComponents;
    /// Extra root objects, e.g. a walkable ground.
    std::string objects;
    /// The player's yaw at the start, degrees.
    float startYaw = 0.0f;
    bool enemyArmed = true;
};

inline std::string PlayerScene(const PlayerSceneOptions& o = {}) {
    return R"({"objects": [
      {"name": "Managers", "components": [
        {"type": "Managers", "levelManager": "@/Managers:LevelManager", "timeManager": "@/Managers:TimeManager",
         "cameraController": "@/Rig:CameraController"},
        {"type": "LevelManager"}, {"type": "TimeManager"}]},
      {"name": "Rig", "components": [{"type": "CameraController", "motors": [{"name": "follow"}, {"name": "flee"}]}]},
      {"name": "Hud", "components": [{"type": "Canvas"}], "children": [
        {"name": "Health", "components": [{"type": "RectTransform"}, {"type": "Image", "imageType": "Filled"}]}]},
      {"name": "Cover", "transform": {"position": [0, 0, 5], "rotation": [0, 90, 0]}},
      {"name": "Enemy", "active": false, "transform": {"position": [3, 0, 12]},
       "components": [{"type": "EnemyCoverController", "hasWeapon": )" +
           std::string(o.enemyArmed ? "true" : "false") + R"(}, {"type": "EnemyVisionSystem"}]},
      {"name": "Player", "transform": {"position": [0, 0, 0], "rotation": [0, )" +
           std::to_string(o.startYaw) +
           R"(, 0]}, "components": [
        {"type": "Rigidbody", "useGravity": false},
        {"type": "CapsuleCollider"},
        {"type": "Animator"},
        {"type": "PlayerAnimationController", "anim": "@/Player:Animator", "newImplementation": true},
        {"type": "WeaponManager", "isOnPlayer": true, "weapons": [{"weaponId": 1, "weaponObject": "@/Player/Gun"}]},
        {"type": "PlayerStats", "hasImage": true, "healthImage": "@/Hud/Health:Image", "defaultHealth": 100},
        {"type": "PlayerCoverController", "player": "@/Player", "runningSpeed": 3.5, "usingOrbitCamera": true)" +
           o.controllerFields + R"(})" + o.playerComponents + R"(],
       "children": [{"name": "Anchor", "transform": {"position": [0, 1.5, 0]}}, {"name": "Gun"}]})" +
           o.objects + R"(
    ]})";
}

class PlayerFixture : public engine::test::GameFixture {
protected:
    PlayerCoverController& Controller() { return Get<PlayerCoverController>("/Player"); }
    PlayerStats& Stats() { return Get<PlayerStats>("/Player"); }
    PlayerAnimationController& Animation() { return Get<PlayerAnimationController>("/Player"); }
    WeaponManager& Weapon() { return Get<WeaponManager>("/Player"); }
    engine::CameraController& Follow() { return Get<engine::CameraController>("/Rig"); }
    engine::Transform& PlayerT() { return Object("/Player").GetTransform(); }
    animationStates State() { return Animation().currentState; }

    /// Loads the scene on level `levelId` (1 makes the player invincible).
    void Load(const PlayerSceneOptions& o = {}, int levelId = 2) {
        keys::Set(keys::SelectedLevelId, levelId);
        keys::Set(keys::TutFirstTime, 1);
        LoadScene(PlayerScene(o));
        Step();
    }

    /// Hands the player the cover point and the enemy, as the level's cover does.
    void GiveCover(int side = 1) {
        Controller().NewCover(nullptr, &Object("/Cover").GetTransform(), &Object("/Enemy").GetTransform(), side);
    }

    /// Steps until the player is in cover idle with input on; false after `seconds`.
    bool RunUntilInCover(double seconds = 4.0) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            Step();
            if (State() == animationStates::CoverIdle && Controller().canReceiveInput) return true;
        }
        return false;
    }

    /// Steps until `done` holds; returns the scaled seconds that took, or -1 after `seconds`.
    template <class F>
    double SecondsUntil(F done, double seconds = 3.0) {
        const double start = engine::Time::TimeSinceStart();
        for (int frame = 0; frame < seconds * 60; ++frame) {
            Step();
            if (done()) return engine::Time::TimeSinceStart() - start;
        }
        return -1.0;
    }
};

}  // namespace game::test
