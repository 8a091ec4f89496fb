#pragma once
// Easing curves: pure functions from linear progress t in [0, 1] to eased progress. Every curve starts at 0 and
// ends at 1; Back, Elastic and Spring leave [0, 1] in between (overshoot). Input outside [0, 1] is clamped.
//
// Classic parameters: Back takes an overshoot (1.70158 gives about 10 % overshoot); Elastic takes an amplitude
// (values below 1 act as 1) and a period in units of t (0: the curve's own, 0.3, or 0.45 for InOutElastic).

#include "engine/content/EnumInfo.h"

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    /// Rushes past the end, swings back and settles (about 1.08 at its peak).
    Spring,
};
REFLECT_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
             InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc, OutCirc,
             InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce, OutBounce,
             InOutBounce, Spring);

struct EaseParams {
    float overshoot = 1.70158f;  ///< Back curves: how far past the end they swing. [>= 0]
    float amplitude = 1.0f;      ///< Elastic curves: peak size. [>= 1; smaller acts as 1]
    float period = 0.0f;         ///< Elastic curves: oscillation period in units of t; 0 = the curve's own.
};

namespace easing {

/// Eased progress of `ease` at linear progress `t` (clamped to [0, 1]) with the classic parameters.
float Evaluate(Ease ease, float t);
float Evaluate(Ease ease, float t, const EaseParams& params);

}  // namespace easing
}  // namespace engine
