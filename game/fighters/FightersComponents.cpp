#include "game/fighters/FightersComponents.h"

#include "engine/content/AssetRegistry.h"
#include "engine/core/TypeInfo.h"
#include "game/fighters/AttackStateBehaviour.h"
#include "game/fighters/TovekAI.h"
#include "game/fighters/TovekAIEnemyManager.h"
#include "game/fighters/TovekAIRagdollData.h"

namespace game {

// Behaviours add their lines below the core's.
void RegisterFightersComponents(engine::ComponentRegistry& registry) {
    registry.Add<TovekAI>();
    registry.Add<TovekAIRagdollData>();
    registry.Add<TovekAIEnemyManager>();
    registry.Add<TovekAISpace::AttackStateBehaviour>();
}

}  // namespace game
