#pragma once
// RandomSpawner: puts enemies around the player for staged shots.
//
// SpawnEnemy(): a random horizontal direction (x and z of a normalised random point in the unit sphere) gives a
// candidate `distanceFromPlayer` from the player at height 0; it is snapped to the nav mesh within 1 unit (any
// area). It gives up when no mesh is that near or when a collider of `enemyLayer` lies within 3 units; otherwise it
// creates a random template of `enemyPrefabs` there, keeps it in `activeEnemyList` and shows the count.
// RemoveEnemyFromList(): destroys the oldest enemy and shows the lower count.

#include <vector>

#include "engine/content/LayerMask.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/TextMesh.h"

namespace game {

class RandomSpawner final : public engine::Component {
    SOAK_COMPONENT(RandomSpawner)
public:
    /// Metres around the candidate searched for the nav mesh.
    static constexpr float kMeshSearchRadius = 1.0f;
    /// Metres around the spot that must be free of enemies.
    static constexpr float kClearanceRadius = 3.0f;

    engine::Ref<engine::Transform> player;
    /// Metres from the player (horizontally at most this; less when the random point is steep).
    float distanceFromPlayer = 0.0f;
    std::vector<engine::TemplateRef> enemyPrefabs;
    /// Layers of the enemies' colliders.
    engine::LayerMask enemyLayer;
    /// Spawned enemies, oldest first.
    std::vector<engine::Ref<engine::SceneObject>> activeEnemyList;
    engine::Ref<engine::TextMesh> enemyCounterText;
    int _enemyCounter = 0;

    void SpawnEnemy();
    void RemoveEnemyFromList();

private:
    void ShowCounter();
};

}  // namespace game
