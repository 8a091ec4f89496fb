#pragma once
// AddonType: the kinds of character add-ons, which the add-on shop's tab names.

#include "engine/content/EnumInfo.h"

namespace game {

enum class AddonType { None = 0, Glasses = 1, Hair = 2, Eyes = 3 };

REFLECT_ENUM(AddonType, None, Glasses, Hair, Eyes);

}  // namespace game
