/*
 * Describes the hair colour list to the shared AddonSelection logic through a single AddonKind,
 * and registers its fields and operations.
 */
#include "game/frontend/HairSelection.h"

#include "engine/content/Reflect.h"

namespace game {

const AddonKind& HairSelection::Kind() const {
    // A function-local static, created once and returned by reference, so callers may keep it. The
    // entries are positional: swapping two pref keys would still compile but mix up stored values.
    static const AddonKind kind{AddonType::Hair,
                                "HairLocked",
                                keys::HairSelectionFirstTime,
                                keys::LastSelectedHairId,
                                keys::SelectedHairColor,
                                keys::AllHairUnlocked,
                                1,
                                2,
                                "No Hair Found With Id: "};
    return kind;
}

// The explicit signature is needed because UnlockHair also has an overload taking an id.
REFLECT_COMPONENT(HairSelection, REFLECT_BASE(AddonSelection),
                  FIELDS(hair, hairContent, hairToggleButtons, currentHair),
                  OPERATIONS(SelectHair, UnlockAllHair, WatchAdToHair, GetAllHairCoinsValue),
                  OPERATION_AS(UnlockHair, void (Self::*)()));

}  // namespace game
