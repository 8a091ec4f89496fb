#pragma once
// The shapes of punch and shake tweens, as pure functions of progress (the tweens in TransformTweens.h add them to
// the start value).

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class RandomSource;

class TweenShapes {
public:
    /// Offset of a punch at progress `t` in [0, 1]: a sine towards `punch` and back, `vibrato` + 1 half-swings,
    /// shrinking linearly to 0 at t = 1 (so it ends exactly where it started). `elasticity` in [0, 1] scales the
    /// swings to the opposite side (0: it never goes past the start). The first peak is about 0.95 x `punch` with
    /// vibrato 10. [vibrato >= 0]
    static Vec3 Punch(Vec3 punch, float t, int vibrato, float elasticity);

    /// The turning points of a shake: round(vibrato x duration) points (at least 1), each a direction that turns
    /// back from the previous one by up to `randomness` degrees off the straight reversal ([0, 180]), scaled by
    /// `strength` per axis and, when `fadeOut`, shrinking to 1/n of it at the last point. Draws from `random`.
    static std::vector<Vec3> ShakePoints(RandomSource& random, float duration, Vec3 strength, int vibrato,
                                         float randomness, bool fadeOut);
    /// Offset at progress `t`: straight lines from 0 through every point and back to 0, equal time each.
    static Vec3 SampleShake(const std::vector<Vec3>& points, float t);
};

}  // namespace engine
