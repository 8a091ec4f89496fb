/*
 * Applies the frame rate once at start; nothing here sets it again later.
 */
#include "game/foundation/TargetFrameRate.h"

#include "engine/content/Reflect.h"
#include "engine/core/Time.h"

namespace game {

void TargetFrameRate::OnStart() {
    engine::Time::SetTargetFrameRate(kFrames);
}

REFLECT_COMPONENT(TargetFrameRate);

}  // namespace game
