// A battle of cover-shooter fighters in the FighterArena scene of the real content: N of the player's side against
// N opponents, 60 s of battle time in 1/60 s frames, each side's dead respawned at its spawn points the way the team
// battle does. Reports wall milliseconds per frame in total and split into physics (the physics steps), navigation
// (the agents' crowd update), animation (the animators) and logic (the rest: starts, updates, senses and their
// queries, routines, delayed calls, end of frame), so one can see how each grows with the number of fighters.
//
// Each iteration boots a fresh engine, loads the arena (its first frame bakes the nav mesh: not timed), places the
// fighters, then times the battle. Logging is off. BM_TeamBattle runs the same measure on the shipped team battle
// scene "TeamBattle", its own controller and its fighter templates.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/EngineComponents.h"
#include "engine/content/Instantiate.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/GameComponents.h"
#include "game/arena/TeamMatchBattle.h"
#include "game/fighters/TovekAI.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/StoryGameplayEvents.h"

namespace {

using soak::bench::ContentDir;
using soak::bench::kFrame;

constexpr double kBattleSeconds = 60.0;
constexpr int kLooks = 3;         // fighter_team_1..3, fighter_opponent_1..3
constexpr int kSpawnPoints = 40;  // per side in the arena

using Clock = std::chrono::steady_clock;

/// Wall time spent between a pair of marks, summed over the run.
struct Span {
    Clock::time_point begin;
    double seconds = 0.0;
    void Begin() { begin = Clock::now(); }
    void End() { seconds += std::chrono::duration<double>(Clock::now() - begin).count(); }
};

struct Spans {
    Span physics, navigation, animation;
};
Spans g_spans;

// Marks placed right before and right after an engine system within one of the frame's hooks (Order() sorts them).
template <int kOrder, bool kBegin>
class FixedStepMark final : public engine::EngineModule {
public:
    explicit FixedStepMark(engine::Engine&) {}
    int Order() const override { return kOrder; }
    void OnFixedStep(float) override { kBegin ? g_spans.physics.Begin() : g_spans.physics.End(); }
};

template <int kOrder, bool kBegin>
class AnimateMark final : public engine::EngineModule {
public:
    explicit AnimateMark(engine::Engine&) {}
    int Order() const override { return kOrder; }
    void OnAnimate() override {
        Span& span = kOrder < 0 ? g_spans.navigation : g_spans.animation;
        kBegin ? span.Begin() : span.End();
    }
};

void AddMarks(engine::Engine& e) {
    e.Module<FixedStepMark<-1, true>>();  // the physics system runs at order 0
    e.Module<FixedStepMark<1, false>>();
    e.Module<AnimateMark<-21, true>>();  // navigation at -20
    e.Module<AnimateMark<-19, false>>();
    e.Module<AnimateMark<99, true>>();  // animation at 100
    e.Module<AnimateMark<101, false>>();
}

std::string SpawnPath(bool team, int index) {
    char name[64];
    std::snprintf(name, sizeof name, "/Spawns/%s/Spawn%02d", team ? "Team" : "Opponent", index % kSpawnPoints + 1);
    return name;
}

bool Place(engine::Engine& e, bool team, int look, int spot) {
    engine::SceneObject* point = e.Find(SpawnPath(team, spot));
    if (!point) return false;
    const std::string name = std::string(team ? "fighter_team_" : "fighter_opponent_") + std::to_string(look + 1);
    return engine::Instantiate(engine::TemplateRef(name), point->GetTransform().Position(),
                               point->GetTransform().Rotation()) != nullptr;
}

/// Living fighters at the end of a battle.
int Alive(engine::Engine& e) {
    int alive = 0;
    for (game::TovekAI* ai : e.FindObjectsOfType<game::TovekAI>())
        if (!ai->IsDead()) ++alive;
    return alive;
}

/// The per-frame counters of a battle benchmark: the wall time over all iterations, the spans of the last one.
void Report(benchmark::State& state, double wall, int frames, int deaths, int alive) {
    const double totalFrames = static_cast<double>(frames) * static_cast<double>(state.iterations());
    const double physics = g_spans.physics.seconds, navigation = g_spans.navigation.seconds;
    const double animation = g_spans.animation.seconds;
    // The spans are reset per iteration, so they cover the last one: scale them per frame of that iteration.
    const double lastFrames = static_cast<double>(frames);
    state.counters["frame_ms"] = 1000.0 * wall / totalFrames;
    state.counters["physics_ms"] = 1000.0 * physics / lastFrames;
    state.counters["navigation_ms"] = 1000.0 * navigation / lastFrames;
    state.counters["animation_ms"] = 1000.0 * animation / lastFrames;
    state.counters["logic_ms"] =
        1000.0 * (wall / static_cast<double>(state.iterations()) - physics - navigation - animation) / lastFrames;
    state.counters["deaths"] = deaths / static_cast<double>(state.iterations());
    state.counters["alive_at_end"] = alive;
}

void BM_FighterBattle(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const int perSide = static_cast<int>(state.range(0));
    const int frames = static_cast<int>(kBattleSeconds / kFrame);
    double wall = 0.0;
    int deaths = 0;
    int alive = 0;
    g_spans = {};
    for (auto _ : state) {
        engine::Engine e({.contentDir = ContentDir(), .inMemoryStore = true});
        engine::RegisterEngine(e);
        game::RegisterGameComponents(e.Registry());
        AddMarks(e);
        e.Scenes().Load("FighterArena");
        e.Step(kFrame);  // the scene's first frame bakes its nav mesh: part of the load
        if (!game::StoryGameplayEvents::Instance) {
            state.SkipWithError("the arena did not load");
            return;
        }
        for (int i = 0; i < perSide; ++i) {
            if (!Place(e, true, i % kLooks, i) || !Place(e, false, i % kLooks, i)) {
                state.SkipWithError("a fighter could not be placed");
                return;
            }
        }
        // Each side's dead come back at the next spawn point of their side (the hub names the look by its id).
        int nextSpot = perSide;
        auto& hub = *game::StoryGameplayEvents::Instance;
        hub.OnOpponentDied.Add(&e, [&] { ++deaths; });
        hub.OnRegenerateTeam.Add(&e, [&](int id) { Place(e, true, id % kLooks, nextSpot++); });
        hub.OnRegenerateEnemy.Add(&e, [&](int id) { Place(e, false, id % kLooks, nextSpot++); });

        g_spans = {};
        const auto start = Clock::now();
        for (int f = 0; f < frames; ++f) e.Step(kFrame);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        wall += seconds;
        alive = Alive(e);
        hub.OnOpponentDied.RemoveAll(&e);
        hub.OnRegenerateTeam.RemoveAll(&e);
        hub.OnRegenerateEnemy.RemoveAll(&e);
    }
    Report(state, wall, frames, deaths, alive);
}

BENCHMARK(BM_FighterBattle)
    ->ArgName("per_side")
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

/// Tops a side of the team battle up to `perSide` fighters: copies of its templates in turn at the side's next spawn
/// points (the battle itself respawns the dead at their id's point).
bool TopUp(engine::Engine& e, const std::vector<engine::TemplateRef>& templates, size_t spawned, bool team,
           int perSide) {
    for (int i = static_cast<int>(spawned); i < perSide; ++i) {
        engine::SceneObject* point = e.Find(SpawnPath(team, i));
        const engine::TemplateRef& look = templates[static_cast<size_t>(i) % templates.size()];
        if (!point || !engine::Instantiate(look, point->GetTransform().Position(), point->GetTransform().Rotation()))
            return false;
    }
    return true;
}

// The team battle scene "TeamBattle" as it ships: its controller spawns its own team and every opponent (all chosen)
// and releases them after the countdown; each side is then topped up to N with copies of the scene's templates, and
// 60 s of battle are timed (the battle clock is set long enough that it never ends the battle meanwhile).
void BM_TeamBattle(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const int perSide = static_cast<int>(state.range(0));
    const int frames = static_cast<int>(kBattleSeconds / kFrame);
    double wall = 0.0;
    int deaths = 0;
    int alive = 0;
    g_spans = {};
    for (auto _ : state) {
        engine::Engine e({.contentDir = ContentDir(), .inMemoryStore = true});
        engine::RegisterEngine(e);
        game::RegisterGameComponents(e.Registry());
        AddMarks(e);
        for (int id = 0; id < kSpawnPoints; ++id) game::GameSettings::SetSelectedOpTeamAI(id, 1);
        e.Scenes().Load("TeamBattle");
        e.Step(kFrame);
        game::TeamMatchBattle* battle = game::TeamMatchBattle::Instance.Get();
        if (!battle || !game::StoryGameplayEvents::Instance) {
            state.SkipWithError("the team battle did not load");
            return;
        }
        battle->battleTime = static_cast<float>(kBattleSeconds + 2.0 * battle->timeAfterEnable);
        const int countdown = static_cast<int>(battle->timeAfterEnable / kFrame) + 1;
        for (int f = 0; f < countdown; ++f) e.Step(kFrame);
        if (!TopUp(e, battle->teamAI, battle->teamTovekAi.size(), true, perSide) ||
            !TopUp(e, battle->opTeamAI, battle->opTeamTovekAi.size(), false, perSide)) {
            state.SkipWithError("a fighter could not be placed");
            return;
        }
        auto& hub = *game::StoryGameplayEvents::Instance;
        hub.OnOpponentDied.Add(&e, [&] { ++deaths; });

        g_spans = {};
        const auto start = Clock::now();
        for (int f = 0; f < frames; ++f) e.Step(kFrame);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        wall += seconds;
        alive = Alive(e);
        hub.OnOpponentDied.RemoveAll(&e);
    }
    Report(state, wall, frames, deaths, alive);
}

BENCHMARK(BM_TeamBattle)
    ->ArgName("per_side")
    ->Arg(5)
    ->Arg(20)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
