/*
 * Computes a tween's total length over its loops and whether it has been played to that end.
 */
#include "engine/tween/TweenCore.h"

#include <limits>

namespace engine {

double TweenCore::FullDuration() const {
    // Tested before the loop count, so a zero-length infinite tween gives 0.
    if (duration <= 0.0) return 0.0;
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return duration * loops;
}

bool TweenCore::IsComplete() const {
    if (!startupDone) return false;
    if (duration <= 0.0) return true;
    return loops >= 0 && elapsed >= FullDuration() - kTweenTimeEpsilon;
}

}  // namespace engine
