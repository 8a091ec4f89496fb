// Easing curves at known points.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tween/Ease.h"

namespace engine::test {
namespace {

// Compares the easing functions with known values. A table of curve, time and expected result
// feeds one parameterized test, while separate tests check the end points of the listed curves,
// the shape of the spring and the effect of the optional parameters. All of them go through
// easing::Evaluate, which takes the curve, the time and, if given, the parameters.
struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

class EaseAtKnownPoints : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EaseAtKnownPoints, MatchesTheClassicFormula) {
    const EasePoint& p = GetParam();
    // The table values are rounded to about five decimals, so the tolerance must stay wider than
    // that rounding.
    EXPECT_NEAR(easing::Evaluate(p.ease, p.t), p.expected, 1e-4f) << EnumName(p.ease) << " at " << p.t;
}

INSTANTIATE_TEST_SUITE_P(
    Table, EaseAtKnownPoints,
    ::testing::Values(EasePoint{Ease::Linear, 0.3f, 0.3f}, EasePoint{Ease::InSine, 0.5f, 0.29289f},
                      EasePoint{Ease::OutSine, 0.5f, 0.70711f}, EasePoint{Ease::InOutSine, 0.25f, 0.14645f},
                      EasePoint{Ease::InQuad, 0.5f, 0.25f}, EasePoint{Ease::OutQuad, 0.5f, 0.75f},
                      EasePoint{Ease::InOutQuad, 0.25f, 0.125f}, EasePoint{Ease::InOutQuad, 0.75f, 0.875f},
                      EasePoint{Ease::InCubic, 0.5f, 0.125f}, EasePoint{Ease::OutCubic, 0.5f, 0.875f},
                      EasePoint{Ease::InOutCubic, 0.25f, 0.0625f}, EasePoint{Ease::InQuart, 0.5f, 0.0625f},
                      EasePoint{Ease::OutQuart, 0.5f, 0.9375f}, EasePoint{Ease::InQuint, 0.5f, 0.03125f},
                      EasePoint{Ease::OutQuint, 0.5f, 0.96875f}, EasePoint{Ease::InExpo, 0.5f, 0.03125f},
                      EasePoint{Ease::OutExpo, 0.5f, 0.96875f}, EasePoint{Ease::InOutExpo, 0.25f, 0.015625f},
                      EasePoint{Ease::InCirc, 0.5f, 0.13397f}, EasePoint{Ease::OutCirc, 0.5f, 0.86603f},
                      // Back with overshoot 1.70158 dips to about -0.1 and overshoots to about 1.1.
                      EasePoint{Ease::InBack, 0.5f, -0.08770f}, EasePoint{Ease::OutBack, 0.5f, 1.08770f},
                      EasePoint{Ease::InOutBack, 0.25f, -0.09968f}, EasePoint{Ease::OutBounce, 0.5f, 0.765625f},
                      EasePoint{Ease::OutBounce, 0.2f, 0.3025f}, EasePoint{Ease::InBounce, 0.5f, 0.234375f},
                      EasePoint{Ease::InOutBounce, 0.25f, 0.1171875f}, EasePoint{Ease::OutElastic, 0.1f, 1.25f},
                      EasePoint{Ease::InElastic, 0.9f, -0.25f},
                      // Input outside [0, 1] is clamped.
                      EasePoint{Ease::OutQuad, -1.0f, 0.0f}, EasePoint{Ease::InQuad, 2.0f, 1.0f}),
    [](const auto& p) { return EnumName(p.param.ease) + "_" + std::to_string(p.index); });

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    const EnumInfo* info = EnumInfoOf<Ease>();
    // Must stop the test here, as the loop reads through this pointer.
    ASSERT_NE(info, nullptr);
    // Walks the registered values of the enum, so a curve added to that list is checked without a
    // change here.
    for (const auto& [name, value] : info->values) {
        const auto ease = static_cast<Ease>(value);
        EXPECT_NEAR(easing::Evaluate(ease, 0.0f), 0.0f, 1e-6f) << name;
        EXPECT_NEAR(easing::Evaluate(ease, 1.0f), 1.0f, 1e-6f) << name;
    }
}

TEST(Ease, SpringOvershootsOnceAndSettles) {
    float peak = 0.0f;
    // Samples the curve in steps of 0.01 and keeps the highest value; the bounds below ask for an
    // overshoot between 5 and 30 percent.
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, easing::Evaluate(Ease::Spring, i / 100.0f));
    EXPECT_GT(peak, 1.05f);
    EXPECT_LT(peak, 1.3f);
    EXPECT_NEAR(easing::Evaluate(Ease::Spring, 0.95f), 1.0f, 0.02f);
}

TEST(Ease, ParametersChangeOvershootAndAmplitude) {
    // Without overshoot the result equals OutCubic in the table: 1 - 0.5^3 = 0.875.
    EXPECT_NEAR(easing::Evaluate(Ease::OutBack, 0.5f, {.overshoot = 0.0f}), 0.875f, 1e-5f);  // plain cubic
    EaseParams wide{.amplitude = 2.0f, .period = 0.5f};
    // Compares distances from the end value 1. The default curve gives 1.25 at 0.1, a distance of
    // 0.25, so the wide one must be more than 0.125 away on either side.
    EXPECT_GT(std::fabs(easing::Evaluate(Ease::OutElastic, 0.1f, wide) - 1.0f),
              std::fabs(easing::Evaluate(Ease::OutElastic, 0.1f) - 1.0f) * 0.5f);
    EXPECT_NE(easing::Evaluate(Ease::OutElastic, 0.3f, wide), easing::Evaluate(Ease::OutElastic, 0.3f));
}

}  // namespace
}  // namespace engine::test
