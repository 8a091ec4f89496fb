/*
 * Runs a chest from tap to reset. OpenChest checks the key balance, draws loot, pays, locks the
 * button, stores the reward and only then starts the reward model, lid and sound. Ownership lives
 * in the preferences: GrantLoot writes the entry that IsAlreadyUnlocked reads, so a granted item
 * drops out of later draws. ResetChest undoes the visible changes but leaves keys and loot alone.
 */
#include "game/frontend/Chest.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "game/foundation/Coins.h"
#include "game/frontend/ChestManager.h"
#include "game/frontend/ChestRewardSpawner.h"
#include "game/frontend/KeyManager.h"
#include "game/frontend/PersistantUIManager.h"

namespace game {

namespace {
constexpr int kDrawAttempts = 10;
}

bool Chest::IsAlreadyUnlocked(const LootItem& loot) const {
    return engine::Prefs::GetInt(loot.PrefKey(), 0) == 1;
}

// Walks the running sum of weights until it reaches the drawn position. With weights 50, 30 and 20
// and a draw of 60, the sums 50 and 80 select the second entry; if that one is owned, the walk
// goes on and offers the third. An owned entry's share therefore passes to those after it.
std::optional<LootItem> Chest::GetRandomLoot() const {
    const LootTable* table = lootTable.Get();
    if (!table) return std::nullopt;
    float total = 0.0f;
    for (const LootItem& item : table->lootItems) total += item.dropChance;
    for (int attempt = 0; attempt < kDrawAttempts; ++attempt) {
        const float r = engine::Random::Range(0.0f, total);
        float sum = 0.0f;
        for (const LootItem& item : table->lootItems) {
            sum += item.dropChance;
            if (r > sum) continue;
            if (item.lootType == LootType::Coins || !IsAlreadyUnlocked(item)) return item;
        }
    }
    // Also the result for an empty table, whose inner loop never runs.
    return std::nullopt;
}

// Coins add up on each grant, while other loot is a one-time switch stored as 1 under its own key.
void Chest::GrantLoot(const LootItem& loot) const {
    if (loot.lootType == LootType::Coins) {
        coins::Add(loot.amount);
        engine::Log::Info("Granted {} Coins.", loot.amount);
        return;
    }
    if (IsAlreadyUnlocked(loot)) {
        engine::Log::Info("Loot already unlocked: {} (ID: {}) - Skipping.", engine::EnumName(loot.lootType), loot.id);
        return;
    }
    engine::Prefs::SetInt(loot.PrefKey(), 1);
    engine::Log::Info("Loot granted: {} (ID: {})", engine::EnumName(loot.lootType), loot.id);
}

// May return null, in which case OpenChest carries on without locking a button.
engine::Button* Chest::PressedButton() const {
    if (button) return button.Get();
    if (engine::SceneObject* selected = engine::EventSystem::Current().SelectedObject())
        if (auto* pressed = selected->GetComponent<engine::Button>()) return pressed;
    return GetComponentInChildren<engine::Button>(true);
}

void Chest::OpenChest() {
    ChestManager* manager = ChestManager::Instance.Get();
    KeyManager* wallet = KeyManager::Instance.Get();
    if (!manager || !wallet) {
        engine::Log::Warning("Chest on {}: no chest manager or key wallet; the chest stays closed", Object().Path());
        return;
    }
    const int cost = manager->requiredKeysToOpenChest;
    if (wallet->GetKeys() < cost) {
        wallet->UseKey(cost);  // refuses, with its "Not enough keys!" line
        return;
    }
    std::optional<LootItem> loot = GetRandomLoot();
    if (!loot) {
        engine::Log::Error("Chest HX_Reward Not Found");
        return;
    }
    // The wallet has the last word: if it refuses here, nothing has been granted or shown yet.
    if (!wallet->UseKey(cost)) return;
    if (engine::Button* pressed = PressedButton()) {
        // Remembered so that ResetChest re-enables the same button that is disabled here.
        button = pressed;
        pressed->SetInteractable(false);
    }
    if (PersistantUIManager::instance) PersistantUIManager::instance->HideQuestionMarkIcon();
    // Granted before the display, so the reward is already recorded if the spawner throws for a
    // type it cannot show.
    GrantLoot(*loot);
    if (ChestRewardSpawner::Instance) ChestRewardSpawner::Instance->SpawnChestRewardItem(*loot);
    ChestOpenAnimation();
    if (ChestManager::Instance && ChestManager::Instance->ChestOpenAudioSource)
        ChestManager::Instance->ChestOpenAudioSource->Play();
}

void Chest::ChestOpenAnimation() {
    if (ChestManager::Instance && ChestManager::Instance->stars) ChestManager::Instance->stars->Play();
    if (!ChestTop) return;
    // The callback holds this copy instead of the chest itself, and tests it again when the lid
    // stops a second later.
    engine::Ref<engine::SceneObject> lit = shine;
    engine::DoLocalRotate(ChestTop->GetTransform(), engine::Vec3{-120.0f, 0.0f, 0.0f}, 1.0f)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true)
        .OnComplete([lit] {
            if (lit) lit->SetActive(true);
        });
}

void Chest::ResetChest() {
    if (shine) shine->SetActive(false);
    if (ChestTop) {
        engine::Tweens::Kill(ChestTop->GetTransform());  // an opening still running must not reopen the lid
        ChestTop->GetTransform().SetLocalEulerAngles(engine::Vec3{0.0f});
    }
    if (button) button->SetInteractable(true);
}

REFLECT_COMPONENT(Chest, FIELDS(lootTable, ChestTop, button, shine), OPERATIONS(OpenChest, ResetChest));

}  // namespace game
