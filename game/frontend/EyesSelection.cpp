/*
 * Supplies the eyes-specific keys, type and texts that the shared AddonSelection code works with.
 */
#include "game/frontend/EyesSelection.h"

#include "engine/content/Reflect.h"

namespace game {

const AddonKind& EyesSelection::Kind() const {
    // Built once and shared by all instances; values are matched by position, so their order
    // matters.
    static const AddonKind kind{AddonType::Eyes,
                                "eyesLocked",
                                keys::EyesSelectionFirstTime,
                                keys::LastSelectedEyesId,
                                keys::SelectedEyeMaterial,
                                keys::AllEyesUnlocked,
                                1,
                                1,
                                "No eyes Found With Id: "};
    return kind;
}

// UnlockEyes has two overloads, so the no-argument one is named by its signature.
REFLECT_COMPONENT(EyesSelection, REFLECT_BASE(AddonSelection),
                  FIELDS(eyes, eyesContent, eyesToggleButtons, currenteyes),
                  OPERATIONS(SelectEyes, UnlockAllEyes, WatchAdToEye, GetAllEyesCoinsValue),
                  OPERATION_AS(UnlockEyes, void (Self::*)()));

}  // namespace game
