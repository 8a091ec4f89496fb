/*
 * Gathers the cover mode's registration into one call by passing the same registry to each group's
 * function in turn. A new group needs its include and its call here, while a type that joins an
 * existing group only has to be added in that group's own function.
 */
#include "game/cover/CoverComponents.h"

#include "game/cover/CoverChainComponents.h"
#include "game/cover/EnemyComponents.h"
#include "game/cover/EnvironmentAndHudComponents.h"
#include "game/cover/ExpressionComponents.h"
#include "game/cover/HitFeedbackComponents.h"
#include "game/cover/LevelFlowComponents.h"
#include "game/cover/LookAtComponents.h"
#include "game/cover/PlayerAnimationAndCameraComponents.h"
#include "game/cover/PlayerComponents.h"
#include "game/cover/WeaponComponents.h"

namespace game {

void RegisterCoverComponents(engine::ComponentRegistry& registry) {
    RegisterHitFeedbackComponents(registry);
    RegisterExpressionComponents(registry);
    RegisterLevelFlowComponents(registry);
    RegisterCoverChainComponents(registry);
    RegisterEnemyComponents(registry);
    RegisterPlayerComponents(registry);
    RegisterPlayerAnimationAndCameraComponents(registry);
    RegisterWeaponComponents(registry);
    RegisterEnvironmentAndHudComponents(registry);
    RegisterLookAtComponents(registry);
}

}  // namespace game
