#pragma once
// KidExpressionName: the facial expressions of the kids' character models. Value v is shown on animator layer
// v + 3 (happy 3 ... disgust 7).

#include "engine/content/EnumInfo.h"

namespace game {

enum class KidExpressionName : int { happy = 0, sad = 1, angry = 2, amazed = 3, disgust = 4 };
REFLECT_ENUM(KidExpressionName, happy, sad, angry, amazed, disgust);

}  // namespace game
