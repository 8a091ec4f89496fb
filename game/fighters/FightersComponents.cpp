#include "game/fighters/FightersComponents.h"

#include "engine/content/AssetRegistry.h"
#include "engine/core/TypeInfo.h"
#include "game/fighters/CoverShooterBehaviour.h"
#include "game/fighters/GoingToCoverBehaviour.h"
#include "game/fighters/TovekAI.h"
#include "game/fighters/TovekAICoverManager.h"
#include "game/fighters/TovekAIGetCoverHeight.h"
#include "game/fighters/TovekAIRagdollData.h"

namespace game {

// Behaviours add their lines below the core's.
void RegisterFightersComponents(engine::ComponentRegistry& registry) {
    registry.Add<TovekAI>();
    registry.Add<TovekAIRagdollData>();
    registry.Add<TovekAISpace::CoverShooterBehaviour>();
    registry.Add<TovekAISpace::GoingToCoverBehaviour>();
    registry.Add<TovekAICoverManager>();
    registry.Add<TovekAIGetCoverHeight>();
}

}  // namespace game
