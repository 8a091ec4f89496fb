/*
 * Adds the module's nine component types to the registry it is given. A new component of this
 * module needs its header included above and its own Add call in the function below.
 */
#include "engine/packages/PackagesComponents.h"

#include "engine/core/TypeInfo.h"
#include "engine/packages/HudMarker.h"
#include "engine/packages/HudMarkerSystem.h"
#include "engine/packages/Joystick.h"
#include "engine/packages/SplineComputer.h"
#include "engine/packages/SplineFollower.h"
#include "engine/packages/TouchButton.h"
#include "engine/packages/TouchButtonSpriteAnimator.h"
#include "engine/packages/UiParticleEffect.h"
#include "engine/packages/VisionCone.h"

namespace engine {

void RegisterPackagesComponents(ComponentRegistry& registry) {
    // Each type is passed as a template argument, so its full definition must be visible here; a
    // forward declaration would not do for types the registry has to create.
    registry.Add<SplineComputer>();
    registry.Add<SplineFollower>();
    registry.Add<Joystick>();
    registry.Add<TouchButton>();
    registry.Add<TouchButtonSpriteAnimator>();
    registry.Add<HudMarkerSystem>();
    registry.Add<HudMarker>();
    registry.Add<UiParticleEffect>();
    registry.Add<VisionCone>();
}

}  // namespace engine
