#include "game/fighters/FightersComponents.h"

#include "engine/content/AssetRegistry.h"
#include "engine/core/TypeInfo.h"
#include "game/fighters/AlertStateBehaviour.h"
#include "game/fighters/AlertTagBehaviour.h"
#include "game/fighters/AttackStateBehaviour.h"
#include "game/fighters/CompanionBehaviour.h"
#include "game/fighters/CoverShooterBehaviour.h"
#include "game/fighters/DistractedStateBehaviour.h"
#include "game/fighters/FleeBehaviour.h"
#include "game/fighters/GoingToCoverBehaviour.h"
#include "game/fighters/NormalStateBehaviour.h"
#include "game/fighters/SetWayPointToPosition.h"
#include "game/fighters/SurprisedStateBehaviour.h"
#include "game/fighters/TovekAI.h"
#include "game/fighters/TovekAICoverManager.h"
#include "game/fighters/TovekAIEnemyManager.h"
#include "game/fighters/TovekAIGetCoverHeight.h"
#include "game/fighters/TovekAIRagdollData.h"

namespace game {

// Behaviours add their lines below the core's.
void RegisterFightersComponents(engine::ComponentRegistry& registry) {
    registry.Add<TovekAI>();
    registry.Add<TovekAIRagdollData>();
    registry.Add<NormalStateBehaviour>();
    registry.Add<AlertStateBehaviour>();
    registry.Add<SurprisedStateBehaviour>();
    registry.Add<DistractedStateBehaviour>();
    registry.Add<AlertTagBehaviour>();
    registry.Add<CompanionBehaviour>();
    registry.Add<FleeBehaviour>();
    registry.Add<SetWayPointToPosition>();
    registry.Add<TovekAIEnemyManager>();
    registry.Add<TovekAISpace::AttackStateBehaviour>();
    registry.Add<TovekAISpace::CoverShooterBehaviour>();
    registry.Add<TovekAISpace::GoingToCoverBehaviour>();
    registry.Add<TovekAICoverManager>();
    registry.Add<TovekAIGetCoverHeight>();
}

}  // namespace game
