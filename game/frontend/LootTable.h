#pragma once
// LootTable: a chest's weighted loot, an asset of kind "loot" (content/assets/loots.json: {"chest_common":
// {"lootItems": [{"lootType": "Coins", "amount": 200, "dropChance": 5, "lootPrefKey": "coins"}, ...]}}).
// Entries are drawn in list order (see Chest::GetRandomLoot).

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

#include "game/frontend/LootItem.h"

namespace engine {
class ReadContext;
}

namespace game {

class LootTable {
public:
    static constexpr std::string_view kAssetKind = "loot";
    /// Reads {"lootItems": [LootItem, ...]}; bad entries are reported with their JSON path.
    static std::unique_ptr<LootTable> FromJson(const nlohmann::json& json, engine::ReadContext& context);

    std::vector<LootItem> lootItems;
};

}  // namespace game
