/*
 * Drives a repeating cycle through spawnState, shared by the per-frame update and a timed routine.
 * OnUpdate runs the countdown and starts SpawnWave, which sets Spawning, places the copies with
 * pauses between them and ends by setting Waiting. OnUpdate then polls IsEnemyAlive until the tag
 * is gone, and WaveCompleted moves nextWave on and refills the countdown. The stop flag is tested
 * both in the update and at each spawn, because a routine may be in mid-wave when the event
 * arrives.
 */
#include "game/arena/WaveSpawner.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/foundation/GameplayEvents.h"

namespace game {

void WaveSpawner::OnStart() {
    Instance = this;
    if (IsAnimal()) {
        if (animalSpawner) {
            // Children are added to whatever animalSpawnPoints already holds, so points set
            // beforehand stay in use and also prevent the error below.
            for (const auto& child : animalSpawner->Children()) animalSpawnPoints.emplace_back(&child->GetTransform());
        }
        if (animalSpawnPoints.empty()) engine::Log::Error("No Spawn Points Available");
    }
    // Starting with a full countdown makes the first wave wait as long as later ones.
    waveCountDown = timeBetweenWaves;
}

void WaveSpawner::OnEnable() {
    if (GameplayEvents::Instance) GameplayEvents::Instance->OnStopSpawning.Add(this, &WaveSpawner::StopSpawning);
}

void WaveSpawner::OnDisable() {
    if (GameplayEvents::Instance) GameplayEvents::Instance->OnStopSpawning.Remove(this, &WaveSpawner::StopSpawning);
}

void WaveSpawner::StopSpawning() {
    isStopSpawning = true;
}

void WaveSpawner::OnUpdate() {
    if (isStopSpawning) return;
    if (spawnState == SpawnState::Waiting) {
        if (IsEnemyAlive()) return;
        // WaveCompleted refills waveCountDown, so the code below begins the next countdown in this
        // same frame.
        WaveCompleted();
    }
    if (waveCountDown > 0.0f) {
        waveCountDown -= engine::Time::DeltaTime();
        return;
    }
    // The countdown stays at or below 0 while a wave spawns, so this test is what keeps later
    // frames from starting a second routine.
    if (spawnState == SpawnState::Spawning) return;
    if (nextWave < 0 || nextWave >= static_cast<int>(waves.size())) {
        if (!reportedNoWaves_) engine::Log::Error("WaveSpawner on {}: no wave {} to spawn", Object().Path(), nextWave);
        reportedNoWaves_ = true;
        return;
    }
    StartRoutine(SpawnWave(waves[nextWave]));
}

// Between searches it answers true without looking, so the end of a wave can be noticed up to
// about a second late. The timer runs only while the state is Waiting.
bool WaveSpawner::IsEnemyAlive() {
    searchCountDown -= engine::Time::DeltaTime();
    if (searchCountDown > 0.0f) return true;
    searchCountDown = kSearchInterval;
    return GetEngine().FindWithTag(tagName) != nullptr;
}

void WaveSpawner::WaveCompleted() {
    if (isStopSpawning) return;
    spawnState = SpawnState::Counting;
    waveCountDown = timeBetweenWaves;
    // With 3 waves, finishing index 2 gives 3 >= 3 and the list starts over at 0.
    if (nextWave + 1 >= static_cast<int>(waves.size())) {
        nextWave = 0;
        engine::Log::Info("All Waves Completed Now It's time Looping...");
    } else {
        ++nextWave;
    }
}

// The wave is taken by value, so the routine keeps its own copy if the list changes during a
// pause.
engine::Routine WaveSpawner::SpawnWave(Wave wave) {
    if (isStopSpawning) co_await engine::NextFrame();
    spawnState = SpawnState::Spawning;
    // In this mode the wave passed in goes unused, and so does the count of each drawn entry;
    // maxSpawnAtTime sets the number of spawns.
    if (useRandomSpawning && !waves.empty()) {
        for (int i = 0; i < maxSpawnAtTime; ++i) {
            // The list may change during a pause: draw, then copy, before the next wait.
            const Wave drawn = waves[engine::Random::Range(0, static_cast<int>(waves.size()))];
            SpawnEnemy(drawn.enemy, drawn.health, drawn.useHealth);
            co_await engine::Wait(drawn.PauseAfterSpawn());
        }
    } else {
        for (int i = 0; i < wave.count; ++i) {
            SpawnEnemy(wave.enemy, wave.health, wave.useHealth);
            // The pause follows the last spawn too: 3 copies with a fixed delay of 2 s take about
            // 6 s before the state becomes Waiting.
            co_await engine::Wait(wave.PauseAfterSpawn());
        }
    }
    spawnState = SpawnState::Waiting;
}

const std::vector<engine::Ref<engine::Transform>>& WaveSpawner::SpawnPoints() const {
    return IsAnimal() ? animalSpawnPoints : birdSpawnPoints;
}

void WaveSpawner::SpawnEnemy(const engine::TemplateRef& enemy, int /*health*/, bool /*useHealth*/) {
    if (isStopSpawning) return;
    const auto& points = SpawnPoints();
    engine::Ref<engine::Transform> point;
    if (!points.empty()) point = points[engine::Random::Range(0, static_cast<int>(points.size()))];
    // Covers both an empty list and a drawn entry that is null; in the second case only this spawn
    // is lost and the next one draws again.
    if (!point) {
        if (!reportedNoPoints_)
            engine::Log::Error("WaveSpawner on {}: no spawn point to use; nothing spawned", Object().Path());
        reportedNoPoints_ = true;
        return;
    }
    engine::Instantiate(enemy, point->Position(), point->Rotation());
}

REFLECT_COMPONENT(WaveSpawner,
                  FIELDS(spawnType, waves, timeBetweenWaves, tagName, useRandomSpawning, maxSpawnAtTime,
                         animalSpawnPoints, birdSpawnPoints, animalSpawner, spawnState, nextWave, searchCountDown,
                         waveCountDown, isStopSpawning),
                  RULES(AtLeast(timeBetweenWaves, 0), AtLeast(maxSpawnAtTime, 0)),
                  OPERATIONS(StopSpawning, WaveCompleted));

}  // namespace game
