/*
 * Every text table is read into its keys first, and only then are the tables compared with each
 * other, because a missing key can be judged only against the full set. Reading reports faults
 * inside one table through a ReadContext, whose errors are moved to the caller's list. A table
 * without an "items" array is dropped, while one with some bad items stays in the comparison with
 * the keys that could be read.
 */
#include "engine/content/StringTableCheck.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/content/AssetRegistry.h"
#include "engine/content/JsonText.h"
#include "engine/content/ReadContext.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"

namespace engine::content {
namespace {

using nlohmann::json;

/// The keys of one readable table, in file order, with the index of the item that first gave each.
struct TableKeys {
    // The display name, used as the file part of error lines, including those that point to this
    // table as the one that has a key.
    std::string source;
    std::vector<std::string> order;
    std::map<std::string, std::size_t, std::less<>> firstItem;
};

/// The item's text "key"; nullopt (reported) when the item is not {"key": text, "value": text}.
std::optional<std::string> ItemKey(const json& item, ReadContext& context) {
    // Both members are tried even after one fails, so an item lacking "key" and "value" gives two
    // errors. The member is pushed before the check so that the error path names it even when it
    // is absent.
    if (!item.is_object()) {
        detail::ReportWrongType(context, item, "an item {\"key\": text, \"value\": text}");
        return std::nullopt;
    }
    std::string key;
    bool ok = true;
    for (const char* member : {"key", "value"}) {
        auto step = context.Push(member);
        std::string text;
        if (!item.contains(member)) {
            context.Error("an item needs a text \"{}\"", member);
            ok = false;
        } else if (!detail::ReadString(item[member], context, text)) {
            ok = false;
        } else if (member == std::string_view("key")) {
            key = std::move(text);
        }
    }
    if (!ok) return std::nullopt;
    return key;
}

/// Reads one table; nullopt when the game could not use it at all (reported).
std::optional<TableKeys> ReadTable(Engine& engine, const std::filesystem::path& file,
                                   std::vector<std::string>& errors) {
    // Nullopt leaves the table out of the comparison, so an unreadable file gives its own error
    // and not one more for each key of the others.
    TableKeys table;
    table.source = engine.Assets().DisplayName(file);
    const std::optional<std::string> text = ReadTextFile(file);
    if (!text) {
        errors.push_back(table.source + ": cannot read the file");
        return std::nullopt;
    }
    json doc;
    std::string parseError;
    if (!ParseJson(*text, table.source, doc, &parseError)) {
        errors.push_back(std::move(parseError));
        return std::nullopt;
    }
    ReadContext context(engine, table.source);
    const auto items = doc.is_object() ? doc.find("items") : doc.end();
    if (items == doc.end()) {
        context.Error("a string table is {\"items\": [{\"key\": text, \"value\": text}, ...]}");
    } else if (!items->is_array()) {
        auto step = context.Push("items");
        detail::ReportWrongType(context, *items, "an array of items");
    } else {
        auto step = context.Push("items");
        for (std::size_t i = 0; i < items->size(); ++i) {
            auto itemStep = context.Push(i);
            std::optional<std::string> key = ItemKey((*items)[i], context);
            // A rejected item records no key. If another table has that key, this one is also
            // reported as lacking it.
            if (!key) continue;
            if (auto first = table.firstItem.find(*key); first != table.firstItem.end()) {
                auto keyStep = context.Push("key");
                context.Error("duplicate key \"{}\" (first at /items/{})", *key, first->second);
                continue;
            }
            // The map takes its copy before the next line moves the string away, so these two
            // steps cannot be swapped.
            table.firstItem.emplace(*key, i);
            table.order.push_back(std::move(*key));
        }
    }
    const bool usable = items != doc.end() && items->is_array();
    for (std::string& e : context.TakeErrors()) errors.push_back(std::move(e));
    if (!usable) return std::nullopt;
    return table;
}

}  // namespace

void CheckStringTables(Engine& engine, std::vector<std::string>& errors) {
    const std::filesystem::path dir = engine.Assets().ContentDir() / "assets" / "text";
    std::vector<TableKeys> tables;
    for (const std::string& name : engine.Assets().TextNames())
        if (std::optional<TableKeys> table = ReadTable(engine, dir / (name + ".json"), errors))
            tables.push_back(std::move(*table));

    // Every key of any table, with the first table that has it, in the order the tables give them.
    std::vector<std::pair<std::string_view, const TableKeys*>> allKeys;
    // The views and pointers refer into `tables`, which must not grow or change from here on.
    std::map<std::string_view, const TableKeys*, std::less<>> seen;
    for (const TableKeys& table : tables)
        for (const std::string& key : table.order)
            if (seen.emplace(key, &table).second) allKeys.emplace_back(key, &table);
    // With keys a, b in the first table and b, c in the second, allKeys is a, b, c: the first
    // table is reported for c and the second for a.
    for (const TableKeys& table : tables)
        for (const auto& [key, owner] : allKeys)
            if (!table.firstItem.contains(key))
                errors.push_back(ReadContext::Format(
                    table.source, "/items",
                    "no item for the key \"" + std::string(key) + "\" (" + owner->source + " has one)"));
}

}  // namespace engine::content
