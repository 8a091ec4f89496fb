#pragma once
// EnemyVictoryBehaviour: the celebration an armed cover enemy plays when the player dies (animator integer
// "Victory Behaviour" = the value).

#include "engine/content/EnumInfo.h"

namespace game {

enum class EnemyVictoryBehaviour { None = 0, Victory1 = 1, Victory2 = 2, Victory3 = 3, Victory4 = 4 };
REFLECT_ENUM(EnemyVictoryBehaviour, None, Victory1, Victory2, Victory3, Victory4);

}  // namespace game
