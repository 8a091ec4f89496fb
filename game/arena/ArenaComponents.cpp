/*
 * Gives the registry the team battle, its opponent roulette, the wave challenge and the timed wave
 * spawner, one Add per type.
 */
#include "game/arena/ArenaComponents.h"

#include "engine/core/TypeInfo.h"
#include "game/arena/RandomImageController.h"
#include "game/arena/TeamMatchBattle.h"
#include "game/arena/WaveController.h"
#include "game/arena/WaveSpawner.h"

namespace game {

void RegisterArenaComponents(engine::ComponentRegistry& registry) {
    registry.Add<TeamMatchBattle>();
    registry.Add<RandomImageController>();
    registry.Add<WaveController>();
    registry.Add<WaveSpawner>();
}

}  // namespace game
