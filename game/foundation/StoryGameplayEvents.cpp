/*
 * Claims the shared Instance on waking only when it is empty, and registers the event-raising
 * methods as operations for content.
 */
#include "game/foundation/StoryGameplayEvents.h"

#include "engine/content/Reflect.h"

namespace game {

void StoryGameplayEvents::OnWake() {
    if (!Instance) Instance = SelfRef<StoryGameplayEvents>();
}

REFLECT_COMPONENT(StoryGameplayEvents, OPERATIONS(PlayDeathVFX, OpponentDied, RegenerateEnemy, RegenerateTeam,
                                                  AddPlayerTeamCount, AddEnemyTeamCount, UpdateWaveEnemy));

}  // namespace game
