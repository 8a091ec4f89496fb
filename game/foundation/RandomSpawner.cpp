/*
 * Spawns enemies at a spacing from the player and retires them first in, first out. Each spawn
 * runs through placement, mesh and clearance checks, and the list and counter change only once an
 * enemy exists. Both operations adjust the counter and list together, then refresh the label
 * through ShowCounter.
 */
#include "game/foundation/RandomSpawner.h"

#include <string>

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"

namespace game {

namespace {
/// Length at or below which the random point counts as zero.
constexpr float kZeroLength = 0.00001f;
}  // namespace

void RandomSpawner::SpawnEnemy() {
    const engine::Transform* target = player.Get();
    if (!target || enemyPrefabs.empty()) {
        engine::Log::Warning("RandomSpawner on {}: needs a player and enemy templates", Object().Path());
        return;
    }
    engine::Vec3 point = engine::Random::InsideUnitSphere();
    const float length = engine::math::Magnitude(point);
    // Dividing by a length near zero would give an unusable direction; the zero vector puts the
    // candidate at the player's own x and z instead.
    point = length > kZeroLength ? point / length : engine::math::Zero();
    const engine::Vec3 direction(point.x, 0.0f, point.z);
    // The direction is not normalised again after y is dropped: a unit point (0.6, 0.8, 0) with
    // distance 10 lands 6 units away, not 10.
    engine::Vec3 candidate = target->Position() + direction * distanceFromPlayer;
    candidate.y = 0.0f;

    engine::NavMeshHit hit;
    if (!engine::NavMesh::SamplePosition(candidate, hit, kMeshSearchRadius, engine::NavMesh::AllAreas)) return;
    // Tested at the snapped position, since that is where the enemy will stand.
    if (engine::Physics::CheckSphere(hit.position, kClearanceRadius, enemyLayer)) return;

    const engine::TemplateRef& choice =
        enemyPrefabs[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(enemyPrefabs.size())))];
    engine::SceneObject* enemy = engine::Instantiate(choice, hit.position, engine::math::Identity());
    if (!enemy) return;  // the engine has logged why
    activeEnemyList.emplace_back(enemy);
    ++_enemyCounter;
    ShowCounter();
}

void RandomSpawner::RemoveEnemyFromList() {
    // Keeps the counter from dropping and front() from being called on an empty list.
    if (activeEnemyList.empty()) return;
    --_enemyCounter;
    ShowCounter();
    // An entry whose reference is already empty is still erased and counted down.
    if (engine::SceneObject* oldest = activeEnemyList.front().Get()) engine::Destroy(oldest);
    activeEnemyList.erase(activeEnemyList.begin());
}

void RandomSpawner::ShowCounter() {
    if (engine::TextMesh* label = enemyCounterText.Get()) label->text = std::to_string(_enemyCounter);
}

REFLECT_COMPONENT(RandomSpawner,
                  FIELDS(player, distanceFromPlayer, enemyPrefabs, enemyLayer, activeEnemyList, enemyCounterText,
                         _enemyCounter),
                  OPERATIONS(SpawnEnemy, RemoveEnemyFromList));

}  // namespace game
