/*
 * Turns a genre and species pair into a placed enemy: a table lookup picks the row, its template
 * is instantiated under a shared container, and the result is moved to the spawn point. The
 * container is created on first demand and reused by later spawns, so destroying that one object
 * clears the enemies under it, and the next spawn builds another.
 */
#include "game/cover/EnemyManager.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace game {

namespace {
constexpr const char* kContainerName = "SpawnedEnemyParent";
}

// Linear search in table order, so with duplicate pairs the first row wins: if rows 1 and 2 both
// match, the result is 1. An empty table gives nullopt.
std::optional<int> EnemyManager::FindEnemyIndex(int genreId, EnemySpecies specie) const {
    for (std::size_t i = 0; i < enemies.size(); ++i)
        if (enemies[i].genreId == genreId && enemies[i].specie == specie) return static_cast<int>(i);
    return std::nullopt;
}

engine::Transform& EnemyManager::GetSpawnedEnemyParentTransform() {
    // A container on its way out (DestroyEnemies earlier this frame) counts as none.
    if (_spawnedEnemyParent && !_spawnedEnemyParent->Object().IsDestroying()) return *_spawnedEnemyParent;
    engine::Engine& engine = GetEngine();
    engine::SceneObject* container = nullptr;
    if (engine::Scene* scene = Object().GetScene()) {
        // In the manager's own scene, so that unloading the cover scene takes the enemies with it.
        container = &engine.Adopt(engine.NewDetachedObject(kContainerName), *scene, nullptr);
    } else {
        container = &engine.CreateObject(kContainerName);
    }
    _spawnedEnemyParent = &container->GetTransform();
    return container->GetTransform();
}

// Returns null, leaving `_currentEnemy` as it was, when no row matches or the template can't be
// instantiated. A null `spawnPos` is tolerated.
engine::SceneObject* EnemyManager::SpawnEnemy(int genreId, EnemySpecies specie, engine::Transform* spawnPos,
                                              bool changeRot) {
    const std::optional<int> index = FindEnemyIndex(genreId, specie);
    if (!index) {
        engine::Log::Warning("No enemy found with Genre ID: " + std::to_string(genreId) +
                             " Specie: " + engine::EnumName(specie));
        return nullptr;
    }
    const EnemyStr& row = enemies[static_cast<std::size_t>(*index)];
    // The container is obtained before the template is tried, so a failed instantiate can still
    // leave an empty container behind.
    engine::SceneObject* enemy = engine::Instantiate(row.associateObject, &GetSpawnedEnemyParentTransform().Object());
    if (!enemy) return nullptr;  // the instantiate names the template that failed

    engine::Vec3 position = engine::math::Zero();
    if (spawnPos) {
        position = spawnPos->Position();
    } else {
        engine::Log::Warning("EnemyManager on {}: enemy \"{}\" has no spawn position; it is placed at the origin",
                             Object().Path(), row.enemyName);
    }
    engine::Transform& transform = enemy->GetTransform();
    engine::Rigidbody* body = enemy->GetComponent<engine::Rigidbody>();
    if (body) {
        // The body gets the same position as the transform so the two agree, and zero velocities
        // so the enemy starts at rest.
        body->SetPosition(position);
        body->SetVelocity(engine::math::Zero());
        body->SetAngularVelocity(engine::math::Zero());
    }
    transform.SetPosition(position);
    engine::Log::Info("Spawning Enemy: {} At Position: ({:.2f}, {:.2f}, {:.2f})", row.enemyName, position.x, position.y,
                      position.z);
    // Without `changeRot` or a spawn point, the rotation from instantiation stays.
    if (changeRot && spawnPos) {
        transform.SetRotation(spawnPos->Rotation());
        if (body) body->SetRotation(transform.Rotation());
    }
    _currentEnemy = enemy;
    return enemy;
}

void EnemyManager::DestroyEnemies() {
    if (_spawnedEnemyParent) engine::Destroy(_spawnedEnemyParent->Object());
    // Dropping the reference makes the next spawn create a fresh container; with none present, the
    // whole call is harmless.
    _spawnedEnemyParent.Reset();
}

REFLECT_RECORD(EnemyManager::EnemyStr, FIELDS(enemyName, genreId, specie, associateObject));
REFLECT_COMPONENT(EnemyManager, FIELDS(enemies), OPERATIONS(DestroyEnemies));

}  // namespace game
