#pragma once
// The content check of the text resources (content/assets/text/*.json, AssetRegistry.h). Each is the string table of
// one language:
//   {"items": [{"key": "select", "value": "Select"}, ...]}
// and every table has the same keys. A table that breaks this is one the game cannot use (it falls back to another
// language, or shows raw keys), so each of these is an error:
//   - malformed JSON, or not the shape above (an item without a text "key" and a text "value");
//   - a key given twice in one table (the game keeps the first);
//   - a key one table has and another lacks (that language shows its fallback text).
// Other members (of the table or of an item) are allowed, as the game ignores them.

#include <string>
#include <vector>

namespace engine {
class Engine;
}  // namespace engine

namespace engine::content {

/// Appends one error line per fault, "<file>: <JSON path>: <message>" (or file:line:column for malformed JSON).
void CheckStringTables(Engine& engine, std::vector<std::string>& errors);

}  // namespace engine::content
