/*
 * Hands the owning object to the engine's delayed destruction on enable, using the reflected
 * timer.
 */
#include "game/foundation/Destroy.h"

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"

namespace game {

void Destroy::PlayDeathVFX() {}

void Destroy::OnEnable() {
    engine::Destroy(Object(), timer);
}

REFLECT_COMPONENT(Destroy, FIELDS(timer), RULES(AtLeast(timer, 0)), OPERATIONS(PlayDeathVFX));

}  // namespace game
