// A long run: hundreds of cover levels of the real content played one after another in one engine by the autoplay's
// bot, through the level-complete panel's "Next" (and "Restart" after a loss), as a player who never quits would.
// A run that keeps its speed shows a last-to-first ratio near 1 and no steady memory growth.
//
// Counters: the mean seconds of the first and of the last `kWindow` levels and their ratio (processor time of the
// thread that runs the game, so that other work on a shared machine does not move them); the heap in use
// (bytes) and the resident memory (KiB, in whole pages, so it hides small growth) gained per level from the end of
// the first quarter of the run (past the warm-up) to its end.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/Commands.h"
#include "app/CoverBot.h"
#include "engine/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiInput.h"
#include "game/GameComponents.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/GameModeSelector.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
/// Levels averaged at each end of the run.
constexpr std::size_t kWindow = 20;
/// Frames "Next" may take to move the selection to the following level (15 s, as the autoplay allows).
constexpr int kNextLevelFrames = 900;

bool StepUntil(engine::Engine& e, const auto& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) e.Step(kFrame);
    return done();
}

bool StepUntilScene(engine::Engine& e, std::string_view name, int maxFrames) {
    return StepUntil(
        e, [&] { return e.Scenes().Active() && e.Scenes().Active()->Name() == name; }, maxFrames);
}

/// Resident memory of the process in KiB (the second field of /proc/self/statm, in pages).
double ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

/// Bytes of the heap in use (small blocks and mapped large ones).
double HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

/// What one completed level leaves behind.
struct LevelMark {
    double seconds = 0.0;
    double heapBytes = 0.0;
    double residentKiB = 0.0;
};

/// Processor seconds spent by the calling thread.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double MeanSeconds(const std::vector<LevelMark>& marks, std::size_t from, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = from; i < from + count; ++i) sum += marks[i].seconds;
    return sum / static_cast<double>(count);
}

/// Boots the game and opens the first cover level, as the level list does when it is picked.
bool OpenFirstCoverLevel(engine::Engine& e, benchmark::State& state) {
    e.Scenes().Load(0);
    if (!StepUntilScene(e, "Home", 1200)) {
        state.SkipWithError("Home never came");
        return false;
    }
    game::GameModeSelector::selectedMode = game::GameModes::CasualMode;
    game::keys::Set(game::keys::SelectedLevelId, 1);
    e.Scenes().Load("CoverSceneUpdate");
    if (!StepUntilScene(e, "CoverSceneUpdate", 600)) {
        state.SkipWithError("the cover scene did not load");
        return false;
    }
    return true;
}

/// Presses the panel's button; after "Next", waits for the level flow to select the following level.
bool LeaveResultPanel(engine::Engine& e, const soak::CoverBot& bot, soak::CoverOutcome outcome) {
    const bool won = outcome == soak::CoverOutcome::Complete;
    const std::string button = won ? bot.NextButtonPath() : bot.RestartButtonPath();
    const int before = game::keys::Get(game::keys::SelectedLevelId);
    if (button.empty() || engine::UiInput::Tap(button).status != engine::UiResult::Status::Ok) return false;
    if (!won) return true;
    return StepUntil(
        e, [&] { return game::keys::Get(game::keys::SelectedLevelId) != before; }, kNextLevelFrames);
}

void BM_LongRun(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const auto levels = static_cast<std::size_t>(state.range(0));
    std::vector<LevelMark> marks;
    for (auto _ : state) {
        engine::Engine e({.contentDir = soak::ResolveContentDir({}), .inMemoryStore = true});
        engine::RegisterEngine(e);
        game::RegisterGameComponents(e.Registry());
        if (!OpenFirstCoverLevel(e, state)) return;
        soak::CoverBot bot(e);
        // A level's time runs from its start to its completion, over any restarts.
        double start = ThreadSeconds();
        while (marks.size() < levels) {
            const soak::CoverPlayResult result = bot.Play();
            if (result.outcome == soak::CoverOutcome::TimedOut) {
                state.SkipWithError("a level timed out");
                return;
            }
            if (!LeaveResultPanel(e, bot, result.outcome)) {
                state.SkipWithError("the result panel could not be left");
                return;
            }
            if (result.outcome != soak::CoverOutcome::Complete) continue;
            const double now = ThreadSeconds();
            marks.push_back({now - start, HeapBytes(), ResidentKiB()});
            start = now;
        }
    }
    const double first = MeanSeconds(marks, 0, kWindow);
    const double last = MeanSeconds(marks, levels - kWindow, kWindow);
    const LevelMark& warm = marks[levels / 4 - 1];
    const int measuredLevels = levels - levels / 4;  // the levels after the warm-up quarter
    const double measured = measuredLevels;
    state.counters["first_s"] = first;
    state.counters["last_s"] = last;
    state.counters["last_to_first"] = last / first;
    state.counters["heap_B_per_level"] = (marks.back().heapBytes - warm.heapBytes) / measured;
    state.counters["rss_KiB_per_level"] = (marks.back().residentKiB - warm.residentKiB) / measured;
}
// Arg: cover levels completed in the run. [>= 4 * 20]
BENCHMARK(BM_LongRun)->Arg(400)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
