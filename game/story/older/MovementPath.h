#pragma once
// MovementPath: the three lanes of the older slide's chute, left to right.

#include "engine/content/EnumInfo.h"

namespace game {

enum class MovementPath { LEFT = 0, CENTER = 1, RIGHT = 2 };
REFLECT_ENUM(MovementPath, LEFT, CENTER, RIGHT);

}  // namespace game
