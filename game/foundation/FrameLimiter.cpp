/*
 * Hands its frame rate to the engine once, at start; later edits do nothing.
 */
#include "game/foundation/FrameLimiter.h"

#include "engine/content/Reflect.h"
#include "engine/core/Time.h"

namespace game {

void FrameLimiter::OnStart() {
    engine::Time::SetTargetFrameRate(frames);
}

REFLECT_COMPONENT(FrameLimiter, FIELDS(frames), RULES(Above(frames, 0)));

}  // namespace game
