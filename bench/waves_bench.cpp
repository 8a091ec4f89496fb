// One waves level of the real content simulated headless at full speed: how many simulated seconds one wall second
// buys (the aim is 1000 or more), and the process's peak memory. The turret fires without pause (the fire input held)
// and is turned straight at the nearest living enemy ten times a second, so the level plays out as under a steady
// player.
//
// Each iteration boots a fresh engine (Boot, then Home), loads "Waves" on the benchmark's level and times only the
// play, from the frame after the scene's first (which bakes the nav mesh) to the level's end.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "bench/BenchSupport.h"
#include "engine/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/GameComponents.h"
#include "game/foundation/PrefKeys.h"
#include "game/waves/EnemyControllerWaves.h"
#include "game/waves/LevelManagerWaves.h"
#include "game/waves/StaticFPSController.h"

namespace {

using soak::bench::ContentDir;
using soak::bench::kFrame;
using soak::bench::PeakMemoryMiB;
using soak::bench::StepUntilScene;

/// Simulated seconds a level may take before the iteration gives up on it.
constexpr double kLevelLimit = 900.0;
/// Frames between two aims: a player picks the next target a few times a second.
constexpr int kAimEveryFrames = 6;

/// Turns the gun at the nearest living enemy.
void Aim(engine::Engine& e, game::StaticFPSController& turret) {
    engine::Transform* pivot = turret.gunPivot.Get();
    if (!pivot) return;
    game::EnemyControllerWaves* best = nullptr;
    float bestDistance = 1e9f;
    for (game::EnemyControllerWaves* enemy : e.FindObjectsOfType<game::EnemyControllerWaves>()) {
        const float d = engine::math::Distance(enemy->GetTransform().Position(), pivot->Position());
        if (!enemy->IsDead() && d < bestDistance) {
            bestDistance = d;
            best = enemy;
        }
    }
    if (!best) return;
    const engine::Vec3 to = best->GetTransform().Position() - pivot->Position();
    const float wanted = std::atan2(to.x, to.z) * engine::math::Rad2Deg;
    turret.Rotate(engine::math::WrapAngle180(wanted - engine::math::WrapAngle180(pivot->LocalEulerAngles().y)));
}

void BM_WavesLevel(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const int levelId = static_cast<int>(state.range(0));
    double simulated = 0.0;
    double wall = 0.0;
    int won = 0;
    for (auto _ : state) {
        engine::Engine e({.contentDir = ContentDir(), .inMemoryStore = true});
        engine::RegisterEngine(e);
        game::RegisterGameComponents(e.Registry());
        e.Scenes().Load(0);
        if (!StepUntilScene(e, "Home", 1200)) {
            state.SkipWithError("Home never came");
            return;
        }
        game::keys::Set(game::keys::LevelWavesMode, levelId);
        e.Scenes().Load("Waves");
        if (!StepUntilScene(e, "Waves", 600)) {
            state.SkipWithError("the waves scene did not load");
            return;
        }
        e.Step(kFrame);  // the scene's first frame bakes its nav mesh: part of the load
        auto* turret = e.FindObjectOfType<game::StaticFPSController>();
        game::LevelManagerWaves* manager = game::LevelManagerWaves::Instance.Get();
        if (!turret || !manager) {
            state.SkipWithError("no turret or level manager");
            return;
        }
        const double begin = engine::Time::TimeSinceStart();
        const auto start = std::chrono::steady_clock::now();
        turret->StartFiring();
        for (int frame = 0; !manager->LevelEnded() && engine::Time::TimeSinceStart() - begin < kLevelLimit; ++frame) {
            if (frame % kAimEveryFrames == 0) Aim(e, *turret);
            e.Step(kFrame);
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        wall += seconds;
        simulated += engine::Time::TimeSinceStart() - begin;
        if (manager->LevelEnded() && !turret->IsDead()) ++won;
    }
    state.counters["sim_s_per_wall_s"] = simulated / wall;
    state.counters["sim_s_per_level"] = simulated / static_cast<double>(state.iterations());
    state.counters["won"] = won;
    state.counters["peak_rss_MiB"] = PeakMemoryMiB();
}
// Args: level id (1: three kids at a time; 6: five and a boss; 12: six and two bosses).
BENCHMARK(BM_WavesLevel)->Arg(1)->Arg(6)->Arg(12)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
