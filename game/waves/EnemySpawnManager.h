#pragma once
// EnemySpawnManager: keeps the waves scene filled. Every `spawnDelay` seconds it makes one attempt at a regular
// enemy and one at a boss, each up to its cap. A regular enemy takes a random free standing spot; the first wave of
// a level (as many as the cap, or as there are spots) appears on its spot, later ones at the level's spawn points in
// turn and walk there. Bosses take the level's boss list in turn and a random free boss spot, always walking in from
// a spawn point. The spawn-point turn is shared by enemies and bosses and advances during the first wave too.
//
// Its object stays inactive until the level load activates it, so that it collects the spawn points of the level's
// scenery when it wakes. An attempt with nothing to spawn (no template, no spawn point for a walker, a boss list
// entry naming no boss template) is logged and skipped; the next tick tries again.

#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class DestinationPointsManager;
class SpawnPoint;

class EnemySpawnManager final : public engine::Component {
    SOAK_COMPONENT(EnemySpawnManager)
public:
    /// Cap of live regular enemies; the level load sets it. [>= 0]
    int maxEnemiesInScene = 10;
    /// Seconds between spawn attempts. [> 0]
    float spawnDelay = 0.1f;
    engine::Ref<DestinationPointsManager> destinationPointsManager;
    std::vector<engine::TemplateRef> enemyPrefabs;
    std::vector<engine::TemplateRef> funnyEnemiesPrefabs;
    static inline int _activeEnemiesInScene = 0;
    std::vector<engine::Ref<SpawnPoint>> _spawnPoints;
    int _spawnPointIndex = 0;
    float _timePassedFromLastSpawn = 0.0f;
    bool _canSpawnEnemies = false;
    bool _canSpawnBossEnemies = false;
    /// Indexed by the level's boss list.
    std::vector<engine::TemplateRef> bossPrefabs;
    std::vector<int> applicableIndexes;
    int assignedBossIndex = -1;
    /// Cap of live bosses; the level load sets it. [>= 0]
    int maxbossInScene = 1;
    static inline int _activebossesInScene = 0;
    /// The first wave is still being placed on its spots.
    static inline bool ShouldDefaultPosition = true;
    int _totalSpawnedForFirstWave = 0;

    void StartSpawning() { _canSpawnEnemies = true; }
    void StopSpawning() { _canSpawnEnemies = false; }
    void StartSpawningBosses();
    void StopSpawningBosses() { _canSpawnBossEnemies = false; }
    void SetMaxEnemiesInScene(int value) { maxEnemiesInScene = value; }
    void SetMaxBossInScene(int value) { maxbossInScene = value; }
    /// The boss list = the current level's.
    void ChooseAllBossesToSpawn();
    void ChooseBossesToSpawn(const std::vector<int>& ignored, bool condition, int value);
    bool CanSpawnEnemy() const;
    bool CanSpawnBoss() const;
    void AddEnemy();
    static void RemoveEnemy();
    static void AddBoss() { ++_activebossesInScene; }
    static void RemoveBoss() { --_activebossesInScene; }
    void ResetAllCounters();

    /// The spawn point a walker takes next, advancing the turn; null when the level has none.
    SpawnPoint* NextSpawnPoint();

protected:
    void OnWake() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void SpawnEnemy();
    void SpawnBoss();
};

}  // namespace game
