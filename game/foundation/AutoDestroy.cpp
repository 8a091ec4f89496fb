/*
 * Runs each destroy request as a routine of its own, so after several calls the wait that ends
 * first destroys the object.
 */
#include "game/foundation/AutoDestroy.h"

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"

namespace game {

void AutoDestroy::DestroyMe(float delay) {
    StartRoutine(WaitThenDestroy(delay));
}

engine::Routine AutoDestroy::WaitThenDestroy(float delay) {
    co_await engine::Wait(delay);
    engine::Destroy(Object());
}

REFLECT_COMPONENT(AutoDestroy, OPERATIONS(DestroyMe));

}  // namespace game
