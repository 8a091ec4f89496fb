/*
 * Checks how elapsed seconds become whole fixed steps: Advance returns the steps owed now, and
 * Pending holds the remainder for the next call, at least zero and less than one step.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/window/FrameStepper.h"

namespace engine {
namespace {

constexpr double kStep = FrameStepper::kStep;

TEST(FrameStepperTest, OwesWholeStepsAndKeepsTheRemainder) {
    struct Case {
        double seconds;
        int steps;
    };
    const Case cases[] = {
        {0.0, 0}, {kStep * 0.5, 0}, {kStep, 1}, {kStep * 2.5, 2}, {-1.0, 0},
    };
    for (const Case& c : cases) {
        FrameStepper stepper;
        EXPECT_EQ(stepper.Advance(c.seconds), c.steps) << c.seconds;
        EXPECT_GE(stepper.Pending(), 0.0);
        EXPECT_LT(stepper.Pending(), kStep);
    }
    // 0.6 of a step owes nothing yet; the second 0.6 makes 1.2, which is one step with 0.2 left
    // over.
    FrameStepper halves;
    EXPECT_EQ(halves.Advance(kStep * 0.6), 0);
    EXPECT_EQ(halves.Advance(kStep * 0.6), 1);  // the two halves add up
}

TEST(FrameStepperTest, ASlowFrameCatchesUpABoundedNumberOfStepsAndDropsTheRest) {
    FrameStepper stepper;
    EXPECT_EQ(stepper.Advance(5.0), FrameStepper::kMaxStepsPerFrame);
    EXPECT_LT(stepper.Pending(), kStep);   // the stall is forgotten, not owed
    EXPECT_EQ(stepper.Advance(kStep), 1);  // and the next frame is a normal one
    // Infinite and NaN times owe no steps, unlike a long finite stall, which yields the maximum.
    EXPECT_EQ(stepper.Advance(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(stepper.Advance(std::numeric_limits<double>::quiet_NaN()), 0);
}

}  // namespace
}  // namespace engine
