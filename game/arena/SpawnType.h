#pragma once
// SpawnType: which spawn points a wave spawner draws from.

#include "engine/content/EnumInfo.h"

namespace game {

enum class SpawnType { Animal = 0, Bird = 1 };
REFLECT_ENUM(SpawnType, Animal, Bird);

}  // namespace game
