/*
 * Turns JSON text into a list of key and text pairs in file order. A wrong overall shape rejects
 * the table, while a bad item costs only itself. Duplicate keys stay in the list;
 * LocalizationManager settles them when it fills its map.
 */
#include "game/foundation/LocalizationData.h"

#include <nlohmann/json.hpp>

#include "engine/content/JsonText.h"
#include "engine/core/Log.h"

namespace game {

std::optional<LocalizationData> LocalizationData::Parse(std::string_view text, std::string_view tableName,
                                                        std::string* error) {
    nlohmann::json json;
    std::string parseError;
    if (!engine::content::ParseJson(text, tableName, json, &parseError)) {
        if (error) *error = parseError;
        return std::nullopt;
    }
    const auto items = json.is_object() ? json.find("items") : json.end();
    // An empty array passes and gives an empty table, not an error.
    if (!json.is_object() || items == json.end() || !items->is_array()) {
        if (error) *error = "the table is not an object with an array \"items\"";
        return std::nullopt;
    }
    LocalizationData data;
    data.items.reserve(items->size());
    for (std::size_t i = 0; i < items->size(); ++i) {
        const nlohmann::json& item = (*items)[i];
        const auto key = item.is_object() ? item.find("key") : item.end();
        const auto value = item.is_object() ? item.find("value") : item.end();
        // The end checks come before the type checks so that no missing member is dereferenced. If
        // the second of three items has a number as its value, items 0 and 2 are kept and the
        // warning names 1.
        if (!item.is_object() || key == item.end() || value == item.end() || !key->is_string() || !value->is_string()) {
            engine::Log::Warning("String table \"{}\": item {} has no text \"key\" and \"value\"; skipped", tableName,
                                 i);
            continue;
        }
        data.items.push_back({key->get<std::string>(), value->get<std::string>()});
    }
    return data;
}

}  // namespace game
