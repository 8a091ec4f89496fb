#pragma once
// OffersController: the run-long holder of the unlock offers. The first one started becomes `Instance` and survives
// scene loads; a later copy stays in its scene and leaves `Instance` alone. The offer operations are hooks for the
// scenes to bind and do nothing yet.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

namespace game {

class OffersController final : public engine::Component {
    SOAK_COMPONENT(OffersController)
public:
    static inline engine::Ref<OffersController> Instance;

    /// Carried for the offers' layout; not read.
    engine::Ref<engine::Canvas> offerCanvas;

    void EnablePlayerUnlockOffer() {}
    void DisablePlayerUnlockOffer() {}
    void EnableLevelUnlockOffer() {}
    void DisableLevelUnlockOffer() {}
    void EnableWeaponUnlockOffer() {}
    void DisableWeaponUnlockOffer() {}
    void EnableGlassesUnlockOffer() {}
    void DisableGlassesUnlockOffer() {}
    void EnableHairUnlockOffer() {}
    void DisableHairUnlockOffer() {}
    void EnableEyesUnlockOffer() {}
    void DisableEyesUnlockOffer() {}

protected:
    void OnStart() override;
};

}  // namespace game
