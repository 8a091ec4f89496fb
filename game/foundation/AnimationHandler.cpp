/*
 * Drives an anchored position from the clock alone, so no motion state accumulates between frames.
 */
#include "game/foundation/AnimationHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflect.h"
#include "engine/core/Time.h"

namespace game {

void AnimationHandler::OnStart() {
    rectTransform = GetComponent<engine::RectTransform>();
}

void AnimationHandler::OnUpdate() {
    // Sine values of -1, 0 and 1 give 0, 0.5 and 1, so time zero is the midpoint.
    fraction = (static_cast<float>(std::sin(engine::Time::TimeSinceStart() * speed)) + 1.0f) * 0.5f;
    if (rectTransform) rectTransform->SetAnchoredPosition(Pos1 + (Pos2 - Pos1) * std::clamp(fraction, 0.0f, 1.0f));
}

REFLECT_COMPONENT(AnimationHandler, FIELDS(Pos1, Pos2, speed));

}  // namespace game
