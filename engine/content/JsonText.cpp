#include "engine/content/JsonText.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>
#include <vector>

namespace engine::content {
namespace {

/// Whether arrays and objects nest deeper than `maxDepth` in `value`, walked without recursion.
bool NestsDeeperThan(const nlohmann::json& value, int maxDepth) {
    std::vector<std::pair<const nlohmann::json*, int>> pending{{&value, 1}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node->is_structured()) continue;
        if (depth > maxDepth) return true;
        for (const nlohmann::json& child : *node)
            if (child.is_structured()) pending.emplace_back(&child, depth + 1);
    }
    return false;
}

/// The offset of the first '[' or '{' that opens a level past `maxDepth`, outside strings and comments; npos when
/// the text nests no deeper.
std::size_t FindNestingPast(std::string_view text, int maxDepth) {
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            i = text.find('\n', i);
            if (i == std::string_view::npos) break;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            i = text.find("*/", i + 2);
            if (i == std::string_view::npos) break;
            ++i;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

}  // namespace

TextPosition PositionOf(std::string_view text, std::size_t offset) {
    TextPosition pos;
    offset = std::min(offset, text.size());
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++pos.line;
            pos.column = 1;
        } else {
            ++pos.column;
        }
    }
    return pos;
}

bool ParseJson(std::string_view text, std::string_view sourceName, nlohmann::json& out, std::string* error) {
    try {
        // The reader itself does not recurse (neither does freeing what it read): a value too deep is refused after.
        nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, true, true);
        if (NestsDeeperThan(parsed, kMaxJsonDepth)) {
            const TextPosition pos = PositionOf(text, FindNestingPast(text, kMaxJsonDepth));
            if (error)
                *error = std::string(sourceName) + ":" + std::to_string(pos.line) + ":" + std::to_string(pos.column) +
                         ": arrays and objects are nested more than " + std::to_string(kMaxJsonDepth) + " levels deep";
            return false;
        }
        out = std::move(parsed);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        // `byte` counts the characters read, the offending one included (1-based); 0 for empty input.
        const std::size_t offset = e.byte > 0 ? e.byte - 1 : 0;
        const TextPosition pos = PositionOf(text, offset);
        // The library's text reads "[json.exception.parse_error.101] parse error at line 1, column 2: <what>".
        std::string what = e.what();
        if (auto at = what.find("parse error"); at != std::string::npos) {
            if (auto colon = what.find(": ", at); colon != std::string::npos) what = what.substr(colon + 2);
        }
        if (error)
            *error = std::string(sourceName) + ":" + std::to_string(pos.line) + ":" + std::to_string(pos.column) +
                     ": " + what;
        return false;
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = std::string(sourceName) + ": " + e.what();
        return false;
    }
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

}  // namespace engine::content
