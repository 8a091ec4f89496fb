// Physics steps per frame: the cap on a frame's scaled delta, the cap on the steps of one frame, the shortest fixed
// step, and a step changed from inside a step.

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "tests/common/EngineFixture.h"

namespace engine::test {
namespace {

using ::testing::FloatEq;
using ::testing::Pointwise;
using ::testing::SizeIs;

/// Notes the delta of every physics step; can change the fixed step from inside its first one.
class StepLog final : public Component {
public:
    std::vector<float> deltas;
    float changeStepTo = 0.0f;  ///< > 0: set as the fixed step during the first step

protected:
    void OnPhysicsStep() override {
        deltas.push_back(Time::DeltaTime());
        if (changeStepTo > 0.0f && deltas.size() == 1) Time::SetFixedDeltaTime(changeStepTo);
    }
};

struct FrameCase {
    const char* name;
    float timeScale;
    float fixedStep;
    float changeStepTo;  // 0: unchanged
    double realDelta;
    float expectedDelta;               // Time::DeltaTime() after the frame
    std::vector<float> expectedSteps;  // the delta of each physics step
    double expectedAccumulator;        // what is left for the next frame
};

void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.name;
}

const float kCap = Clock{}.maximumDeltaTime;

const FrameCase kFrames[] = {
    // A third of a second owes sixteen steps of 0.02 s: eight run, the rest is dropped.
    {"LongFrameIsCappedAndRunsEightSteps", 1.0f, 0.02f, 0.0f, 1.0, kCap, std::vector<float>(8, 0.02f), 0.0},
    // The cap applies to the scaled delta: four seconds of scaled time would owe 200 steps.
    {"LongFrameAtTimeScaleFourIsCappedAfterScaling", 4.0f, 0.02f, 0.0f, 1.0, kCap, std::vector<float>(8, 0.02f), 0.0},
    {"ShortFrameAtTimeScaleFourRunsItsSteps", 4.0f, 0.02f, 0.0f, 1.0 / 60, 4.0f / 60, std::vector<float>(3, 0.02f),
     4.0 / 60 - 0.06},
    // Raised to the shortest step; 1/60 s would owe 166 of those.
    {"TinyFixedStepIsRaisedAndCapped", 1.0f, 1e-6f, 0.0f, 1.0 / 60, 1.0f / 60,
     std::vector<float>(8, Clock::kMinFixedDeltaTime), 0.0},
    // Set during the first step, the longer step applies from the second one.
    {"StepChangedInsideAStepAppliesFromTheNextOne", 1.0f, 0.02f, 0.04f, 0.1, 0.1f, {0.02f, 0.04f, 0.04f}, 0.0},
};

class FixedSteps : public EngineFixture, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FixedSteps, OneFrame) {
    const FrameCase& c = GetParam();
    auto* steps = engine().CreateObject("Steps").AddComponent<StepLog>();
    steps->changeStepTo = c.changeStepTo;
    Time::SetTimeScale(c.timeScale);
    Time::SetFixedDeltaTime(c.fixedStep);
    Step();  // starts the logger (one 1/60 s frame)
    steps->deltas.clear();
    engine().GetClock().fixedAccumulator = 0.0;

    engine().Step(c.realDelta);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), c.expectedDelta);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), static_cast<float>(c.realDelta));  // real time is never capped
    EXPECT_THAT(steps->deltas, Pointwise(FloatEq(), c.expectedSteps));
    EXPECT_NEAR(engine().GetClock().fixedAccumulator, c.expectedAccumulator, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Cases, FixedSteps, ::testing::ValuesIn(kFrames),
                         [](const auto& p) { return std::string(p.param.name); });

// After a capped frame the next normal frame runs its own steps only: a slow frame never spirals.
TEST_F(EngineFixture, FrameAfterACappedFrameRunsOnlyItsOwnSteps) {
    auto* steps = engine().CreateObject("Steps").AddComponent<StepLog>();
    Step();
    engine().Step(2.0);
    steps->deltas.clear();
    engine().Step(0.05);
    EXPECT_THAT(steps->deltas, SizeIs(2));
    EXPECT_NEAR(engine().GetClock().fixedAccumulator, 0.01, 1e-6);
}

TEST_F(EngineFixture, FixedStepRefusesTooShortAndNonFiniteValues) {
    Time::SetFixedDeltaTime(0.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), Clock::kMinFixedDeltaTime);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Fixed time step 0 s is below the shortest step; using 0.0001 s"));
    log.Clear();
    Time::SetFixedDeltaTime(-1.0f);  // already at the limit: not warned again
    EXPECT_EQ(log.Lines().size(), 0u);

    Time::SetFixedDeltaTime(0.03f);
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        Time::SetFixedDeltaTime(bad);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.03f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Fixed time step nan s is not a finite number; keeping 0.03 s"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Fixed time step inf s is not a finite number; keeping 0.03 s"));
}

}  // namespace
}  // namespace engine::test
