#pragma once
// LocalizationData: a string table as read from its text resource: {"items": [{"key": "...", "value": "..."}, ...]}.
// Members other than "items" (and other than "key"/"value" in an item) are ignored; comments are allowed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/LocalizationItem.h"

namespace game {

struct LocalizationData {
    std::vector<LocalizationItem> items;

    /// Reads a table. Malformed JSON or a missing "items" array: nullopt with the reason in `error`. An item
    /// without a text "key" and a text "value" is skipped with a warning naming the table and the item's index.
    static std::optional<LocalizationData> Parse(std::string_view text, std::string_view tableName, std::string* error);
};

}  // namespace game
