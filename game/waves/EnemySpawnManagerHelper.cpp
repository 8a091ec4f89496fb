/*
 * Decides which regular enemy template is spawned next. Init stores the two template lists, gives
 * the new ones unlock levels spread over the level table and fills a queue with those open at
 * playerLevel plus a random pick of the plain ones. GetNextEnemy takes from the front and draws a
 * new queue when the old one runs out, so the mix changes from round to round.
 */
#include "game/waves/EnemySpawnManagerHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/waves/LevelManagerWaves.h"

namespace game {

namespace {

// Without a level manager this is 0, which makes UnlockLevel return 0 for every new enemy.
int LevelTableSize() {
    LevelManagerWaves* manager = LevelManagerWaves::Instance.Get();
    return manager ? manager->GetTotalLevels() : 0;
}

}  // namespace

// The first helper to wake stays the instance; a later one destroys its own object and leaves the
// instance untouched.
void EnemySpawnManagerHelper::OnWake() {
    if (Instance && Instance.Get() != this) {
        engine::Destroy(Object());
        return;
    }
    Instance = this;
}

void EnemySpawnManagerHelper::OnStart() {
    playerLevel = LevelManagerWaves::CurrentLevelId();
}

// Spreads count enemies evenly over the levels, rounding down. With 4 enemies and 10 levels, index
// 0 gives 0 and index 3 gives 3 / 4 * 10 = 7.5, so 7.
int EnemySpawnManagerHelper::UnlockLevel(int index, int count, int levels) {
    if (count <= 0) return 0;
    const float share = static_cast<float>(index) / static_cast<float>(count) * static_cast<float>(levels);
    return std::clamp(static_cast<int>(std::floor(share)), 0, std::max(levels, 0));
}

void EnemySpawnManagerHelper::Init(const std::vector<engine::TemplateRef>& oldEnemiesTemplates,
                                   const std::vector<engine::TemplateRef>& newEnimes) {
    // Read here rather than only at start: the spawner may hand its lists over before this helper has started.
    playerLevel = LevelManagerWaves::CurrentLevelId();
    _oldEnemiesPrefabs = oldEnemiesTemplates;
    _newEnemiesPrefabs = newEnimes;
    // The order matters: records must exist before they get unlock levels, and those must be set
    // before the filter compares them with playerLevel.
    InitializeEnemies();
    AssignUnlockLevels();
    UpdateAvailableEnemies();
    InitializeEnemyQueue();
}

void EnemySpawnManagerHelper::InitializeEnemies() {
    newEnemies.clear();
    oldEnemies.clear();
    for (const auto& prefab : _newEnemiesPrefabs) newEnemies.push_back({prefab.name, prefab, 0});
    for (const auto& prefab : _oldEnemiesPrefabs) oldEnemies.push_back({prefab.name, prefab, 0});
}

void EnemySpawnManagerHelper::AssignUnlockLevels() {
    const int count = static_cast<int>(newEnemies.size());
    const int levels = LevelTableSize();
    for (int i = 0; i < count; ++i) newEnemies[i].levelUnlock = UnlockLevel(i, count, levels);
}

void EnemySpawnManagerHelper::UpdateAvailableEnemies() {
    availableEnemies.clear();
    for (const Enemy& enemy : newEnemies)
        if (enemy.levelUnlock <= playerLevel) availableEnemies.push_back(enemy);
    // Puts the most recently unlocked enemies first; the stable sort keeps the list order among
    // equals.
    std::stable_sort(availableEnemies.begin(), availableEnemies.end(),
                     [](const Enemy& a, const Enemy& b) { return a.levelUnlock > b.levelUnlock; });
    // Plain enemies ignore the unlock level. Each is drawn separately and lands behind all the new
    // ones.
    for (const Enemy& enemy : oldEnemies)
        if (engine::Random::Value() < kPlainEnemyChance) availableEnemies.push_back(enemy);
}

// Draws the plain enemies again, so the queue holds this draw and not that of an earlier
// UpdateAvailableEnemies call.
void EnemySpawnManagerHelper::InitializeEnemyQueue() {
    enemyQueue.clear();
    UpdateAvailableEnemies();
    enemyQueue.assign(availableEnemies.begin(), availableEnemies.end());
}

// A refill can come out empty when no new enemy is unlocked and each plain one fails its draw,
// hence the repeats. Their number is limited so that empty template lists end in an empty result
// instead of an endless loop.
engine::TemplateRef EnemySpawnManagerHelper::GetNextEnemy() {
    for (int attempt = 0; enemyQueue.empty() && attempt < kRefillAttempts; ++attempt) InitializeEnemyQueue();
    if (enemyQueue.empty()) {
        engine::Log::Warning("EnemySpawnManagerHelper: no enemy template to spawn; this tick is skipped");
        return {};
    }
    Enemy next = enemyQueue.front();
    enemyQueue.pop_front();
    return next.prefab;
}

REFLECT_RECORD(EnemySpawnManagerHelper::Enemy, FIELDS(name, prefab, levelUnlock));
REFLECT_COMPONENT(EnemySpawnManagerHelper,
                  FIELDS(_newEnemiesPrefabs, _oldEnemiesPrefabs, newEnemies, oldEnemies, playerLevel, availableEnemies),
                  OPERATIONS(InitializeEnemies, AssignUnlockLevels, UpdateAvailableEnemies, InitializeEnemyQueue));

}  // namespace game
