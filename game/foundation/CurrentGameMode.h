#pragma once
// CurrentGameMode: the game-wide current mode. Not persisted, kept across scene loads, StoryMode until something
// writes it. Home's mode picker and the mode starters write it; analytics and the modes read it. It lives below every
// layer that reads it, so that reading it needs no screen of the front end.

#include "game/foundation/GameModes.h"

namespace game {

struct CurrentGameMode {
    static inline GameModes selected = GameModes::StoryMode;
};

}  // namespace game
