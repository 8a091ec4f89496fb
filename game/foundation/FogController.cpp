/*
 * Schedules a single delayed call at start that overwrites the global render fog settings; the
 * previous values are not kept, so nothing here can restore them.
 */
#include "game/foundation/FogController.h"

#include "engine/content/Reflect.h"
#include "engine/render/RenderSettings.h"

namespace game {

void FogController::OnStart() {
    // The distances are read when the call fires, so changes made during the delay count.
    Invoke(&FogController::ChangeFog, changeDelay);
}

void FogController::ChangeFog() {
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogMode(engine::FogMode::Linear);
    engine::RenderSettings::SetFogStartDistance(newFogStart);
    engine::RenderSettings::SetFogEndDistance(newFogEnd);
}

REFLECT_COMPONENT(FogController, FIELDS(newFogStart, newFogEnd, changeDelay), RULES(AtLeast(changeDelay, 0)));

}  // namespace game
