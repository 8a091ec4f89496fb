/*
 * Retries a random point a bounded number of times. Zero marks a failed draw, so a point exactly
 * at the world origin is drawn again too.
 */
#include "game/fighters/FighterPointDraws.h"

#include "game/fighters/TovekAI.h"

namespace game {

engine::Vec3 DrawNonZeroSpherePoint(TovekAI& fighter, engine::Vec3 point, float range, bool divideRange,
                                    engine::Vec3 fallback) {
    for (int attempt = 0; attempt < TovekAI::kMaxPointDraws; ++attempt) {
        const engine::Vec3 drawn = fighter.RandomSpherePoint(point, range, divideRange);
        if (drawn != engine::math::Zero()) return drawn;
    }
    return fallback;
}

}  // namespace game
