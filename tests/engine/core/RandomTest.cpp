#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Log.h"
#include "engine/core/RandomSource.h"

namespace engine {
namespace {

TEST(Random, SameSeedSameSequence) {
    RandomSource a(1234);
    RandomSource b(1234);
    RandomSource other(1235);
    int differences = 0;
    for (int i = 0; i < 200; ++i) {
        const float va = a.Value();
        ASSERT_EQ(va, b.Value());
        ASSERT_EQ(a.Range(-50, 50), b.Range(-50, 50));
        ASSERT_EQ(a.OnUnitSphere(), b.OnUnitSphere());
        if (va != other.Value()) ++differences;
        other.Range(-50, 50);
        other.OnUnitSphere();
    }
    EXPECT_GT(differences, 190);
    // Seed restarts the sequence exactly as construction does.
    a.Seed(99);
    RandomSource fresh(99);
    for (int i = 0; i < 20; ++i) ASSERT_EQ(a.Value(), fresh.Value());
}

TEST(Random, SequenceIsPinnedAcrossPlatforms) {
    // Golden values: replays and seeded levels depend on them. Changing the generator changes these.
    RandomSource random;  // default seed 0x5eed
    const float values[] = {random.Value(), random.Value(), random.Value()};
    const int ints[] = {random.Range(0, 1000), random.Range(0, 1000), random.Range(-5, 5)};
    EXPECT_EQ(values[0], 0x1.de67e2p-1f);
    EXPECT_EQ(values[1], 0x1.c3eb22p-1f);
    EXPECT_EQ(values[2], 0x1.b1560ap-1f);
    EXPECT_EQ(ints[0], 974);
    EXPECT_EQ(ints[1], 685);
    EXPECT_EQ(ints[2], 0);
}

TEST(Random, ValueAndRangesStayInBounds) {
    RandomSource random(42);
    double sum = 0;
    int counts[5] = {};
    for (int i = 0; i < 50000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        sum += v;
        const int r = random.Range(0, 5);  // max exclusive
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 5);
        ++counts[r];
        const int n = random.Range(-3, 2);
        ASSERT_TRUE(n >= -3 && n < 2) << n;
        const float f = random.Range(-2.5f, 7.5f);
        ASSERT_TRUE(f >= -2.5f && f <= 7.5f) << f;
        const float reversed = random.Range(3.0f, 1.0f);
        ASSERT_TRUE(reversed >= 1.0f && reversed <= 3.0f) << reversed;
        const int wide = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
    EXPECT_NEAR(sum / 50000, 0.5, 0.01);
    for (int c : counts) EXPECT_NEAR(c, 10000, 400);  // every value comes out, evenly
}

TEST(Random, DegenerateRangesGiveMinimum) {
    RandomSource random;
    const std::pair<int, int> cases[] = {{3, 3}, {5, 2}, {0, 1}, {-7, -7}, {INT_MAX, INT_MIN}};
    for (const auto& [min, max] : cases) EXPECT_EQ(random.Range(min, max), min) << min << ", " << max;
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, FloatRangeCanReachItsMaximum) {
    // The first draw of this seed is the top of the range (found by search; about one draw in 2^24).
    RandomSource random(8280086);
    EXPECT_EQ(random.Range(0.0f, 1.0f), 1.0f);
    random.Seed(8280086);
    EXPECT_EQ(random.Range(-2.0f, 5.0f), 5.0f);
    random.Seed(8280086);
    EXPECT_LT(random.Value(), 1.0f);  // while Value stays below 1 for the same bits
}

TEST(Random, GeometricDraws) {
    RandomSource random(5);
    Vec3 sphereSum{0};
    int innerHalf = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const Vec3 on = random.OnUnitSphere();
        ASSERT_NEAR(glm::length(on), 1.0f, 1e-5f);
        sphereSum += on;
        const Vec3 in = random.InsideUnitSphere();
        ASSERT_LE(glm::length(in), 1.0f + 1e-6f);
        if (glm::length(in) < 0.5f) ++innerHalf;
        ASSERT_LE(glm::length(random.InsideUnitCircle()), 1.0f + 1e-6f);
        ASSERT_NEAR(glm::length(random.Rotation()), 1.0f, 1e-5f);
    }
    EXPECT_LT(glm::length(sphereSum / float(n)), 0.03f);  // no favoured direction
    EXPECT_NEAR(innerHalf / double(n), 1.0 / 8.0, 0.01);  // uniform in volume, not in radius
    // Rotations cover orientations evenly: the mean turned forward is near zero.
    Vec3 forwardSum{0};
    for (int i = 0; i < n; ++i) forwardSum += random.Rotation() * math::Forward();
    EXPECT_LT(glm::length(forwardSum / float(n)), 0.03f);
}

TEST(Random, ScriptedValuesComeFirstThenGeneratorResumes) {
    RandomSource random(77);
    RandomSource reference(77);
    random.Script({0.0f, 0.5f, 0.99f, 0.25f, 0.999f});
    EXPECT_EQ(random.Value(), 0.0f);
    EXPECT_EQ(random.Range(0, 10), 5);
    EXPECT_EQ(random.Range(0, 10), 9);
    EXPECT_FLOAT_EQ(random.Range(2.0f, 4.0f), 2.5f);
    EXPECT_FLOAT_EQ(random.Range(-1.0f, 1.0f), 0.998f);
    EXPECT_EQ(random.ScriptedRemaining(), 0u);
    for (int i = 0; i < 5; ++i) ASSERT_EQ(random.Value(), reference.Value());  // generator untouched

    // Degenerate ranges and geometric draws consume their fixed share.
    random.Script({0.5f, 0.1f, 0.2f, 0.3f, 0.4f, 0.6f, 0.7f});
    EXPECT_EQ(random.Range(4, 4), 4);
    random.OnUnitSphere();      // 2
    random.InsideUnitSphere();  // 3
    EXPECT_EQ(random.Value(), 0.7f);

    // A new script replaces what is left; an empty one clears it.
    random.Script({0.1f, 0.2f});
    random.Script({0.3f});
    EXPECT_EQ(random.Value(), 0.3f);
    random.Script({0.4f});
    random.Script({});
    EXPECT_EQ(random.ScriptedRemaining(), 0u);
}

TEST(Random, OutOfRangeScriptValuesAreClampedWithAWarning) {
    LogCapture log;
    RandomSource random;
    random.Script({1.5f, -0.25f, 1.0f});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "RandomSource: scripted value 1.5 is outside [0, 1)"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "RandomSource: scripted value -0.25 is outside [0, 1)"));
    EXPECT_EQ(log.Count("is outside [0, 1)"), 3);
    EXPECT_EQ(random.Range(0, 10), 9);
    EXPECT_EQ(random.Range(0, 10), 0);
    EXPECT_LT(random.Value(), 1.0f);
}

}  // namespace
}  // namespace engine
