#pragma once
// Bounded draws of random navigation points for the fighter's behaviours. A draw "until it is not the zero point"
// would spin for ever where no mesh lies in range; these give up after TovekAI::kMaxPointDraws tries and return the
// caller's fallback instead.

#include "engine/core/Math.h"

namespace game {

class TovekAI;

/// fighter.RandomSpherePoint(point, range, divideRange), drawn again while it gives the zero point, at most
/// TovekAI::kMaxPointDraws times; `fallback` when every try failed.
engine::Vec3 DrawNonZeroSpherePoint(TovekAI& fighter, engine::Vec3 point, float range, bool divideRange,
                                    engine::Vec3 fallback);

}  // namespace game
