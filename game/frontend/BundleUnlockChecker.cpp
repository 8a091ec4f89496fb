/*
 * Watches one settings flag every update and, once it reads 1, hides the object it sits on through
 * a delayed call to DisableObject.
 */
#include "game/frontend/BundleUnlockChecker.h"

#include <stdexcept>

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/GameSettings.h"

namespace game {

int BundleUnlockChecker::UnlockAllFlag(BundleType type) {
    switch (type) {
        case BundleType::Player: return GameSettings::AllPlayersUnlocked();
        case BundleType::Weapon: return GameSettings::AllWeaponsUnlocked();
        case BundleType::Level: return GameSettings::AllLevelsUnlocked();
        case BundleType::Glasses: return GameSettings::AllGlassesUnlocked();
        case BundleType::Hair: return GameSettings::AllHairUnlocked();
        case BundleType::Eyes: return GameSettings::AllEyesUnlocked();
    }
    // Each case above returns, so only a number matching no enumerator gets here.
    throw std::out_of_range("bundleType");
}

void BundleUnlockChecker::OnUpdate() {
    // The test is for exactly 1, so a flag holding 0 or some other number leaves the control
    // showing.
    if (UnlockAllFlag(bundleType) == 1 && Object().ActiveInHierarchy())
        Invoke(&BundleUnlockChecker::DisableObject, 0.3f);
}

void BundleUnlockChecker::DisableObject() {
    Object().SetActive(false);
}

REFLECT_COMPONENT(BundleUnlockChecker, FIELDS(bundleType), OPERATIONS(DisableObject));

}  // namespace game
