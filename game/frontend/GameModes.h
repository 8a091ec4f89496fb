#pragma once
// The game modes are foundation's (every layer reads the current one); the front end's screens name them here.

#include "game/foundation/GameModes.h"
