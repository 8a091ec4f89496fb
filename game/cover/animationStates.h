#pragma once
// animationStates: what the cover player is doing, as its animation state machine (PlayerAnimationController)
// tracks it. `Idle` is never requested by the game; `Cover` is transient and always moves on to `CoverIdle`.

#include "engine/content/EnumInfo.h"

namespace game {

enum class animationStates : int { Idle = 0, Run = 1, Shoot = 2, Cover = 3, Death = 4, CoverIdle = 5 };
REFLECT_ENUM(animationStates, Idle, Run, Shoot, Cover, Death, CoverIdle);

}  // namespace game
