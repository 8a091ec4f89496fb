/*
 * Builds an entry's unlock key from its prefix and id, and declares the record's fields and lower
 * bounds.
 */
#include "game/frontend/LootItem.h"

#include "engine/content/Reflect.h"
#include "game/foundation/PrefKeys.h"

namespace game {

std::string LootItem::PrefKey() const {
    return keys::WithId(lootPrefKey, id);
}

REFLECT_RECORD(LootItem, FIELDS(lootType, id, lootPrefKey, amount, dropChance, lootPrefab),
               RULES(AtLeast(amount, 0), AtLeast(dropChance, 0)));

}  // namespace game
