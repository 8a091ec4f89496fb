// The waves mode's pure rules, as tables: funny-enemy unlock levels, the turret's yaw limits and shot pause, and the
// stone's ballistic flight.

#include <gtest/gtest.h>

#include <cmath>

#include "game/waves/BallLauncher.h"
#include "game/waves/EnemySpawnManagerHelper.h"
#include "game/waves/StaticFPSController.h"

namespace game {
namespace {

// Feeds fixed inputs to the static rules of the spawn helper, the turret and the ball launcher,
// with no scene or engine running. The first two compare against literal tables; the flight tests
// recompute the motion from the returned launch data. Unlock levels follow floor(i * levels /
// count): 3 enemies over 10 levels give 0, 3.33 and 6.67, hence 0, 3, 6. With more enemies than
// levels some share a level, and an empty table unlocks them all at 0.
TEST(WavesTablesTest, FunnyEnemiesUnlockEvenlyOverTheLevelTable) {
    struct Case {
        int count, levels;
        std::vector<int> unlocks;
    };
    for (const Case& c : {Case{4, 20, {0, 5, 10, 15}}, Case{3, 10, {0, 3, 6}}, Case{1, 10, {0}},
                          Case{4, 0, {0, 0, 0, 0}}, Case{6, 4, {0, 0, 1, 2, 2, 3}}}) {
        std::vector<int> got;
        for (int i = 0; i < c.count; ++i) got.push_back(EnemySpawnManagerHelper::UnlockLevel(i, c.count, c.levels));
        EXPECT_EQ(got, c.unlocks) << c.count << " over " << c.levels;
    }
}

TEST(WavesTablesTest, GunYawStaysWithinFortyDegreesOfRest) {
    struct Case {
        float yaw, limited;
    };
    // Results lie in 0 to 40 or from 320 up to 360. A yaw of 181 is -179 once wrapped, so it stops
    // at -40, written 320; 170 stops at 40, and 400 is 40 after a full turn.
    for (const Case c : {Case{0, 0}, Case{25, 25}, Case{40, 40}, Case{41, 40}, Case{170, 40}, Case{181, 320},
                         Case{300, 320}, Case{330, 330}, Case{-10, 350}, Case{-90, 320}, Case{400, 40}, Case{720, 0}}) {
        EXPECT_FLOAT_EQ(StaticFPSController::LimitYaw(c.yaw), c.limited) << c.yaw;
    }
}

TEST(WavesTablesTest, StoneArcPeaksAtItsHeightAndLandsOnTheTarget) {
    struct Case {
        float distance, dy, height, gravity;
    };
    for (const Case c : {Case{20, 0, 25, -18}, Case{30, -1.5f, 25, -18}, Case{12, 2, 10, -9.81f}, Case{5, 0, 1, -18}}) {
        const engine::Vec3 origin(0, 1, 0);
        const engine::Vec3 target(0, 1 + c.dy, c.distance);
        const BallLauncher::LaunchData data = BallLauncher::Calculate(origin, target, c.height, c.gravity);
        // Time up to the apex plus time down to the target. Gravity is negative, so both roots are
        // real while dy stays below the height. For the first case each is sqrt(50 / 18) = 1.667
        // s, 3.333 s together.
        const float expected = std::sqrt(-2 * c.height / c.gravity) + std::sqrt(2 * (c.dy - c.height) / c.gravity);
        EXPECT_NEAR(data.timeToTarget, expected, 1e-4f) << c.distance;
        const float t = data.timeToTarget;
        const engine::Vec3 landing = origin + data.initialVelocity * t + engine::Vec3(0, 0.5f * c.gravity * t * t, 0);
        EXPECT_NEAR(landing.z, target.z, 1e-3f);
        EXPECT_NEAR(landing.y, target.y, 1e-2f);
        // The height is measured from the origin, not from y 0: a launch at 30 upward under -18
        // peaks at 900 / 36 = 25.
        const float apex = data.initialVelocity.y * data.initialVelocity.y / (-2 * c.gravity);
        EXPECT_NEAR(apex, c.height, 1e-3f);
    }
}

TEST(WavesTablesTest, TargetAboveTheApexGivesAFiniteThrow) {
    // The fall root would be taken of 2 * (30 - 25) / -18, a negative number, and give NaN. Only
    // finite values are asked for here, not a hit.
    const BallLauncher::LaunchData data = BallLauncher::Calculate({0, 0, 0}, {0, 30, 10}, 25, -18);
    EXPECT_TRUE(std::isfinite(data.timeToTarget));
    EXPECT_TRUE(std::isfinite(data.initialVelocity.x) && std::isfinite(data.initialVelocity.y));
}

}  // namespace
}  // namespace game
