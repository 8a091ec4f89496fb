/*
 * Takes a scene with a single TimeManager through slowed, stopped and normal time, reading the
 * engine's global time scale and fixed step after each call. Slowing multiplies the step, stopping
 * changes only the scale, and normalizing restores both.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/cover/TimeManager.h"
#include "tests/common/GameFixture.h"

namespace {

class TimeManagerTest : public engine::test::GameFixture {};

TEST_F(TimeManagerTest, SlowDownCompoundsUntilNormalized) {
    LoadScene(R"({"objects": [{"name": "Time", "components": [{"type": "TimeManager"}]}]})");
    Step();
    auto& time = Get<game::TimeManager>("/Time");
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f);

    time.SlowDown(0.4f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.4f);
    EXPECT_NEAR(engine::Time::FixedDeltaTime(), 0.008f, 1e-6);
    // The second call works on the step already reduced: 0.02 x 0.4 is 0.008, and 0.008 x 0.4 is
    // 0.0032.
    time.SlowDown(0.4f);
    EXPECT_NEAR(engine::Time::FixedDeltaTime(), 0.0032f, 1e-6);

    time.StopTime();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_NEAR(engine::Time::FixedDeltaTime(), 0.0032f, 1e-6);  // a stop leaves the step alone

    time.NormalizeTime();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f);
}

}  // namespace
