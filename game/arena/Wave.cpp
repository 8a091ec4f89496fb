/*
 * Picks the pause that WaveSpawner waits out after a spawn, and registers the wave's fields with a
 * floor of 0 for count and delays.
 */
#include "game/arena/Wave.h"

#include "engine/content/Reflect.h"
#include "engine/core/Random.h"

namespace game {

float Wave::PauseAfterSpawn() const {
    return useRandomDelay ? engine::Random::Range(minDelay, maxDelay) : delay;
}

REFLECT_RECORD(Wave, FIELDS(name, enemy, count, useRandomDelay, minDelay, maxDelay, delay, useHealth, health),
               RULES(AtLeast(count, 0), AtLeast(minDelay, 0), AtLeast(maxDelay, 0), AtLeast(delay, 0)));

}  // namespace game
