/*
 * Turns template names into enemy records and rounds enemy sizes to the allowed steps, keeping no
 * state between calls. Parsing needs a genre number first and then works by plain substring
 * search. In each pair the longer phrase is tested first, because a name with "Seek Walk" also
 * contains "Seek".
 */
#include "game/cover/CoverDataConventions.h"

#include <cctype>
#include <charconv>

namespace game {

namespace {

/// The first run of decimal digits of `name`, as an int; none without digits or when it does not fit.
std::optional<int> FirstNumber(std::string_view name) {
    // The casts to unsigned char below matter: std::isdigit is undefined for negative values,
    // which a plain char can hold for non-ASCII text.
    size_t begin = 0;
    while (begin < name.size() && !std::isdigit(static_cast<unsigned char>(name[begin]))) ++begin;
    if (begin == name.size()) return std::nullopt;
    size_t end = begin;
    while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end]))) ++end;
    int value = 0;
    const auto [last, ec] = std::from_chars(name.data() + begin, name.data() + end, value);
    // Catches a run of digits too large for an int: "99999999999" gives none rather than a cut-off
    // number.
    if (ec != std::errc() || last != name.data() + end) return std::nullopt;
    return value;
}

// Case counts: "seek" does not match "Seek".
bool Contains(std::string_view name, std::string_view part) {
    return name.find(part) != std::string_view::npos;
}

}  // namespace

std::optional<ParsedEnemyTemplateName> ParseEnemyTemplateName(std::string_view name) {
    const std::optional<int> genre = FirstNumber(name);
    if (!genre) return std::nullopt;
    ParsedEnemyTemplateName out;
    out.genreId = *genre;
    // Built from the parsed number, not from the text, so leading zeros vanish: "Kid 007 Seek"
    // gives "7-Seek".
    const std::string id = std::to_string(*genre);
    const std::string quoted(name);
    if (Contains(name, "Seek Walk")) {
        out.enemyName = id + "-Seek Walk";
        out.specie = EnemyManager::EnemySpecies::SeekWalk;
        out.notes.push_back(quoted + " contains both 'Seek' and 'Walk'. Performing SeekWalk action.");
    } else if (Contains(name, "Seek")) {
        out.enemyName = id + "-Seek";
        out.specie = EnemyManager::EnemySpecies::Seek;
        out.notes.push_back(quoted + " contains 'Seek'. Performing Seek action.");
    }
    // Not an else of the group above: "3 Seek Shoot" is first "3-Seek", then overwritten with
    // "3-Shoot", and keeps both notes.
    if (Contains(name, "Shoot Walk")) {
        out.enemyName = id + "-Shoot Walk";
        out.specie = EnemyManager::EnemySpecies::ShootWalk;
        out.notes.push_back(quoted + " contains both 'Shoot' and 'Walk'. Performing ShootWalk action.");
    } else if (Contains(name, "Shoot")) {
        out.enemyName = id + "-Shoot";
        out.specie = EnemyManager::EnemySpecies::Shoot;
        out.notes.push_back(quoted + " contains 'Shoot'. Performing Shoot action.");
    }
    return out;
}

// The limits lie midway between the steps, so 0.14 gives 0.1 and 0.16 gives 0.2. Negative sizes
// become 0 and anything from 0.25 up is held at 0.3.
float SnapEnemySize(float size) {
    if (size < 0.05f) return 0.0f;
    if (size < 0.15f) return 0.1f;
    if (size < 0.25f) return 0.2f;
    return 0.3f;
}

}  // namespace game
