#pragma once
// Language: the language ids of the preference "SelectedLanguage" as the picture setters read them. Other ids can
// be stored; code that picks by language treats them as English.

#include "engine/content/EnumInfo.h"

namespace game {

enum class Language : int { English = 0, Chinese = 1, Vietnamese = 2 };
REFLECT_ENUM(Language, English, Chinese, Vietnamese);

}  // namespace game
