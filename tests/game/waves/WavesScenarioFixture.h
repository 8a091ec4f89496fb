#pragma once
// The fixture of the waves scenario tests: the shipped "Waves" scene, with a chest manager beside it (the overlay's,
// which a win raises), played the way a player does: the finger held on the touch panel and the gun turned toward
// the nearest living enemy.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiInput.h"
#include "game/foundation/PrefKeys.h"
#include "game/waves/EnemyControllerWaves.h"
#include "game/waves/EnemySpawnManager.h"
#include "game/waves/LevelManagerWaves.h"
#include "game/waves/StaticFPSController.h"
#include "game/waves/Stone.h"
#include "tests/common/GameFixture.h"

namespace game::test {

constexpr const char* kTouchPanel = "/Canvas/TouchPanel";
constexpr const char* kWinPanel = "/Canvas/LevelCompletePanel";
constexpr const char* kLosePanel = "/Canvas/LevelFailedPanel";

class WavesScenarioFixture : public engine::test::GameFixture {
protected:
    /// Loads "Waves" with `levelId` saved, and a chest manager in a scene of its own.
    void Open(int levelId) {
        keys::Set(keys::LevelWavesMode, levelId);
        engine::Scenes::Load("Waves");
        Step();
        LoadScene(R"({ "objects": [ { "name": "Chest", "components": [ { "type": "ChestManager" } ] } ] })", "Overlay");
        Step();
    }

    LevelManagerWaves& Manager() { return *LevelManagerWaves::Instance.Get(); }
    StaticFPSController& Turret() { return Get<StaticFPSController>("/Turret"); }
    EnemySpawnManager& Spawner() { return Get<EnemySpawnManager>("/Spawner"); }
    bool Shown(const char* path) { return Object(path).ActiveInHierarchy(); }

    std::vector<EnemyControllerWaves*> LivingEnemies() {
        std::vector<EnemyControllerWaves*> out;
        for (EnemyControllerWaves* enemy : engine().FindObjectsOfType<EnemyControllerWaves>())
            if (!enemy->IsDead()) out.push_back(enemy);
        return out;
    }
    int Count(const std::function<bool(const EnemyControllerWaves&)>& test) {
        int n = 0;
        for (EnemyControllerWaves* enemy : engine().FindObjectsOfType<EnemyControllerWaves>()) n += test(*enemy);
        return n;
    }
    int Stones() { return static_cast<int>(engine().FindObjectsOfType<Stone>().size()); }

    /// Turns the gun toward the nearest living enemy (a boss last), as a drag would.
    void AimAtNearest() {
        engine::Transform* pivot = Turret().gunPivot.Get();
        if (!pivot) return;
        EnemyControllerWaves* best = nullptr;
        float bestDistance = 1e9f;
        for (EnemyControllerWaves* enemy : LivingEnemies()) {
            const float d = engine::math::Distance(enemy->GetTransform().Position(), pivot->Position());
            if (d < bestDistance) bestDistance = d, best = enemy;
        }
        if (!best) return;
        const engine::Vec3 to = best->GetTransform().Position() - pivot->Position();
        const float wanted = std::atan2(to.x, to.z) * engine::math::Rad2Deg;
        const float current = engine::math::WrapAngle180(pivot->LocalEulerAngles().y);
        Turret().Rotate(engine::math::WrapAngle180(wanted - current));
    }

    /// Steps (aiming while `aim`) until `done` or `seconds` of scaled time; false on the time limit.
    bool PlayUntil(const std::function<bool()>& done, double seconds, bool aim) {
        const double end = engine::Time::TimeSinceStart() + seconds;
        for (int frames = 0; !done(); ++frames) {
            if (engine::Time::TimeSinceStart() > end || frames > seconds * 240) return false;
            if (aim) AimAtNearest();
            Step();
        }
        return true;
    }
};

}  // namespace game::test
