#pragma once
// ChestRewardSpawner: shows the model of the loot just won, rising out of the chest (scale 0 to its size over
// 0.5 s, real time). `Instance` is the first spawner woken. Eyes and hair have no display: showing one throws
// std::out_of_range, so loot tables hold only coins, characters, weapons and glasses.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/frontend/LootItem.h"

namespace game {

class ChestRewardSpawner final : public engine::Component {
    SOAK_COMPONENT(ChestRewardSpawner)
public:
    static inline engine::Ref<ChestRewardSpawner> Instance;

    engine::Ref<engine::Transform> CharacterSpawnObject;
    engine::Ref<engine::Transform> WeaponSpawnObject;
    engine::Ref<engine::Transform> GlassesSpawnObject;
    engine::Ref<engine::Transform> CoinsSpawnObject;
    /// The reward model shown now.
    engine::Ref<engine::SceneObject> spawnedObject;

    void SpawnChestRewardItem(const LootItem& loot);

protected:
    void OnWake() override;
    void OnDisable() override;
};

}  // namespace game
