#pragma once
// EnemyAnimationStates: the state of a cover enemy. Every value but Null also names an animator bool of the
// enemy's controller ("Idle", "Seek", "Run", "Shoot", "Dead"); only one of them is set at a time. Shoot is never
// entered as a state: the firing loop sets the "Shoot" bool itself while the enemy stays in Seek.

#include "engine/content/EnumInfo.h"

namespace game {

enum class EnemyAnimationStates { Null = 0, Idle = 1, Seek = 2, Run = 3, Shoot = 4, Dead = 5 };
REFLECT_ENUM(EnemyAnimationStates, Null, Idle, Seek, Run, Shoot, Dead);

}  // namespace game
