#pragma once
// A tiny cover scene for the level-flow tests: the registry with its level manager, time manager, projectile
// container and reset manager; a scene-based environment (2 s, nothing spawned); a HUD with plain result panels;
// three levels of two covers each. `withManagers = false` leaves every registry reference but the level manager
// and the reset manager out, so the reset runs with its managers missing.

#include <string>

#include "game/cover/LevelManager.h"
#include "game/cover/Managers.h"
#include "game/cover/UIManager.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/GameModes.h"
#include "tests/common/GameFixture.h"

namespace game::test {

inline std::string CoverFlowScene(bool withManagers = true) {
    const std::string registry =
        withManagers ? R"("environmentManager": "@/Env", "uiManager": "@/Hud", "timeManager": "@/Managers:TimeManager",
                          "spawendBulletManager": "@/Managers:SpawendBulletManager",)"
                     : "";
    auto level = [](int id) {
        const std::string n = std::to_string(id);
        return R"({ "name": "Level)" + n + R"(", "active": false,
            "components": [ { "type": "LevelHandler", "enableObjectsOnStart": ["@/Level)" +
               n + R"(/Cover1"] } ],
            "children": [ { "name": "Cover1", "active": false }, { "name": "Cover2", "active": false } ] })";
    };
    return R"({ "objects": [
        { "name": "Managers", "components": [
            { "type": "Managers", )" +
           registry +
           R"( "levelManager": "@/Managers:LevelManager", "sceneResetManager": "@/Managers:SceneResetManager" },
            { "type": "TimeManager" },
            { "type": "LevelManager", "health": "@/Health", "levels": [
                { "levelId": 1, "levelObject": "@/Level1", "associatedEnvironmentId": 1 },
                { "levelId": 2, "levelObject": "@/Level2", "associatedEnvironmentId": 1 },
                { "levelId": 3, "levelObject": "@/Level3", "associatedEnvironmentId": 1 } ] },
            { "type": "SpawendBulletManager" },
            { "type": "SceneResetManager", "loading": "@/Loading" } ] },
        { "name": "Env", "components": [ { "type": "EnvironmentManager",
            "environments": [ { "id": 1, "environmentName": "Plain", "environmentType": "SceneBased" } ] } ] },
        { "name": "Hud", "components": [ { "type": "UIManager", "levelCompletePanel": "@/Hud/Complete",
                                           "levelFailedPanel": "@/Hud/Failed", "HealthParent": "@/Hud/Health" } ],
          "children": [ { "name": "Complete", "active": false }, { "name": "Failed", "active": false },
                        { "name": "Health", "active": false } ] },
        { "name": "Health" },
        { "name": "Loading", "active": false },
        )" +
           level(1) + ",\n" + level(2) + ",\n" + level(3) + R"(
    ] })";
}

/// Seconds from the scene's first frame until a level is shown: 2 s of environment, then 1 s.
constexpr double kLevelShownAfter = 3.0;

class LevelFlowFixture : public engine::test::GameFixture {
protected:
    void LoadFlow(int selectedLevelId, bool withManagers = true) {
        keys::Set(keys::SelectedLevelId, selectedLevelId);
        LoadScene(CoverFlowScene(withManagers));
        Step();  // starts: the registry, the time manager, the level manager's scene start
    }
    LevelManager& Levels() { return Get<LevelManager>("/Managers"); }
    bool Active(std::string_view path) { return Object(path).ActiveInHierarchy(); }
};

}  // namespace game::test
