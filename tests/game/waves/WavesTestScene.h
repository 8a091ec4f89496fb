#pragma once
// A small waves scene for the component tests: a level manager over the given level table, the spawn helper, a
// one-gun turret (its shots are the template "shot", a bare MachineGunBullet that stays where it appears), the spot
// registry and the spawner (inactive until a level loads; enemy template "kid", boss templates "boss0".."boss2"), and
// one level's scenery: six standing spots, two boss spots and three spawn points. No navigation mesh: walkers stay
// where they appear.

#include <string>

#include "tests/common/GameFixture.h"

namespace game::test {

inline const engine::test::TempDir& WavesTestContent() {
    static const engine::test::TempDir* dir = [] {
        auto* d = new engine::test::TempDir();
        d->Write("templates/kid.json", R"({ "object": { "name": "Kid", "tag": "Enemy", "components": [
            { "type": "EnemyControllerWaves", "health": 100, "healthImage": "@/Kid/Bar/Fill" } ],
            "children": [ { "name": "Bar", "children": [ { "name": "Fill", "components": [ { "type": "Image" } ] } ] } ]
            } })");
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i);
            d->Write("templates/boss" + n + ".json", R"({ "object": { "name": "Boss)" + n + R"(", "components": [
                { "type": "EnemyControllerWaves", "health": 300, "enemyType": "Boss" } ] } })");
        }
        d->Write("templates/shot.json", R"({ "object": { "name": "Shot", "components": [
            { "type": "MachineGunBullet", "destructionTime": 10 } ] } })");
        d->Write("scenes/build.json", R"({ "scenes": [] })");
        return d;
    }();
    return *dir;
}

inline engine::test::FixtureOptions WavesTestOptions() {
    engine::test::FixtureOptions options;
    options.contentDir = WavesTestContent().Path();
    return options;
}

/// The scene with `levels` (the JSON array of the level table).
inline std::string WavesTestScene(const std::string& levels) {
    std::string spots;
    for (int i = 0; i < 6; ++i) {
        spots += R"({ "name": "Spot)" + std::to_string(i + 1) + R"(", "components": [ { "type": "DestinationPoint" } ],
            "transform": { "position": [)" +
                 std::to_string(-5 + 2 * i) + R"(, 0, 15] } }, )";
    }
    return R"({ "objects": [
    { "name": "Managers", "components": [ { "type": "LevelManagerWaves", "levels": )" +
           levels + R"(, "playerTransform": "@/Turret", "enemySpawnManager": "@/Spawner",
        "destinationPointsManager": "@/Spots", "uiManager": "@/UI" } ] },
    { "name": "Helper", "components": [ { "type": "EnemySpawnManagerHelper" } ] },
    { "name": "UI", "components": [ { "type": "GameplayUIManagerWaves", "killCountText": "@/UI/Kills",
        "killCountTextBoss": "@/UI/Bosses/Text", "levelCompletePanel": "@/UI/Win", "levelFailedPanel": "@/UI/Lose" } ],
      "children": [ { "name": "Kills", "components": [ { "type": "Text" } ] },
                    { "name": "Bosses", "active": false, "children": [
                        { "name": "Text", "components": [ { "type": "Text" } ] } ] },
                    { "name": "Win", "active": false, "components": [ { "type": "LevelCompletePanelWaves",
                        "maxLevelId": 3, "nextLevelButton": "@/UI/Win/Next",
                        "playFromStartButton": "@/UI/Win/FromStart" } ],
                      "children": [ { "name": "Next" }, { "name": "FromStart", "active": false } ] },
                    { "name": "Lose", "active": false } ] },
    { "name": "Turret", "tag": "Player", "components": [ { "type": "StaticFPSController",
        "bulletPrefab": "template:shot", "_Guns": [ { "id": 0, "gun": "@/Turret/Gun", "gunPivot": "@/Turret/Gun/Pivot",
          "fireSpawnPosition": "@/Turret/Gun/Pivot/Fire", "unLockStatus": true,
          "bulletXOffsets": [-1, 0, 1], "bulletYOffsets": [-1, 0, 1] } ] } ],
      "children": [ { "name": "Gun", "children": [ { "name": "Pivot", "transform": { "position": [0, 1, 0] },
          "children": [ { "name": "Fire", "transform": { "position": [0, 0, 2] } } ] } ] } ] },
    { "name": "Panel", "components": [ { "type": "StaticFPSMobileController", "_fpsController": "@/Turret",
        "rotSpeed": 60 } ] },
    { "name": "Spots", "active": false, "components": [ { "type": "DestinationPointsManager" } ] },
    { "name": "Spawner", "active": false, "components": [ { "type": "EnemySpawnManager",
        "destinationPointsManager": "@/Spots", "enemyPrefabs": ["template:kid"],
        "bossPrefabs": ["template:boss0", "template:boss1", "template:boss2"] } ] },
    { "name": "Level1", "active": false, "children": [ )" +
           spots + R"(
        { "name": "BossSpot1", "components": [ { "type": "BossDestinationPoint" } ],
          "transform": { "position": [-3, 0, 25] } },
        { "name": "BossSpot2", "components": [ { "type": "BossDestinationPoint" } ],
          "transform": { "position": [3, 0, 25] } },
        { "name": "Spawn1", "components": [ { "type": "SpawnPoint" } ], "transform": { "position": [-10, 0, 40] } },
        { "name": "Spawn2", "components": [ { "type": "SpawnPoint" } ], "transform": { "position": [0, 0, 40] } },
        { "name": "Spawn3", "components": [ { "type": "SpawnPoint" } ], "transform": { "position": [10, 0, 40] } }
    ] } ] })";
}

/// One level record of id 1 on Level1 with the given extra fields (a JSON fragment starting with a comma).
inline std::string WavesTestLevel(const std::string& fields) {
    return R"([ { "id": 1, "associatedObject": "@/Level1")" + fields + " } ]";
}

}  // namespace game::test
