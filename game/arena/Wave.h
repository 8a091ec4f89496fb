#pragma once
// Wave: one entry of a wave spawner's list: `count` copies of `enemy`, each spawn followed by a pause (a uniform
// draw in [minDelay, maxDelay] with `useRandomDelay`, else `delay`). The health fields are carried for content and
// have no effect on the spawn.

#include <string>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"

namespace game {

struct Wave {
    SOAK_RECORD(Wave)
    std::string name;
    engine::TemplateRef enemy;
    int count = 0;
    bool useRandomDelay = false;
    float minDelay = 0.0f;
    float maxDelay = 0.0f;
    float delay = 0.0f;
    bool useHealth = false;
    int health = 0;

    /// The pause after one spawn of this wave, seconds.
    float PauseAfterSpawn() const;
};

}  // namespace game
