#pragma once
// GameModes: the game's modes, chosen on Home's mode picker (the current one is in CurrentGameMode.h). The value
// names are part of per-mode preference keys and of the analytics event names, so they are spelled exactly so and
// must never be renamed.

#include "engine/content/EnumInfo.h"

namespace game {

enum class GameModes { StoryMode = 0, CasualMode = 1, WavesMode = 2, RopeMode = 3, MiniGame = 4, TeamMatch = 5 };
REFLECT_ENUM(GameModes, StoryMode, CasualMode, WavesMode, RopeMode, MiniGame, TeamMatch);

}  // namespace game
