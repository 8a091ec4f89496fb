#pragma once
// SpawnState: where a wave spawner is in its cycle (counting down to a wave, spawning it, waiting for it to die).

#include "engine/content/EnumInfo.h"

namespace game {

enum class SpawnState { Spawning = 0, Waiting = 1, Counting = 2 };
REFLECT_ENUM(SpawnState, Spawning, Waiting, Counting);

}  // namespace game
