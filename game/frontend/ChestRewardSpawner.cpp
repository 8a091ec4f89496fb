/*
 * Keeps at most one reward model on display. SpawnChestRewardItem clears the previous model and
 * coin text, picks an anchor and size by loot type, then grows a fresh copy there. Disabling the
 * component removes the model too, so the display is empty when it is enabled again.
 */
#include "game/frontend/ChestRewardSpawner.h"

#include <stdexcept>

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "game/frontend/PersistantUIManager.h"

namespace game {

void ChestRewardSpawner::OnWake() {
    if (!Instance) Instance = SelfRef<ChestRewardSpawner>();
}

void ChestRewardSpawner::OnDisable() {
    if (spawnedObject) engine::Destroy(spawnedObject.Get());
    spawnedObject.Reset();
}

void ChestRewardSpawner::SpawnChestRewardItem(const LootItem& loot) {
    if (spawnedObject) engine::Destroy(spawnedObject.Get());
    spawnedObject.Reset();
    // Must come before the switch, because the coins case shows this text again with the new
    // amount.
    if (PersistantUIManager::instance) PersistantUIManager::instance->HideCoinRewardText();

    engine::Transform* anchor = nullptr;
    float scale = 1.0f;
    switch (loot.lootType) {
        case LootType::Coins:
            anchor = CoinsSpawnObject.Get();
            scale = 0.5f;
            if (PersistantUIManager::instance) PersistantUIManager::instance->ShowCoinsRewardText(loot.amount);
            break;
        case LootType::Character:
            anchor = CharacterSpawnObject.Get();
            scale = 0.6f;
            break;
        case LootType::Weapon:
            anchor = WeaponSpawnObject.Get();
            scale = 4.0f;
            break;
        case LootType::Glasses:
            anchor = GlassesSpawnObject.Get();
            scale = 1.0f;
            break;
        default: throw std::out_of_range("lootType");
    }
    // Without an anchor or a prefab there is no model, but a coin amount set above stays visible.
    if (!anchor || !loot.lootPrefab.IsSet()) return;
    engine::SceneObject* copy =
        engine::Instantiate(loot.lootPrefab, anchor->Position(), engine::math::Identity(), &anchor->Object());
    if (!copy) return;
    spawnedObject = copy;
    engine::Transform& transform = copy->GetTransform();
    // Zero local angles align the copy with its anchor, whatever rotation it was created with.
    transform.SetLocalEulerAngles(engine::Vec3{0.0f});
    // Starts at nothing so that the tween below has the full size to grow through.
    transform.SetLocalScale(engine::Vec3{0.0f});
    engine::DoScale(transform, scale, 0.5f).SetEase(engine::Ease::OutBack).SetUpdate(true);
}

REFLECT_COMPONENT(ChestRewardSpawner,
                  FIELDS(CharacterSpawnObject, WeaponSpawnObject, GlassesSpawnObject, CoinsSpawnObject));

}  // namespace game
