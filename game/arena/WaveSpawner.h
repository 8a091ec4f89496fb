#pragma once
// WaveSpawner: a general timed wave spawner. It counts down `timeBetweenWaves` (5 s), spawns the next wave of its
// list at random spawn points, then waits until no object tagged `tagName` is left (searched once a second) and
// counts down to the next wave, looping over its list for ever ("All Waves Completed Now It's time Looping..." after
// the last one). In random mode each of a wave's `maxSpawnAtTime` spawns draws its own entry of the list (its
// template and its pause). The Animal type spawns at the direct children of `animalSpawner`, collected at start ("No
// Spawn Points Available" when there are none); the Bird type at `birdSpawnPoints`.
//
// The run-long GameplayEvents hub's stop-spawning event stops it for good: a routine already spawning spawns
// nothing more. A spawn with no spawn point to use, or an empty wave list, is logged (once) and skipped.

#include <string>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/arena/SpawnState.h"
#include "game/arena/SpawnType.h"
#include "game/arena/Wave.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class WaveSpawner final : public engine::Component {
    SOAK_COMPONENT(WaveSpawner)
public:
    using Wave = game::Wave;

    static inline engine::Ref<WaveSpawner> Instance;

    SpawnType spawnType = SpawnType::Animal;
    std::vector<Wave> waves;
    /// Pause before each wave, seconds.
    float timeBetweenWaves = 5.0f;
    /// The tag whose absence ends a wave.
    std::string tagName = "Enemy";
    /// Draw a random wave entry for every spawn.
    bool useRandomSpawning = false;
    /// Spawns per wave in the random mode.
    int maxSpawnAtTime = 5;
    /// Filled from `animalSpawner`'s children at start.
    std::vector<engine::Ref<engine::Transform>> animalSpawnPoints;
    std::vector<engine::Ref<engine::Transform>> birdSpawnPoints;
    /// Parent of the Animal spawn points.
    engine::Ref<engine::SceneObject> animalSpawner;
    SpawnState spawnState = SpawnState::Counting;
    /// Index of the next wave.
    int nextWave = 0;
    /// Seconds to the next search for the tag.
    float searchCountDown = 0.0f;
    /// Seconds to the next wave.
    float waveCountDown = 0.0f;
    /// Stopped for good.
    bool isStopSpawning = false;

    /// Seconds between two searches for the tag.
    static constexpr float kSearchInterval = 1.0f;

    bool IsAnimal() const { return spawnType == SpawnType::Animal; }
    void StopSpawning();
    /// The timed routine that spawns one wave (see the top).
    engine::Routine SpawnWave(Wave wave);
    /// One copy of `enemy` at a random spawn point of the type; the health arguments are not used.
    void SpawnEnemy(const engine::TemplateRef& enemy, int health, bool useHealth);
    /// Yes until the once-a-second search finds no object with the tag.
    bool IsEnemyAlive();
    void WaveCompleted();

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    const std::vector<engine::Ref<engine::Transform>>& SpawnPoints() const;

    bool reportedNoWaves_ = false;
    bool reportedNoPoints_ = false;
};

}  // namespace game
