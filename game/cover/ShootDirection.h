#pragma once
// ShootDirection: the side of its cover from which the player shoots at an enemy. The cover picks the side camera
// from it, and the player leans out to that side (+1 right, -1 left).

#include "engine/content/EnumInfo.h"

namespace game {

enum class ShootDirection { Right = 0, Left = 1 };
REFLECT_ENUM(ShootDirection, Right, Left);

}  // namespace game
