#include "game/arena/ArenaComponents.h"

#include "engine/core/TypeInfo.h"
#include "game/arena/RandomImageController.h"
#include "game/arena/TeamMatchBattle.h"

namespace game {

void RegisterArenaComponents(engine::ComponentRegistry& registry) {
    registry.Add<TeamMatchBattle>();
    registry.Add<RandomImageController>();
}

}  // namespace game
