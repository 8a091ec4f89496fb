// The story arena with the most opponents (level 9 of "Gameplay", six AI fighters) simulated headless at full
// speed: 60 s of game time in 1/60 s frames from the moment the fight begins. Reports simulated seconds per wall
// second (aim: at least 1,000 in a release build).
//
// Each iteration boots a fresh engine, loads "Gameplay" on level 9 with the opening timeline and the tutorials
// already seen, closes the level help, then times the fight. The character stands at its start and cannot be soaked
// out, so that the whole minute is fought (a lost level would leave for the result scene). Logging is off.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "bench/BenchSupport.h"
#include "engine/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiInput.h"
#include "game/GameComponents.h"
#include "game/fighters/UCCDamage.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/PrefKeys.h"
#include "game/story/LevelManagerStory.h"
#include "game/story/StoryPlayerHealth.h"

namespace {

using soak::bench::ContentDir;
using soak::bench::kFrame;

constexpr double kFightSeconds = 60.0;
constexpr int kBusiestLevel = 9;

using Clock = std::chrono::steady_clock;

bool Shown(engine::Engine& e, const char* path) {
    engine::SceneObject* object = e.Find(path, true);
    return object && object->ActiveInHierarchy();
}

void BM_StoryArena(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const int frames = static_cast<int>(kFightSeconds / kFrame);
    double wall = 0.0;
    int opponents = 0;
    int shotsTaken = 0;
    for (auto _ : state) {
        engine::Engine e({.contentDir = ContentDir(), .inMemoryStore = true});
        engine::RegisterEngine(e);
        game::RegisterGameComponents(e.Registry());
        game::keys::Set(game::keys::NewTimeLinePlayed, 1);
        game::keys::Set(game::keys::ShootingHelp, 1);
        game::GameSettings::SetSelectedLevelId(kBusiestLevel);
        e.Scenes().Load("Gameplay");
        for (int i = 0; i < 120 && !Shown(e, "/HUD/Fire"); ++i) e.Step(kFrame);
        game::LevelManagerStory* level = game::LevelManagerStory::Instance.Get();
        if (!level || !Shown(e, "/HUD/Fire")) {
            state.SkipWithError("the story arena did not start");
            return;
        }
        game::StoryPlayerHealth* health = nullptr;
        for (const auto& kid : level->player)
            if (kid && kid->ActiveInHierarchy()) health = kid->GetComponent<game::StoryPlayerHealth>();
        if (health) {
            health->maxHealth = 1e9f;
            health->Refill();
        }
        opponents =
            static_cast<int>(level->selectedLevel.associatedObject->GetComponentsInChildren<game::UCCDamage>().size());
        const Clock::time_point begin = Clock::now();
        for (int i = 0; i < frames; ++i) {
            if (Shown(e, "/LevelHelp")) engine::UiInput::Tap("/LevelHelp/Ok");
            e.Step(kFrame);
        }
        wall += std::chrono::duration<double>(Clock::now() - begin).count();
        shotsTaken = health ? health->HitsTaken() : 0;
    }
    const double simulated = kFightSeconds * static_cast<double>(state.iterations());
    state.counters["opponents"] = opponents;
    state.counters["shots_taken"] = shotsTaken;
    state.counters["sim_s_per_wall_s"] = wall > 0.0 ? simulated / wall : 0.0;
}
BENCHMARK(BM_StoryArena)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
