/*
 * Adds the environment manager, the HUD panels and their helper components to the engine's
 * component registry.
 */
#include "game/cover/EnvironmentAndHudComponents.h"

#include "engine/core/TypeInfo.h"
#include "game/cover/EnvironmentManager.h"
#include "game/cover/LevelCompletePanel.h"
#include "game/cover/LevelDotsHandler.h"
#include "game/cover/LevelFailedPanel.h"
#include "game/cover/PausePanel.h"
#include "game/cover/UIManager.h"
#include "game/cover/UnscaledTimeParticle.h"

namespace game {

// A component added to this group needs both its header included above and its own Add line here.
void RegisterEnvironmentAndHudComponents(engine::ComponentRegistry& registry) {
    registry.Add<EnvironmentManager>();
    registry.Add<UIManager>();
    registry.Add<LevelCompletePanel>();
    registry.Add<LevelFailedPanel>();
    registry.Add<PausePanel>();
    registry.Add<LevelDotsHandler>();
    registry.Add<UnscaledTimeParticle>();
}

}  // namespace game
