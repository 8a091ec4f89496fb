#pragma once
// BasicSoundType: the two sounds of the older screens' SoundsManager.

#include "engine/content/EnumInfo.h"

namespace game {

enum class BasicSoundType { ButtonSound = 0, EventSound = 1 };
REFLECT_ENUM(BasicSoundType, ButtonSound, EventSound);

}  // namespace game
