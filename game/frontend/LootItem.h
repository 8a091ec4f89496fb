#pragma once
// LootItem: one entry of a chest's loot table.

#include <string>

#include "engine/content/TemplateRef.h"
#include "engine/core/TypeInfo.h"
#include "game/frontend/LootType.h"

namespace game {

struct LootItem {
    SOAK_RECORD(LootItem)

    LootItem() = default;
    LootItem(LootType type, int coins) : lootType(type), amount(coins) {}

    LootType lootType = LootType::Coins;
    /// Id of the unlocked item.
    int id = 0;
    /// Prefix of the item's unlock key: the key is this prefix followed by `id` ("playerLocked" + 3). Coin entries
    /// carry one too; it only feeds the ownership test.
    std::string lootPrefKey;
    /// Coins granted by a Coins entry. [>= 0]
    int amount = 0;
    /// Relative weight in the draw. [>= 0]
    float dropChance = 1.0f;
    /// Model shown rising out of the chest when the entry is won. Optional.
    engine::TemplateRef lootPrefab;

    /// The entry's unlock key (`lootPrefKey` + `id`).
    std::string PrefKey() const;
};

}  // namespace game
