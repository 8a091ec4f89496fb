/*
 * Turns one timer into spawn attempts. On each tick SpawnEnemy and SpawnBoss check cap and free
 * spots, create a copy, place it, hand its spot to its EnemyControllerWaves and raise the live
 * count. Those counts are static, so a dying enemy lowers them without knowing the spawner, and
 * each rise needs exactly one fall or the cap drifts. Waking collects the spawn points and resets
 * the counts, starting passes the template lists to the helper, and nothing spawns until
 * StartSpawning or StartSpawningBosses is called.
 */
#include "game/waves/EnemySpawnManager.h"

#include <algorithm>

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/waves/DestinationPointsManager.h"
#include "game/waves/EnemyControllerWaves.h"
#include "game/waves/EnemySpawnManagerHelper.h"
#include "game/waves/LevelManagerWaves.h"
#include "game/waves/WavesSpots.h"

namespace game {

namespace {

// Null without a level manager, and callers choose their own fallback: no bosses, an empty boss
// list, or maxEnemiesInScene as the wave size.
const LevelManagerWaves::LevelStr* RunningLevel() {
    LevelManagerWaves* manager = LevelManagerWaves::Instance.Get();
    return manager ? &manager->CurrentLevel() : nullptr;
}

}  // namespace

void EnemySpawnManager::OnWake() {
    _spawnPoints.clear();
    for (SpawnPoint* point : GetEngine().FindObjectsOfType<SpawnPoint>()) _spawnPoints.emplace_back(point);
    applicableIndexes.clear();
    // This flag and the live counts are static and outlast the object, so a new spawner has to set
    // them back itself.
    ShouldDefaultPosition = true;
    engine::Log::Info("awakeeeeeeeeee");
    ResetAllCounters();
}

// The helper registers its instance when it wakes, so it is looked up at start and not in OnWake.
void EnemySpawnManager::OnStart() {
    if (EnemySpawnManagerHelper* helper = EnemySpawnManagerHelper::Instance.Get()) {
        helper->Init(enemyPrefabs, funnyEnemiesPrefabs);
    } else {
        engine::Log::Warning("EnemySpawnManager on {}: no EnemySpawnManagerHelper; no regular enemy will spawn",
                             Object().Path());
    }
}

// Does not touch ShouldDefaultPosition; OnWake sets that separately.
void EnemySpawnManager::ResetAllCounters() {
    _activeEnemiesInScene = 0;
    _activebossesInScene = 0;
    _totalSpawnedForFirstWave = 0;
}

// The boss list is copied at this moment, so the level must already be the current one.
void EnemySpawnManager::StartSpawningBosses() {
    _canSpawnBossEnemies = true;
    ChooseAllBossesToSpawn();
}

void EnemySpawnManager::ChooseAllBossesToSpawn() {
    const LevelManagerWaves::LevelStr* level = RunningLevel();
    applicableIndexes = level ? level->aboveSelectedBosses : std::vector<int>{};
}

// Adds to the list rather than replacing it, and keeps duplicates: an index entered twice comes up
// twice in each round of bosses.
void EnemySpawnManager::ChooseBossesToSpawn(const std::vector<int>& /*ignored*/, bool condition, int value) {
    if (!condition) return;
    applicableIndexes.push_back(value);
    engine::Log::Info("applicableIndexesBossesss{}{}", applicableIndexes.size(), value);
}

// With a cap of 10, nine live enemies still allow one more, provided a standing spot is free.
bool EnemySpawnManager::CanSpawnEnemy() const {
    DestinationPointsManager* spots = destinationPointsManager.Get();
    return _activeEnemiesInScene < maxEnemiesInScene && spots && spots->AreEmptySlotsAvailable();
}

// Covers the level's switch and the cap only; SpawnBoss itself checks for a free boss spot first.
bool EnemySpawnManager::CanSpawnBoss() const {
    const LevelManagerWaves::LevelStr* level = RunningLevel();
    return level && level->isBossAddition && _activebossesInScene < maxbossInScene;
}

// Counts enemies placed, not enemies alive, so early kills do not prolong the first wave. It ends
// at the smaller of wave size and spot count: with a size of 5 and 3 spots, the third enemy clears
// the flag and the fourth walks in.
void EnemySpawnManager::AddEnemy() {
    ++_totalSpawnedForFirstWave;
    ++_activeEnemiesInScene;
    const LevelManagerWaves::LevelStr* level = RunningLevel();
    const int waveSize = level ? level->maxEnemiesInOneTime : maxEnemiesInScene;
    const int spots =
        destinationPointsManager ? static_cast<int>(destinationPointsManager->_destinationPoints.size()) : 0;
    if (_totalSpawnedForFirstWave >= waveSize || _totalSpawnedForFirstWave >= spots) ShouldDefaultPosition = false;
}

void EnemySpawnManager::RemoveEnemy() {
    --_activeEnemiesInScene;
    engine::Log::Info("RemoveEnemy RemoveEnemy enemy");
}

// With three points the turn runs 0, 1, 2, 0.
SpawnPoint* EnemySpawnManager::NextSpawnPoint() {
    if (_spawnPoints.empty()) return nullptr;
    // The index is a reflected field and may exceed the points of this level, so it is wrapped
    // before use.
    if (_spawnPointIndex >= static_cast<int>(_spawnPoints.size())) _spawnPointIndex = 0;
    SpawnPoint* point = _spawnPoints[_spawnPointIndex].Get();
    _spawnPointIndex = (_spawnPointIndex + 1) % static_cast<int>(_spawnPoints.size());
    return point;
}

void EnemySpawnManager::OnUpdate() {
    if (!_canSpawnEnemies && !_canSpawnBossEnemies) return;
    // The frame that completes the delay only adds its time; the attempt follows on the next one.
    // At 0.04 s a frame and a delay of 0.1, the sum goes 0.04, 0.08, 0.12 and the fourth frame
    // spawns. The surplus is dropped by the reset to zero.
    if (_timePassedFromLastSpawn < spawnDelay) {
        _timePassedFromLastSpawn += engine::Time::DeltaTime();
        return;
    }
    _timePassedFromLastSpawn = 0.0f;
    if (_canSpawnEnemies) SpawnEnemy();
    if (_canSpawnBossEnemies) SpawnBoss();
}

void EnemySpawnManager::SpawnEnemy() {
    if (!CanSpawnEnemy()) return;
    engine::Log::Info("can spawn enemy");
    EnemySpawnManagerHelper* helper = EnemySpawnManagerHelper::Instance.Get();
    const engine::TemplateRef prefab = helper ? helper->GetNextEnemy() : engine::TemplateRef{};
    if (!prefab) return;
    // Read once up front, because AddEnemy may clear the flag at the end of this same spawn.
    const bool firstWave = ShouldDefaultPosition;
    if (!firstWave && _spawnPoints.empty()) {
        engine::Log::Warning("EnemySpawnManager on {}: the level has no spawn point; enemy skipped", Object().Path());
        return;
    }
    // The reference is valid because CanSpawnEnemy returned true, which requires a manager.
    DestinationPointsManager& spots = *destinationPointsManager;
    const std::optional<int> index = spots.GetEmptyDestinationPointIndex();
    DestinationPoint* spot = index ? spots.AllotEmptySpawnPoint(*index) : nullptr;
    if (!spot) return;
    engine::SceneObject* copy = engine::Instantiate(prefab);
    engine::Log::Info("l{}", enemyPrefabs.size());
    if (!copy) {
        // The spot was claimed before the copy existed, so a failed copy must give it back or it
        // would stay taken.
        spot->EmptyPoint();
        return;
    }
    SpawnPoint* from = NextSpawnPoint();
    if (firstWave || !from) {
        copy->GetTransform().SetPosition(spot->GetTransform().Position());
    } else {
        copy->GetTransform().SetPosition(from->GetTransform().Position());
    }
    // Comes after the placement, since InIt records the current position as the start for
    // measuring speed.
    if (auto* enemy = copy->GetComponent<EnemyControllerWaves>()) enemy->AssignDestinationPoint(spot, firstWave);
    AddEnemy();
}

void EnemySpawnManager::SpawnBoss() {
    DestinationPointsManager* spots = destinationPointsManager.Get();
    // The free list is tested here, which is why the spot index further down can be used without a
    // check.
    if (!spots || spots->_bossDestinationPoints.empty() || !CanSpawnBoss()) return;
    if (applicableIndexes.empty() || _spawnPoints.empty()) {
        engine::Log::Warning("EnemySpawnManager on {}: a boss level without a boss list or spawn points; boss skipped",
                             Object().Path());
        return;
    }
    // Starts at -1, so the first boss is entry 0; three entries give 0, 1, 2, 0. The turn advances
    // before the entry is checked, so an entry that names no template does not hold up the ones
    // after it.
    assignedBossIndex = assignedBossIndex + 1 >= static_cast<int>(applicableIndexes.size()) ? 0 : assignedBossIndex + 1;
    const int entry = applicableIndexes[assignedBossIndex];
    engine::Log::Info("applicableIndexesCount{}", applicableIndexes.size());
    if (entry < 0 || entry >= static_cast<int>(bossPrefabs.size())) {
        engine::Log::Warning("EnemySpawnManager on {}: boss list entry {} names no boss template; boss skipped",
                             Object().Path(), entry);
        return;
    }
    engine::Log::Info("bossPrefabsIndex-{}{}", entry, bossPrefabs[entry].name);
    engine::Log::Info("l{}", bossPrefabs.size());
    engine::Log::Info("spL{}", _spawnPoints.size());
    SpawnPoint* from = NextSpawnPoint();
    engine::SceneObject* copy = engine::Instantiate(bossPrefabs[entry]);
    if (!copy) return;
    if (from) copy->GetTransform().SetPosition(from->GetTransform().Position());
    const std::optional<int> spotIndex = spots->GetBossDestionationIndex();
    engine::Log::Info("pass allo dest point{}", spotIndex.value_or(-1));
    // Allotting the spot comes first, as the boss is then given the one stored in
    // CurrentBossDestionationSpot.
    spots->ManageAllocationBossDestinationPoints(*spotIndex);
    if (auto* boss = copy->GetComponent<EnemyControllerWaves>())
        boss->AssignDestinationPointForBosses(spots->CurrentBossDestionationSpot.Get());
    AddBoss();
}

// The live counts and the first-wave flag are not listed as fields: they are run state that OnWake
// resets.
REFLECT_COMPONENT(EnemySpawnManager,
                  FIELDS(maxEnemiesInScene, spawnDelay, destinationPointsManager, enemyPrefabs, funnyEnemiesPrefabs,
                         _spawnPointIndex, _canSpawnEnemies, _canSpawnBossEnemies, bossPrefabs, applicableIndexes,
                         assignedBossIndex, maxbossInScene),
                  RULES(AtLeast(maxEnemiesInScene, 0), Above(spawnDelay, 0), AtLeast(maxbossInScene, 0)),
                  OPERATIONS(StartSpawning, StopSpawning, StartSpawningBosses, StopSpawningBosses, SetMaxEnemiesInScene,
                             SetMaxBossInScene, ChooseAllBossesToSpawn));

}  // namespace game
