/*
 * Registers the record's two references as fields that content can fill.
 */
#include "game/foundation/TextPopUpEffectsStr.h"

#include "engine/content/Reflect.h"

namespace game {

REFLECT_RECORD(TextPopUpEffectsStr, FIELDS(anim, fx));

}  // namespace game
