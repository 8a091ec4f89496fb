#pragma once
// PlayerVictoryBehaviour: the player's celebration after the last cover of a level; the value is written to the
// animator int "Victory Behaviour".

#include "engine/content/EnumInfo.h"

namespace game {

enum class PlayerVictoryBehaviour : int { Victory1 = 1, Victory2 = 2, Victory3 = 3, Victory4 = 4, Victory5 = 5 };
REFLECT_ENUM(PlayerVictoryBehaviour, Victory1, Victory2, Victory3, Victory4, Victory5);

}  // namespace game
