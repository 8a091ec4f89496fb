#pragma once
// The conventions of the cover mode's data that the level designer's tools keep: how an enemy template's name gives
// its enemy table record, and the sizes an enemy may be given.
//
// Template names: the genre id is the first run of decimal digits in the name. "Seek Walk" in the name makes the
// record "<genre>-Seek Walk" of species SeekWalk, else "Seek" makes "<genre>-Seek" (Seek); then, independently,
// "Shoot Walk" makes "<genre>-Shoot Walk" (ShootWalk), else "Shoot" makes "<genre>-Shoot" (Shoot), so a name matching
// both groups ends with the second group's values, and one matching neither gets no enemy name and species Seek.
// ShootSit is never given. "Kid 7 Shoot Walk" becomes "7-Shoot Walk", genre 7, ShootWalk. A name without digits (or
// with a genre id too large for an int) cannot be read.
//
// Sizes: below 0.05 an enemy size becomes 0, below 0.15 0.1, below 0.25 0.2, else 0.3.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/cover/EnemyManager.h"

namespace game {

struct ParsedEnemyTemplateName {
    std::string enemyName;
    int genreId = 0;
    EnemyManager::EnemySpecies specie = EnemyManager::EnemySpecies::Seek;
    /// What the parse found, one line per group matched (the designer's log).
    std::vector<std::string> notes;
};

/// The record a template named `name` gives; none when the name holds no genre id.
std::optional<ParsedEnemyTemplateName> ParseEnemyTemplateName(std::string_view name);

/// The allowed enemy size nearest below `size` by the snapping rule.
float SnapEnemySize(float size);

}  // namespace game
