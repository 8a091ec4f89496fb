#pragma once
// LootType: what a chest's loot entry grants. Eyes and hair are declared but have no reward display: chests'
// tables hold only coins, characters, weapons and glasses.

#include "engine/content/EnumInfo.h"

namespace game {

enum class LootType { Coins = 0, Character = 1, Weapon = 2, Eyes = 3, Hair = 4, Glasses = 5 };
REFLECT_ENUM(LootType, Coins, Character, Weapon, Eyes, Hair, Glasses);

}  // namespace game
