/*
 * Registers a marker with the current HudMarkerSystem on enable and answers visibility and
 * distance queries, looking the system up again for each one.
 */
#include "engine/packages/HudMarker.h"

#include "engine/content/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/packages/HudMarkerSystem.h"

namespace engine {

REFLECT_COMPONENT(HudMarker, FIELDS(icon, showInRadar, showIndicator, showInCompass, showInMinimap));

void HudMarker::OnEnable() {
    // Without a current system nothing is registered here; a system enabled later collects the
    // marker in its own OnEnable.
    if (HudMarkerSystem* s = HudMarkerSystem::Current()) s->AddElement(this);
}

bool HudMarker::IsVisible() const {
    return IsActiveAndEnabled() && HudMarkerSystem::Current() != nullptr;
}

float HudMarker::DistanceToPlayer() const {
    const HudMarkerSystem* s = HudMarkerSystem::Current();
    const Transform* player = s ? s->playerController.Get() : nullptr;
    if (!player) return math::Infinity;
    return math::Distance(player->Position(), GetTransform().Position());
}

bool HudMarker::IsInRadarRange() const {
    const HudMarkerSystem* s = HudMarkerSystem::Current();
    // With no player the distance is infinite, which fails any finite radius.
    return IsVisible() && showInRadar && s && s->useRadar && DistanceToPlayer() <= s->radarRadius;
}

}  // namespace engine
