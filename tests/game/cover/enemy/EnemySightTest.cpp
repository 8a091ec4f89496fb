// The seeker's sight: what the cone sees, the suspicion timer that catches an exposed player after 3 s net, what
// StopSearchingForTarget leaves running, and the health bar's number.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/packages/VisionCone.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cover/EnemyHealthCanvas.h"
#include "game/cover/PlayerAnimationController.h"
#include "game/cover/PlayerStats.h"
#include "game/cover/animationStates.h"
#include "tests/game/cover/enemy/EnemyFixture.h"

namespace game::test {
namespace {

// The tests pose the player by hand, let the sight run for a set time and then read what it saw.
// Exposure is just the player's animation state, so no input or real shot is needed.
class EnemySightTest : public EnemyFixture {
protected:
    /// A seeker that is not alerted, its sight searching, the player at `at` (JSON) in the Shoot state.
    void LoadSeekerWatching(const std::string& at, const std::string& obstacle = "") {
        EnemyOptions o;
        // An unarmed enemy is the seeker, the kind whose suspicion timer runs; armed ones are
        // covered by ArmedEnemiesRunNoTimer.
        o.hasWeapon = false;
        o.playerAt = at;
        o.obstacleAt = obstacle;
        Load(o);
        // The player is exposed before the search begins, so the first periodic test already finds
        // the Shoot state. A test that wants a hidden start calls Expose(false) right after
        // loading.
        Expose(true);
        Sight().StartSearchingForTarget();
    }
    void Expose(bool shooting) {
        Get<PlayerAnimationController>("/Player").currentState =
            shooting ? animationStates::Shoot : animationStates::CoverIdle;
    }
    PlayerStats& Stats() { return Get<PlayerStats>("/Player"); }
};

// One placement of player and wall, and whether the cone should see the player there.
struct GeometryCase {
    const char* name;
    std::string playerAt;
    std::string obstacleAt;
    bool shooting;
    bool seen;
};

TEST_F(EnemySightTest, ConeSeesOnlyAShootingPlayerInRangeInsideTheAngleWithAClearLine) {
    // Using sine for x and cosine for z keeps the player 10 units away in both off-axis cases, so
    // the angle alone decides. At 15 degrees that is about (2.6, 9.7), at 25 degrees about (4.2,
    // 9.1).
    const float off25 = 10.0f * std::sin(25.0f * engine::math::Deg2Rad);
    const float off15 = 10.0f * std::sin(15.0f * engine::math::Deg2Rad);
    // The player is placed at y = 1, level with the enemy's eye, so height adds nothing to the
    // distance or the angle.
    auto at = [](float x, float z) { return "[" + std::to_string(x) + ", 1, " + std::to_string(z) + "]"; };
    // The pairs bracket each limit: range between 19 and 21 units, angle between 15 and 25
    // degrees. The wall is 4 units wide: centred at x = 0 it spans -2 to 2 and cuts the line,
    // centred at x = 6 it spans 4 to 8 and leaves it free.
    const std::vector<GeometryCase> cases = {
        {"19 units ahead", at(0, 19), "", true, true},
        {"21 units ahead", at(0, 21), "", true, false},
        {"15 degrees off", at(off15, 10 * std::cos(15.0f * engine::math::Deg2Rad)), "", true, true},
        {"25 degrees off", at(off25, 10 * std::cos(25.0f * engine::math::Deg2Rad)), "", true, false},
        {"behind a wall", at(0, 10), "[0, 1, 5]", true, false},
        {"wall beside the line", at(0, 10), "[6, 1, 5]", true, true},
        {"in cover, close", at(0, 3), "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadSeekerWatching(c.playerAt, c.obstacleAt);
        Expose(c.shooting);
        // Slightly more than the 0.2 s test period, so at least one sight test has run in the
        // final pose.
        AdvanceScaled(0.25);
        EXPECT_EQ(Sight().playerIsVisible, c.seen);
        EXPECT_EQ(Sight().visibleTarget.Get() == &Object("/Player").GetTransform(), c.seen);
        Restart(false);
    }
}

// One pattern of looking out and hiding, with the way it should end.
struct TimerCase {
    const char* name;
    std::vector<double> phases;  ///< seconds, alternately exposed and hidden, exposed first
    bool caught;
    double timer;  ///< expected suspicion timer at the end (when not caught)
};

TEST_F(EnemySightTest, SuspicionTimerCatchesAfterThreeSecondsNetWithUnseenStretchesCountingDown) {
    // Phases are multiples of the 0.2 s test period: the periodic test sees an exposure 0.2 s late and its end 0.2 s
    // late, so only the last exposure is 0.2 s short when the timer is read.
    const std::vector<TimerCase> cases = {
        {"short look, long hide, starts over", {0.8, 1.0, 0.6}, false, 0.4},
        {"2 s, hidden 1 s, 1.6 s more", {2.0, 1.0, 1.6}, false, 2.4},
        {"2 s, hidden 1 s, 2.4 s more", {2.0, 1.0, 2.4}, true, 0.0},
        {"2.8 s in one go", {2.8}, false, 2.6},
        {"3.4 s in one go", {3.4}, true, 0.0},
        {"hidden all along", {0.0, 3.0}, false, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadSeekerWatching("[0, 1, 8]");
        // Hiding for one test period first lets the phases start from an unseen player and an
        // empty timer.
        Expose(false);
        AdvanceScaled(0.2);
        for (size_t i = 0; i < c.phases.size(); ++i) {
            // Even phases are exposed and odd ones hidden, so the leading 0.0 in the last case
            // means the player never shows.
            Expose(i % 2 == 0);
            AdvanceScaled(c.phases[i]);
        }
        if (c.caught) {
            // A catch takes the player's health to 0, closes the sight and stops the cone being
            // drawn. The timer is not compared in this branch.
            EXPECT_FLOAT_EQ(Stats().currentHealth, 0.0f);
            EXPECT_TRUE(Sight().IsClosed());
            EXPECT_FALSE(Get<engine::VisionCone>("/Enemy/Eye").IsDrawing());
        } else {
            EXPECT_FLOAT_EQ(Stats().currentHealth, 100.0f);
            EXPECT_NEAR(Sight()._timeOfPlayerVisibility, c.timer, 0.1);
        }
        Restart(false);
    }
}

TEST_F(EnemySightTest, ConeLooksFollowTheTimer) {
    LoadSeekerWatching("[0, 1, 8]");
    auto& cone = Get<engine::VisionCone>("/Enemy/Eye");
    // The looks change with the time seen: yellow and halved at 0.5 s, red by 1.5 s.
    AdvanceScaled(0.5);
    EXPECT_TRUE(cone.IsHalved());
    EXPECT_FLOAT_EQ(cone.GetColor().g, 0.92156863f);  // yellow
    EXPECT_TRUE(log.Contains(" yellow color"));
    AdvanceScaled(1.0);
    EXPECT_FLOAT_EQ(cone.GetColor().r, 1.0f);
    EXPECT_FLOAT_EQ(cone.GetColor().g, 0.0f);  // red
    EXPECT_TRUE(log.Contains("visionSystem red color"));
    Expose(false);
    // Long enough for the next periodic test to miss the player. The timer has had far less time
    // to fall than it had to rise, so the green look follows from losing sight and not from an
    // empty timer.
    AdvanceScaled(0.3);
    EXPECT_FALSE(cone.IsHalved());
    EXPECT_FLOAT_EQ(cone.GetColor().g, 1.0f);  // green, full angle again
    EXPECT_FLOAT_EQ(cone.CurrentAngle(), cone.angle);
}

TEST_F(EnemySightTest, ReleaseStopsSeeingButTheSeekerStillSeesTheNextExposure) {
    LoadSeekerWatching("[0, 1, 8]");
    AdvanceScaled(1.0);
    ASSERT_TRUE(Sight().playerIsVisible);
    // The player's release path: back into cover, the target's sight told to stop.
    Expose(false);
    // The flag is cleared from outside before the stop call, and the frame after it must not bring
    // the sighting back while the player is in cover.
    Sight().playerIsVisible = false;
    Sight().StopSearchingForTarget();
    Step();
    EXPECT_FALSE(Sight().playerIsVisible);
    EXPECT_FALSE(Sight().visibleTarget);
    // Despite its name, the stop call leaves a seeker searching. That is what lets the timer count
    // down here and the next exposure be noticed.
    EXPECT_TRUE(Sight().IsSearching());
    AdvanceScaled(0.4);
    // Kept to compare with: it must have dropped while the player hid, and must rise again after
    // the second exposure.
    const float afterHiding = Sight()._timeOfPlayerVisibility;
    EXPECT_LT(afterHiding, 1.0f);
    Expose(true);
    AdvanceScaled(0.4);
    EXPECT_TRUE(Sight().playerIsVisible);
    EXPECT_GT(Sight()._timeOfPlayerVisibility, afterHiding);
}

TEST_F(EnemySightTest, AnAlertedSeekerThatSeesThePlayerStopsFacesItAndWarns) {
    // The player stands off to the side but inside the cone, at atan2(2, 8), about 14 degrees, so
    // facing it needs a visible turn.
    LoadSeekerWatching("[2, 1, 8]");
    Enemy().FirstBulletHit();
    EXPECT_TRUE(Enemy().SeekRoutineRunning);
    AdvanceScaled(0.5);
    EXPECT_TRUE(Sight().playerIsVisible);
    EXPECT_EQ(Enemy().currentState, EnemyAnimationStates::Idle);
    // Exactly the player's bearing, without the 2.5 degree offset an armed enemy has while firing.
    EXPECT_NEAR(Object("/Enemy").GetTransform().EulerAngles().y, std::atan2(2.0f, 8.0f) * engine::math::Rad2Deg, 0.01f);
    EXPECT_FLOAT_EQ(Get<engine::Image>("/Enemy/Canvas").Alpha(), 1.0f);
    Expose(false);
    // Once a periodic test loses the player, the enemy goes back from Idle to Seek by itself.
    AdvanceScaled(0.3);
    EXPECT_EQ(Enemy().currentState, EnemyAnimationStates::Seek);
}

TEST_F(EnemySightTest, AfterACatchTheSightCatchesNobodyMore) {
    LoadSeekerWatching("[0, 1, 8]");
    // 3 s to fill the timer, plus a margin for the sight test's delay.
    AdvanceScaled(3.3);
    ASSERT_FLOAT_EQ(Stats().currentHealth, 0.0f);
    EXPECT_FALSE(Sight().IsSearching());
    // Refilling the health makes a second catch visible, and the 4 s that follow would be long
    // enough for one.
    Stats().currentHealth = 100.0f;
    Sight().StartSearchingForTarget();  // a closed sight does not reopen
    AdvanceScaled(4.0);
    EXPECT_FLOAT_EQ(Stats().currentHealth, 100.0f);
    EXPECT_FALSE(Sight().playerIsVisible);
}

TEST_F(EnemySightTest, ADeadSeekerCatchesNobody) {
    LoadSeekerWatching("[0, 1, 8]");
    // Dies with the timer about a third full, so a sight that kept counting would reach 3 s during
    // the wait below.
    AdvanceScaled(1.0);
    Enemy().ReceiveDamage(1000.0f, false);
    ASSERT_TRUE(Enemy().isDead);
    EXPECT_TRUE(Sight().IsClosed());
    AdvanceScaled(4.0);  // the object is destroyed at 5 s; the player stays exposed till then
    EXPECT_FLOAT_EQ(Stats().currentHealth, 100.0f);
}

TEST_F(EnemySightTest, ArmedEnemiesRunNoTimer) {
    EnemyOptions o;
    o.playerAt = "[0, 1, 8]";
    Load(o);
    Expose(true);
    Sight().StartSearchingForTarget();
    // The same exposure would have caught the player if this enemy were a seeker.
    AdvanceScaled(3.5);
    EXPECT_TRUE(Sight().IsShooter());
    EXPECT_FLOAT_EQ(Sight()._timeOfPlayerVisibility, 0.0f);
    EXPECT_FLOAT_EQ(Stats().currentHealth, 100.0f);
}

TEST_F(EnemySightTest, FindPlayerWithinRadiusIgnoresTriggersAndDistantColliders) {
    EnemyOptions o;
    o.playerAt = "[0, 0, 15]";
    // The sensor is on the player's layer and only about 1.4 units away, against 15 for the
    // player, so it would be found first if triggers counted.
    o.extraObjects = R"(,{"name": "Sensor", "layer": 8, "transform": {"position": [1, 0, 1]},
        "components": [{"type": "SphereCollider", "isTrigger": true}]})";
    Load(o);
    EXPECT_EQ(Sight().FindPlayerWithinRadius(engine::LayerMask::Of({8})), &Object("/Player").GetTransform());
    // No wall was asked for, so layer 9 is empty and the search returns null.
    EXPECT_EQ(Sight().FindPlayerWithinRadius(engine::LayerMask::Of({9})), nullptr);
    Object("/Player").GetTransform().SetPosition({0, 0, 25});
    // A frame passes after the move so that the physics query works with the collider's new place.
    Step();
    EXPECT_EQ(Sight().FindPlayerWithinRadius(engine::LayerMask::Of({8})), nullptr);
}

TEST_F(EnemySightTest, HealthBarNumberAndFill) {
    Load({});
    auto& canvas = Get<EnemyHealthCanvas>("/Enemy/Canvas");
    auto& amount = Get<engine::Text>("/Enemy/Canvas/Amount");
    // The number is a tenth of the health with the fraction cut off, so 5 shows "0". Zero and
    // below show "1" instead, which makes the shown number rise again at the very end.
    const std::vector<std::pair<float, std::string>> cases = {
        {250.0f, "25"}, {5.0f, "0"}, {0.0f, "1"}, {-40.0f, "1"}, {300.0f, "30"}};
    for (const auto& [health, shown] : cases) {
        canvas.HealthEffected(health, 300.0f);
        EXPECT_EQ(amount.text, shown) << "health " << health;
        // The fill is the plain ratio and is not clamped: -40 of 300 gives about -0.13.
        EXPECT_FLOAT_EQ(canvas.fillValue, health / 300.0f);
    }
}

}  // namespace
}  // namespace game::test
