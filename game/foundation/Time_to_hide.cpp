/*
 * Starts a timed routine on each enabling that switches the whole object off, not just this
 * component.
 */
#include "game/foundation/Time_to_hide.h"

#include "engine/content/Reflect.h"

namespace game {

void Time_to_hide::OnEnable() {
    StartRoutine(HideLater());
}

engine::Routine Time_to_hide::HideLater() {
    co_await engine::Wait(time);
    Object().SetActive(false);
}

REFLECT_COMPONENT(Time_to_hide, FIELDS(time), RULES(AtLeast(time, 0)));

}  // namespace game
