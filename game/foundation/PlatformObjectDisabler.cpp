/*
 * Tests the run's platform on each enabling and, on a match, switches off this object and those in
 * its list; nothing here switches them on again.
 */
#include "game/foundation/PlatformObjectDisabler.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"

namespace game {

void PlatformObjectDisabler::OnEnable() {
    Check();
}

void PlatformObjectDisabler::Check() {
    if (!GameSettings::Instance) {
        engine::Log::Warning("PlatformObjectDisabler on {}: no GameSettings in this run; nothing hidden",
                             Object().Path());
        return;
    }
    if (GameSettings::Instance->platform != disableOnPlatform) return;
    // Deactivating its own object does not end this call, so the loop below still hides the
    // others.
    Object().SetActive(false);
    for (const auto& object : associatedObjects)
        if (object) object->SetActive(false);
}

REFLECT_COMPONENT(PlatformObjectDisabler, FIELDS(disableOnPlatform, associatedObjects, gameSettings),
                  OPERATIONS(Check));

}  // namespace game
