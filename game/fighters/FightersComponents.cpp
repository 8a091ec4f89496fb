/*
 * Enters the fighter component types of this folder into the registry the caller passes in, one
 * Add per type, so that content can create them. The function keeps no state of its own; the
 * registry receives everything. Each type is a template argument, so a new component needs both
 * its header above and a line below. Helpers that are not components, such as the roster entry and
 * the gun-aim interface, have no line.
 */
#include "game/fighters/FightersComponents.h"

#include "engine/content/AssetRegistry.h"
#include "engine/core/TypeInfo.h"
#include "game/fighters/AgentField.h"
#include "game/fighters/AgentHealth.h"
#include "game/fighters/AlertStateBehaviour.h"
#include "game/fighters/AlertTagBehaviour.h"
#include "game/fighters/AttackStateBehaviour.h"
#include "game/fighters/AutoFire.h"
#include "game/fighters/ChangeState.h"
#include "game/fighters/CompanionBehaviour.h"
#include "game/fighters/CoverShooterBehaviour.h"
#include "game/fighters/DeathDemoScript.h"
#include "game/fighters/DistractedStateBehaviour.h"
#include "game/fighters/DropCube.h"
#include "game/fighters/FireSpeed.h"
#include "game/fighters/FleeBehaviour.h"
#include "game/fighters/GoingToCoverBehaviour.h"
#include "game/fighters/HealthBarTovek.h"
#include "game/fighters/HealthUI.h"
#include "game/fighters/HitStateBehaviour.h"
#include "game/fighters/NormalStateBehaviour.h"
#include "game/fighters/ReSpawnerTeam.h"
#include "game/fighters/SetWayPointToPosition.h"
#include "game/fighters/SurprisedStateBehaviour.h"
#include "game/fighters/TovekAI.h"
#include "game/fighters/TovekAICoverManager.h"
#include "game/fighters/TovekAIDemoClickToDistract.h"
#include "game/fighters/TovekAIDemoFlagAttack.h"
#include "game/fighters/TovekAIDemoHealth.h"
#include "game/fighters/TovekAIDemoMoveCharacter.h"
#include "game/fighters/TovekAIDemoPlayHitSound.h"
#include "game/fighters/TovekAIDemoShoot.h"
#include "game/fighters/TovekAIDemoTurnInvisible.h"
#include "game/fighters/TovekAIDistanceCulling.h"
#include "game/fighters/TovekAIDistraction.h"
#include "game/fighters/TovekAIEnemyManager.h"
#include "game/fighters/TovekAIGetCoverHeight.h"
#include "game/fighters/TovekAIRagdollData.h"
#include "game/fighters/TovekDamage.h"
#include "game/fighters/UCCDamage.h"

namespace game {

// Behaviours add their lines below the core's.
void RegisterFightersComponents(engine::ComponentRegistry& registry) {
    registry.Add<TovekAI>();
    registry.Add<TovekAIRagdollData>();
    // State behaviours.
    registry.Add<NormalStateBehaviour>();
    registry.Add<AlertStateBehaviour>();
    registry.Add<SurprisedStateBehaviour>();
    // Takes its speeds and animations from the normal and alert patrols on the same object when
    // its references are unset, so content that uses it usually needs those two types as well.
    registry.Add<DistractedStateBehaviour>();
    registry.Add<AlertTagBehaviour>();
    registry.Add<CompanionBehaviour>();
    registry.Add<FleeBehaviour>();
    registry.Add<SetWayPointToPosition>();
    // This type and the next both fight for a fighter; coverShooterMode decides which of them is
    // asked whether calls from others are answered.
    registry.Add<TovekAISpace::AttackStateBehaviour>();
    registry.Add<TovekAISpace::CoverShooterBehaviour>();
    registry.Add<TovekAISpace::GoingToCoverBehaviour>();
    registry.Add<TovekAICoverManager>();
    registry.Add<TovekAIGetCoverHeight>();
    // Damage, health bars, the gun and the team-battle add-ons.
    registry.Add<UCCDamage>();
    registry.Add<HealthBarTovek>();
    // The gun asks a FighterGunAim on its own object for the target point. That interface is
    // implemented by a shooting behaviour beside its Component base, so it is found through the
    // behaviour and not registered itself.
    registry.Add<TovekAIDemo::Shoot>();
    // Adds only the type; its content fields and their limits are declared by REFLECT_COMPONENT in
    // its own source file.
    registry.Add<FireSpeed>();
    registry.Add<TovekDamage>();
    registry.Add<AgentHealth>();
    registry.Add<ReSpawnerTeam>();
    registry.Add<AgentField>();
    registry.Add<AutoFire>();
    // Demonstration scripts.
    registry.Add<TovekAIDemo::ClickToDistract>();
    registry.Add<TovekAIDemo::FlagAttack>();
    registry.Add<TovekAIDemo::PlayHitSound>();
    // A separate type from AgentHealth above; the namespace qualifier keeps the short name
    // distinct.
    registry.Add<TovekAIDemo::Health>();
    registry.Add<TovekAIDemo::MoveCharacter>();
    registry.Add<TovekAIDemo::TurnInvisible>();
    registry.Add<ChangeState>();
    registry.Add<DeathDemoScript>();
    registry.Add<DropCube>();
    registry.Add<HealthUI>();
    // A state behaviour like those in the first group, although it is listed among the
    // demonstration scripts.
    registry.Add<TovekAISpace::HitStateBehaviour>();
    // Scene-level helpers.
    registry.Add<TovekAIEnemyManager>();
    registry.Add<TovekAIDistanceCulling>();
    registry.Add<TovekAIDistraction>();
}

}  // namespace game
