/*
 * Counts completed levels, hands out keys and resets the chests as a group. IncreaseLevel feeds
 * KeyManager through RewardKey, and CanShowChestRewardPanel compares the stored key count with the
 * price of one chest.
 */
#include "game/frontend/ChestManager.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/Chest.h"
#include "game/frontend/KeyManager.h"
#include "game/frontend/PersistantUIManager.h"

namespace game {

void ChestManager::OnWake() {
    const PersistantUIManager* overlay = GetComponentInParent<PersistantUIManager>();
    const bool discardedCopy = overlay && PersistantUIManager::instance && PersistantUIManager::instance != overlay;
    if (!discardedCopy) Instance = SelfRef<ChestManager>();
}

int ChestManager::GetChestLevel() const {
    return keys::Get(keys::ChestLevel);
}

void ChestManager::RewardKey() {
    if (KeyManager::Instance)
        KeyManager::Instance->AddKeys(1);
    else
        engine::Log::Warning("ChestManager: no KeyManager in this run; the key of this level is lost");
}

void ChestManager::IncreaseLevel() {
    const int level = GetChestLevel() + 1;
    // The new count decides: going from 2 to 3 gives a key, 4 and 5 give none, 6 gives the next.
    // The count is stored even when no KeyManager could take the key.
    if (level % 3 == 0) RewardKey();
    keys::Set(keys::ChestLevel, level);
    engine::Log::Info("Chest Level Inscreased{}", level);
}

bool ChestManager::CanShowChestRewardPanel() const {
    // Reads the stored count directly, so the answer does not depend on a KeyManager being
    // present.
    return keys::Get(keys::Keys) >= requiredKeysToOpenChest;
}

void ChestManager::ResetChests() {
    if (stars) stars->Stop();
    for (const engine::Ref<Chest>& chest : chests)
        if (chest) chest->ResetChest();
    if (PersistantUIManager::instance) PersistantUIManager::instance->HideCoinRewardText();
}

REFLECT_COMPONENT(ChestManager, FIELDS(chests, requiredKeysToOpenChest, stars, ChestOpenAudioSource),
                  RULES(AtLeast(requiredKeysToOpenChest, 0)), OPERATIONS(IncreaseLevel, ResetChests));

}  // namespace game
