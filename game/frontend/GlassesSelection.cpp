/*
 * Supplies the shared AddonSelection logic with what is particular to glasses: the pref keys,
 * limits and message text held in one AddonKind.
 */
#include "game/frontend/GlassesSelection.h"

#include "engine/content/Reflect.h"

namespace game {

const AddonKind& GlassesSelection::Kind() const {
    // Built on the first call and shared by all instances, so the returned reference stays valid.
    // Values are matched by position and must follow AddonKind's field order.
    static const AddonKind kind{AddonType::Glasses,
                                "GlassesLocked",
                                keys::GlassesSelectionFirstTime,
                                keys::LastSelectedGlassesId,
                                keys::SelectedGlassesId,
                                keys::AllGlassesUnlocked,
                                0,
                                2,
                                "No Glasses Found With Id: "};
    return kind;
}

// UnlockGlasses is overloaded, so the signature given to OPERATION_AS picks the version without an
// id.
REFLECT_COMPONENT(GlassesSelection, REFLECT_BASE(AddonSelection),
                  FIELDS(glasses, glassesContent, glassesToggleButtons, currentGlasses),
                  OPERATIONS(SelectGlasses, UnlockAllGlasses, WatchAdToGlasses, GetAllGlassesCoinsValue),
                  OPERATION_AS(UnlockGlasses, void (Self::*)()));

}  // namespace game
