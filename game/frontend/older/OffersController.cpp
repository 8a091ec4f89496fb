/*
 * Claims the shared instance on start, so the order in which copies start decides which one is
 * kept.
 */
#include "game/frontend/older/OffersController.h"

#include "engine/content/Reflect.h"

namespace game {

void OffersController::OnStart() {
    // This test must come before the claim: a later copy leaves here, so it is never marked to
    // outlive its scene.
    if (Instance) return;
    Instance = SelfRef<OffersController>();
    KeepAcrossSceneLoads();
}

REFLECT_COMPONENT(OffersController, FIELDS(offerCanvas),
                  OPERATIONS(EnablePlayerUnlockOffer, DisablePlayerUnlockOffer, EnableLevelUnlockOffer,
                             DisableLevelUnlockOffer, EnableWeaponUnlockOffer, DisableWeaponUnlockOffer,
                             EnableGlassesUnlockOffer, DisableGlassesUnlockOffer, EnableHairUnlockOffer,
                             DisableHairUnlockOffer, EnableEyesUnlockOffer, DisableEyesUnlockOffer));

}  // namespace game
