/*
 * Reads a loot table from JSON, reporting problems through the read context while still returning
 * a table.
 */
#include "game/frontend/LootTable.h"

#include <nlohmann/json.hpp>

#include "engine/content/ReadContext.h"
#include "engine/content/Reflect.h"

namespace game {

std::unique_ptr<LootTable> LootTable::FromJson(const nlohmann::json& json, engine::ReadContext& context) {
    auto table = std::make_unique<LootTable>();
    if (!json.is_object()) {
        context.Error("a loot table is an object {{\"lootItems\": [...]}}");
        // The result is empty here, not null, so only the context shows that reading failed.
        return table;
    }
    for (const auto& [key, value] : json.items()) {
        // Held for the whole iteration so that errors below are reported under this key.
        auto step = context.Push(key);
        if (key == "lootItems")
            engine::content::ReadValue(table->lootItems, value, context);
        else
            context.Error("unknown member \"{}\" of a loot table (lootItems)", key);
    }
    return table;
}

}  // namespace game
