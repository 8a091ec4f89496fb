#pragma once
// A two-cover level for the cover chain tests: the registry with its level manager, player manager and enemy table,
// the cover camera controller, a chest manager (its log line shows that the level was completed), one player, and
// Cover1 (two shooters, the second on the left, then Cover2) and Cover2 (the last shooter of the level).
// Enemy deaths are driven the way a dying enemy drives its cover: flagged dead, removed, then AssignNextEnemy.

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/cover/CoverHandler.h"
#include "game/cover/EnemyCoverController.h"
#include "game/cover/PlayerAnimationController.h"
#include "game/frontend/GameModeSelector.h"
#include "tests/common/GameFixture.h"

namespace game::test {

inline const engine::test::TempDir& CoverChainContent() {
    static const engine::test::TempDir* dir = [] {
        auto* d = new engine::test::TempDir();
        d->Write("templates/kid_shooter.json", R"({ "object": { "name": "Shooter", "components": [
            { "type": "EnemyCoverController", "hasWeapon": true } ] } })");
        d->Write("templates/kid_seeker.json", R"({ "object": { "name": "Seeker", "components": [
            { "type": "EnemyCoverController", "hasWeapon": false } ] } })");
        d->Write("templates/leave_fx.json", R"({ "object": { "name": "LeaveFx" } })");
        return d;
    }();
    return *dir;
}

inline engine::test::FixtureOptions CoverChainOptions() {
    engine::test::FixtureOptions options;
    options.contentDir = CoverChainContent().Path();
    return options;
}

/// The scene with the covers given as JSON object texts (children of "/Level").
inline std::string CoverChainScene(const std::string& covers) {
    return R"({ "objects": [
    { "name": "Managers", "components": [
        { "type": "Managers", "playerManager": "@/PlayerManager", "enemyManager": "@/Enemies",
          "levelManager": "@/Managers" },
        { "type": "LevelManager" } ] },
    { "name": "Enemies", "components": [
        { "type": "EnemyManager", "enemies": [
            { "enemyName": "Shooter", "genreId": 1, "specie": "Shoot", "associateObject": "template:kid_shooter" },
            { "enemyName": "Seeker", "genreId": 1, "specie": "Seek", "associateObject": "template:kid_seeker" } ] },
        { "type": "EnemeyCoverControllerManager" } ] },
    { "name": "CoverCameras", "components": [ { "type": "CameraCoverController" } ] },
    { "name": "Chest", "components": [ { "type": "ChestManager" } ] },
    { "name": "PlayerManager", "components": [ { "type": "PlayerManager", "isTesting": true, "testingId": 1,
        "players": [ { "playerName": "Kid", "playerId": 1, "associatedObject": "@/Player" } ] } ] },
    { "name": "Player", "components": [
        { "type": "PlayerCoverController", "player": "@/Player" },
        { "type": "PlayerAnimationController" } ] },
    { "name": "Level", "children": [ )" +
           covers + R"( ] } ] })";
}

/// One cover object: it is its own cover target (first child: the obstacle), with a reach point, a leave effect
/// spot, both side cameras and three spawn spots.
inline std::string CoverJson(const std::string& name, bool active, const std::string& extraFields,
                             const std::string& enemies, float z) {
    const std::string path = "@/Level/" + name;
    return R"({ "name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "transform": { "position": [0, 0, )" + std::to_string(z) + R"(] },
      "components": [ { "type": "CoverHandler", "currentCoverTarget": ")" +
           path + R"(", "coverReachPosition": ")" + path + R"(/Reach", "coverFxPosition": ")" + path +
           R"(/Fx", "coverFxPrefab": "template:leave_fx", "coverRightCamera": ")" + path +
           R"(/Right", "coverLeftCamera": ")" + path + R"(/Left", "coverEnemies": [ )" + enemies + " ]" + extraFields +
           R"( } ],
      "children": [
        { "name": "Obstacle" },
        { "name": "Reach", "transform": { "position": [0, 0, -1] } },
        { "name": "Fx", "transform": { "position": [2, 0, 0], "rotation": [0, 45, 0] } },
        { "name": "Right", "components": [ { "type": "VirtualCamera" } ] },
        { "name": "Left", "components": [ { "type": "VirtualCamera" } ] },
        { "name": "S1", "transform": { "position": [0, 0, 5] } },
        { "name": "S2", "transform": { "position": [3, 0, 5] } },
        { "name": "S3", "transform": { "position": [-3, 0, 5] } } ] })";
}

/// An entry of coverEnemies: a shooter of genre 1 at spot `spot` with the given extra fields.
inline std::string Enemy(const std::string& cover, const std::string& spot, const std::string& fields = "") {
    return R"({ "enemyGenreId": 1, "specie": "Shoot", "spawnPos": "@/Level/)" + cover + "/" + spot + "\"" + fields +
           " }";
}

class CoverChainFixture : public engine::test::GameFixture {
protected:
    CoverChainFixture() : GameFixture(CoverChainOptions()) {}
    ~CoverChainFixture() override {
        GameModeSelector::selectedMode = GameModes::StoryMode;  // the process-wide default
        CoverHandler::OnCoverEnemyChanged.Clear();
    }

    void Load(const std::string& covers) {
        LoadScene(CoverChainScene(covers));
        GameModeSelector::selectedMode = GameModes::CasualMode;
    }
    CoverHandler& Cover(const std::string& name) { return Get<CoverHandler>("/Level/" + name); }
    /// Steps until the cover has spawned and sent the player (at most 2 s).
    void StartCover(const std::string& name) {
        for (int i = 0; i < 120 && !Cover(name)._started; ++i) Step();
        ASSERT_TRUE(Cover(name)._started) << name << " did not start";
    }
    /// Steps until the player has reached its cover point and idles in cover (at most 3 s).
    void SettleInCover() {
        auto& animation = Get<PlayerAnimationController>("/Player");
        for (int i = 0; i < 180 && animation.currentState != animationStates::CoverIdle; ++i) Step();
        ASSERT_EQ(animation.currentState, animationStates::CoverIdle) << "the player did not take cover";
    }
    std::vector<EnemyCoverController*> Enemies(const std::string& cover) {
        std::vector<EnemyCoverController*> out;
        for (const auto& e : Cover(cover).enemiesList) out.push_back(e.Get());
        return out;
    }
    /// What a dying enemy does to its cover.
    void Kill(EnemyCoverController& enemy) {
        CoverHandler* cover = enemy._coverHandler.Get();
        enemy.isDead = true;
        ASSERT_NE(cover, nullptr);
        cover->RemoveFromCoverList(&enemy);
        cover->AssignNextEnemy();
    }
    void KillAll(const std::string& cover) {
        for (EnemyCoverController* e : Enemies(cover)) Kill(*e);
    }
};

}  // namespace game::test
