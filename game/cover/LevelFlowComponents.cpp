/*
 * Adds the level-flow component types to the engine's component registry, in one call.
 */
#include "game/cover/LevelFlowComponents.h"

#include "engine/core/TypeInfo.h"
#include "game/cover/BossChallengeManager.h"
#include "game/cover/CasualTutorial.h"
#include "game/cover/LevelHandler.h"
#include "game/cover/LevelManager.h"
#include "game/cover/Managers.h"
#include "game/cover/SceneResetManager.h"
#include "game/cover/SpawendBulletManager.h"
#include "game/cover/TimeManager.h"

namespace game {

// A new level-flow component needs its own Add line here, next to its include, to be registered
// along with the others.
void RegisterLevelFlowComponents(engine::ComponentRegistry& registry) {
    registry.Add<Managers>();
    registry.Add<LevelManager>();
    registry.Add<BossChallengeManager>();
    registry.Add<CasualTutorial>();
    registry.Add<LevelHandler>();
    registry.Add<TimeManager>();
    registry.Add<SceneResetManager>();
    registry.Add<SpawendBulletManager>();
}

}  // namespace game
