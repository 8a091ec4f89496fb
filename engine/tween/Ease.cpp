/*
 * Turns a progress value t into an eased value for the chosen curve. Evaluate clamps t to 0..1 and
 * then picks a formula, calling the helpers above it for bounce and elastic curves. In the sine,
 * power and circular families, Out is In run backwards, 1 - In(1 - t), and InOut joins half-size
 * copies of both at t = 0.5. Elastic, back and spring curves can leave 0..1 on the way, so callers
 * must not rely on that range.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine::easing {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

float OutBounce(float t) {
    // n is d squared, so the first parabola reaches 1 exactly at t = 1 / d. Each later arc is
    // centred between its bounces and lifted to meet 1 at its edges: at t = 2 / d the second gives
    // 0.25 + 0.75.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}

/// Shift of the sine so that it passes through the curve's ends, for amplitude `a` and period `p`.
float ElasticShift(float& a, float p) {
    // The amplitude is a reference because the caller must use the raised value too. Below 1,
    // asin(1 / a) would be NaN; p / 4 is what the formula below gives for a = 1.
    if (a < 1.0f) {
        a = 1.0f;
        return p / 4.0f;
    }
    return p / kTwoPi * std::asin(1.0f / a);
}

float InElastic(float t, float a, float p) {
    // The ends are returned directly because the decay never reaches zero: at t = 0 its factor is
    // still 2^-10, about 0.001.
    if (t <= 0.0f || t >= 1.0f) return t;
    const float s = ElasticShift(a, p);
    t -= 1.0f;
    // The shift makes the sine -1 / a at t = 0, so the curve arrives at exactly 1 whatever the
    // amplitude.
    return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kTwoPi / p));
}

float OutElastic(float t, float a, float p) {
    if (t <= 0.0f || t >= 1.0f) return t;
    const float s = ElasticShift(a, p);
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
}

float InOutElastic(float t, float a, float p) {
    if (t <= 0.0f || t >= 1.0f) return t;
    const float s = ElasticShift(a, p);
    // Maps t to -1..1 so the halves meet at 0, where the sine is -1 / a and both formulas give
    // 0.5.
    t = t * 2.0f - 1.0f;
    if (t < 0.0f) return -0.5f * (a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kTwoPi / p));
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / p) * 0.5f + 1.0f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    return Evaluate(ease, t, EaseParams{});
}

float Evaluate(Ease ease, float t, const EaseParams& params) {
    // Besides holding the ends, the clamp keeps the circular curves from taking the square root of
    // a negative number.
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float s = params.overshoot;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: {
            const float u = t - 1.0f;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.0f * t * t * t * t;
            const float u = t - 1.0f;
            return 1.0f - 8.0f * u * u * u * u;
        }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = t - 1.0f;
            return u * u * u * u * u + 1.0f;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            const float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u * u * u + 1.0f;
        }
        // The power alone would start at 2^-10 instead of 0, hence the separate case; OutExpo has
        // the same gap at its end.
        case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f || t >= 1.0f) return t;
            // For t = 0.25 this is 0.5 * 2^-5, about 0.016.
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
            return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: {
            const float u = t - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
        }
        // A period of 0 or less selects the curve's own default, which also keeps the helpers from
        // dividing by zero.
        case Ease::InElastic: return InElastic(t, params.amplitude, params.period > 0.0f ? params.period : 0.3f);
        case Ease::OutElastic: return OutElastic(t, params.amplitude, params.period > 0.0f ? params.period : 0.3f);
        case Ease::InOutElastic: return InOutElastic(t, params.amplitude, params.period > 0.0f ? params.period : 0.45f);
        // The term in s pulls the curve below 0 first: with s = 1.7 and t = 0.5 it gives 0.25 *
        // (1.35 - 1.7), about -0.09.
        case Ease::InBack: return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // Halving each arc would also halve its overshoot, so s is enlarged first. With s =
            // 1.7, k is about 2.59, which doubles the dip from 0.1 to 0.2 and leaves 0.1 after
            // halving.
            const float k = s * 1.525f;
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * (u * u * ((k + 1.0f) * u - k));
            u -= 2.0f;
            return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
        }
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        // Each half runs a full bounce at double speed and half height; both give 0.5 at the join.
        case Ease::InOutBounce: return t < 0.5f ? InBounce(t * 2.0f) * 0.5f : OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
        case Ease::Spring: {
            const float u = 1.0f - t;
            // The ends need no special case: at t = 0 the sine and t are both 0, and at t = 1 u is
            // 0, which removes the swing and leaves 1. In between, the swing speeds up as t grows
            // and fades with u.
            return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(u, 2.2f) + t) * (1.0f + 1.2f * u);
        }
    }
    // A value outside the enum falls back to linear.
    return t;
}

}  // namespace engine::easing
