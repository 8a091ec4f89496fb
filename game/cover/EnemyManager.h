#pragma once
// EnemyManager: the table of enemy templates of a cover scene and the spawner that puts enemies into the scene.
// A template is found by the pair (genreId, specie), the first matching row wins. Every spawned enemy goes under one
// container object, "SpawnedEnemyParent", created in the manager's scene when first needed; DestroyEnemies removes
// the container with every enemy under it, and the next spawn creates a new one.

#include <optional>
#include <string>
#include <vector>

#include "engine/content/EnumInfo.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class EnemyManager final : public engine::Component {
    SOAK_COMPONENT(EnemyManager)
public:
    /// Kind of enemy. Only Seek (the unarmed seeker with a sight cone) is treated specially by the covers; whether
    /// an enemy is armed is a property of its template.
    enum class EnemySpecies { Seek = 0, Shoot = 1, SeekWalk = 2, ShootWalk = 3, ShootSit = 4 };

    /// One row of the enemy table.
    struct EnemyStr {
        SOAK_RECORD(EnemyStr)
        /// Shown in the spawn log line.
        std::string enemyName;
        /// Which enemy character; looked up together with `specie`.
        int genreId = 0;
        EnemySpecies specie = EnemySpecies::Seek;
        /// The enemy's object template.
        engine::TemplateRef associateObject;
    };

    std::vector<EnemyStr> enemies;
    /// The container of the spawned enemies; created when first needed.
    engine::Ref<engine::Transform> _spawnedEnemyParent;
    /// The object spawned last.
    engine::Ref<engine::SceneObject> _currentEnemy;

    engine::SceneObject* CurrentEnemy() const { return _currentEnemy.Get(); }

    /// Spawns the template of (genreId, specie) under the container at `spawnPos` (also its rotation when
    /// `changeRot`). Null, with a log line, when the table has no such row or the template cannot be built.
    engine::SceneObject* SpawnEnemy(int genreId, EnemySpecies specie, engine::Transform* spawnPos, bool changeRot);
    /// Destroys the container and every spawned enemy (at the end of the frame); the next spawn makes a new one.
    void DestroyEnemies();
    /// Index of the first row with that pair.
    std::optional<int> FindEnemyIndex(int genreId, EnemySpecies specie) const;
    /// The container, created (an empty object named "SpawnedEnemyParent") when there is none.
    engine::Transform& GetSpawnedEnemyParentTransform();
};

REFLECT_ENUM(EnemyManager::EnemySpecies, Seek, Shoot, SeekWalk, ShootWalk, ShootSit);

}  // namespace game
