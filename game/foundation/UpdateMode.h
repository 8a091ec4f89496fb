#pragma once
// UpdateMode: which clock a UI fade follows.

#include "engine/content/EnumInfo.h"

namespace game {

enum class UpdateMode { ScaledTime = 0, UnscaledTime = 1 };
REFLECT_ENUM(UpdateMode, ScaledTime, UnscaledTime);

}  // namespace game
