#pragma once
// ItemType: what an item of the older character and weapon screens is; it picks the unlock rule
// (ItemLockController::CheckItem).

#include "engine/content/EnumInfo.h"

namespace game {

enum class ItemType { WEAPON = 0, PLAYER = 1 };
REFLECT_ENUM(ItemType, WEAPON, PLAYER);

}  // namespace game
