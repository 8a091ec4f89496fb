/*
 * Exposes the three events to reflection, so content can fill them.
 */
#include "game/foundation/QvEventTrigger.h"

#include "engine/content/Reflect.h"

namespace game {

REFLECT_COMPONENT(QvEventTrigger, FIELDS(onStartEvents, onEnableEvents, onDisableEvents));

}  // namespace game
