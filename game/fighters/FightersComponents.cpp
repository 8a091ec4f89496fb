#include "game/fighters/FightersComponents.h"

#include "engine/content/AssetRegistry.h"
#include "engine/core/TypeInfo.h"
#include "game/fighters/HitStateBehaviour.h"
#include "game/fighters/TovekAI.h"
#include "game/fighters/TovekAIDistanceCulling.h"
#include "game/fighters/TovekAIDistraction.h"
#include "game/fighters/TovekAIEnemyManager.h"
#include "game/fighters/TovekAIRagdollData.h"

namespace game {

// Behaviours add their lines below the core's.
void RegisterFightersComponents(engine::ComponentRegistry& registry) {
    registry.Add<TovekAI>();
    registry.Add<TovekAIRagdollData>();
    registry.Add<TovekAIEnemyManager>();
    registry.Add<TovekAISpace::HitStateBehaviour>();
    registry.Add<TovekAIDistanceCulling>();
    registry.Add<TovekAIDistraction>();
}

}  // namespace game
