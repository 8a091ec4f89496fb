/*
 * Computes punch and shake offsets. A punch comes straight from progress; a shake has two steps,
 * ShakePoints drawing random turning points and SampleShake interpolating through that list, so
 * sampling the same progress twice gives the same offset.
 */
#include "engine/tween/TweenShapes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RandomSource.h"

namespace engine {

Vec3 TweenShapes::Punch(Vec3 punch, float t, int vibrato, float elasticity) {
    if (t <= 0.0f || t >= 1.0f) return math::Zero();
    const float halfSwings = static_cast<float>(std::max(vibrato, 0) + 1);
    float wave = std::sin(t * halfSwings * math::Pi);
    // With vibrato 1 there are 2 half-swings: at t = 0.75 the sine is -1, elasticity 0.5 halves
    // it, and the fade of 0.25 leaves -0.125 x punch.
    if (wave < 0.0f) wave *= math::Clamp01(elasticity);
    return punch * (wave * (1.0f - t));
}

std::vector<Vec3> TweenShapes::ShakePoints(RandomSource& random, float duration, Vec3 strength, int vibrato,
                                           float randomness, bool fadeOut) {
    const int count = std::max(1, static_cast<int>(std::lround(std::max(vibrato, 0) * std::max(duration, 0.0f))));
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    std::vector<Vec3> points;
    points.reserve(static_cast<size_t>(count));
    Vec3 direction = random.OnUnitSphere();
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            // Turn back, then off the reversal about an axis across it.
            const Vec3 back = -direction;
            // The cross product is zero when the random vector is parallel to back. Up is tried
            // next, then Right for a vertical back, so the rotation has a real axis.
            Vec3 axis = math::Normalized(math::Cross(back, random.OnUnitSphere()));
            if (axis == math::Zero()) axis = math::Normalized(math::Cross(back, math::Up()));
            if (axis == math::Zero()) axis = math::Right();
            direction = math::Normalized(math::AngleAxis(random.Range(-randomness, randomness), axis) * back);
        }
        const float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count) : 1.0f;
        points.push_back(direction * strength * fade);
    }
    return points;
}

Vec3 TweenShapes::SampleShake(const std::vector<Vec3>& points, float t) {
    if (points.empty() || t <= 0.0f || t >= 1.0f) return math::Zero();
    const int segments = static_cast<int>(points.size()) + 1;
    const float scaled = t * static_cast<float>(segments);
    // Rounding can lift scaled to segments when t is just under 1; the cap keeps the index valid.
    // With 3 points there are 4 segments, and t = 0.375 lies halfway from points[0] to points[1].
    const int segment = std::min(static_cast<int>(scaled), segments - 1);
    const float k = scaled - static_cast<float>(segment);
    const Vec3 from = segment == 0 ? math::Zero() : points[static_cast<size_t>(segment - 1)];
    const Vec3 to = segment == segments - 1 ? math::Zero() : points[static_cast<size_t>(segment)];
    return from + (to - from) * k;
}

}  // namespace engine
