#pragma once
// Reading content files as JSON. Comments (// and /* */) are allowed in content. A malformed file is reported as
// "<file>:<line>:<column>: <what is wrong>", the position being that of the character the reader stopped at.
// Arrays and objects nest at most kMaxJsonDepth levels: copying, printing or comparing a value recurses through
// its levels, so a deeper file is refused (at the bracket that goes past the limit) before anything uses it.

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine::content {

/// Levels of arrays and objects a content file may nest. A scene at kMaxObjectDepth (SceneLoader.h) needs about
/// twice that (each object and its "children" array); the game's deepest file nests 14.
inline constexpr int kMaxJsonDepth = 512;

/// Parses `text` into `out`; false with the error (named after `sourceName`) in `error` when it is malformed.
bool ParseJson(std::string_view text, std::string_view sourceName, nlohmann::json& out, std::string* error);

/// 1-based line and column of byte `offset` (0-based) of `text`.
struct TextPosition {
    int line = 1;
    int column = 1;
};
TextPosition PositionOf(std::string_view text, std::size_t offset);

/// The whole file, or nullopt when it cannot be read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file);

}  // namespace engine::content
