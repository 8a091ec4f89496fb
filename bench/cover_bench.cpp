// One cover level of the real content played headless at full speed by the autoplay's bot: how many simulated
// seconds one wall second buys (the aim is 1000 or more), and the process's peak memory.
//
// Each iteration boots a fresh engine (Boot, then Home), loads the cover scene with the benchmark's level selected
// and times only the play, from the frame after the scene's first (which bakes the nav mesh) to the result panel.
//
// BM_CoverSceneLoad times the load of "CoverSceneUpdate" with its first two frames (the aim is under 50 ms), with
// the nav-mesh bake cache off (every load bakes, as before the cache) and on (a scene loaded again in the process).

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "app/CoverBot.h"
#include "bench/BenchSupport.h"
#include "engine/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMeshData.h"
#include "game/GameComponents.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/GameModeSelector.h"

namespace {

using soak::bench::ContentDir;
using soak::bench::kFrame;
using soak::bench::PeakMemoryMiB;
using soak::bench::StepUntilScene;

/// A fresh engine at Home, with the cover mode's level 1 picked; null (with the benchmark skipped) when Home never
/// came.
std::unique_ptr<engine::Engine> EngineAtHome(benchmark::State& state) {
    auto e = std::make_unique<engine::Engine>(engine::EngineOptions{.contentDir = ContentDir(), .inMemoryStore = true});
    engine::RegisterEngine(*e);
    game::RegisterGameComponents(e->Registry());
    e->Scenes().Load(0);
    if (!StepUntilScene(*e, "Home", 1200)) {
        state.SkipWithError("Home never came");
        return nullptr;
    }
    game::GameModeSelector::selectedMode = game::GameModes::CasualMode;
    game::keys::Set(game::keys::SelectedLevelId, 1);
    return e;
}

void BM_CoverSceneLoad(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const bool cached = state.range(0) != 0;
    engine::NavMeshData::SetBakeCacheEnabled(cached);
    engine::NavMeshData::ClearBakeCache();
    if (cached) {
        // A first load of the process fills the cache.
        auto warm = EngineAtHome(state);
        if (!warm) return;
        warm->Scenes().Load("CoverSceneUpdate");
        StepUntilScene(*warm, "CoverSceneUpdate", 600);
        warm->Step(kFrame);
    }
    for (auto _ : state) {
        auto e = EngineAtHome(state);
        if (!e) return;
        const auto start = std::chrono::steady_clock::now();
        e->Scenes().Load("CoverSceneUpdate");
        if (!StepUntilScene(*e, "CoverSceneUpdate", 600)) {
            state.SkipWithError("the cover scene did not load");
            return;
        }
        e->Step(kFrame);
        e->Step(kFrame);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    engine::NavMeshData::SetBakeCacheEnabled(true);
}
// Arg: the nav-mesh bake cache off (0) or on (1).
BENCHMARK(BM_CoverSceneLoad)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CoverLevel(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const int levelId = static_cast<int>(state.range(0));
    const double frame = 1.0 / static_cast<double>(state.range(1));
    double simulated = 0.0;
    double scaled = 0.0;
    double wall = 0.0;
    int completed = 0;
    for (auto _ : state) {
        engine::Engine e({.contentDir = ContentDir(), .inMemoryStore = true});
        engine::RegisterEngine(e);
        game::RegisterGameComponents(e.Registry());
        e.Scenes().Load(0);
        if (!StepUntilScene(e, "Home", 1200)) {
            state.SkipWithError("Home never came");
            return;
        }
        // What the level list does when a casual level is picked.
        game::GameModeSelector::selectedMode = game::GameModes::CasualMode;
        game::keys::Set(game::keys::SelectedLevelId, levelId);
        e.Scenes().Load("CoverSceneUpdate");
        if (!StepUntilScene(e, "CoverSceneUpdate", 600)) {
            state.SkipWithError("the cover scene did not load");
            return;
        }
        e.Step(frame);  // the scene's first frame bakes its nav mesh: part of the load
        soak::CoverBot bot(e, {.frame = frame});
        const auto start = std::chrono::steady_clock::now();
        const soak::CoverPlayResult result = bot.Play();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        wall += seconds;
        simulated += result.realSeconds;
        scaled += result.scaledSeconds;
        if (result.outcome == soak::CoverOutcome::Complete) ++completed;
    }
    state.counters["sim_s_per_wall_s"] = simulated / wall;
    state.counters["sim_s_per_level"] = simulated / static_cast<double>(state.iterations());
    state.counters["scaled_s_per_level"] = scaled / static_cast<double>(state.iterations());
    state.counters["completed"] = completed;
    state.counters["peak_rss_MiB"] = PeakMemoryMiB();
}
// Args: level id, frames per second (60 as on a phone; 30 shows how much of the cost is per frame).
BENCHMARK(BM_CoverLevel)
    ->Args({1, 60})
    ->Args({5, 60})
    ->Args({10, 60})
    ->Args({10, 30})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
