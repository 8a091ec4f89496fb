// The windowed frame: the scene and the UI of a cover level mid-fight drawn at 1280 x 720, milliseconds per frame
// (the aim is 8 ms or less with Mesa's software renderer). Runs where a GL window can be made: under xvfb-run, or
// with SDL_VIDEODRIVER=offscreen (no X server); elsewhere it says why and skips.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BenchSupport.h"
#include "engine/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/window/GameWindow.h"
#include "game/GameComponents.h"

namespace {

using soak::bench::ContentDir;
using soak::bench::kFrame;

void BM_WindowedCoverFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Engine e({.contentDir = ContentDir(), .inMemoryStore = true});
    engine::RegisterEngine(e);
    game::RegisterGameComponents(e.Registry());
    engine::GameWindow window;
    std::string error;
    if (!window.Open({.width = 1280, .height = 720}, error)) {
        state.SkipWithError(("no GL window: " + error).c_str());
        return;
    }
    e.Scenes().Load("CoverSceneUpdate");
    e.StepFrames(6 * 60, kFrame);  // past the intro and the fade: the first cover's fight
    double drawn = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        window.DrawFrame();
        window.Finish();
        drawn += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        window.Present();
        e.Step(kFrame);
    }
    state.counters["ms_per_frame"] = drawn / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WindowedCoverFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
