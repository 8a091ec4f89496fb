// A cover-shooter fighter in the shipped arena takes a cover between itself and its enemy, fires bursts from
// behind it, and leaves it once the enemy steps round to where it sees the fighter there.

#include <gtest/gtest.h>

#include "engine/core/BoundEvent.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/fighters/CoverShooterBehaviour.h"
#include "game/fighters/GoingToCoverBehaviour.h"
#include "tests/game/fighters/scenario/FighterArenaFixture.h"

namespace game::scenario {
namespace {

using TovekAISpace::CoverProperties;
using TovekAISpace::CoverShooterBehaviour;
using TovekAISpace::GoingToCoverBehaviour;

class FighterCoverScenarioTest : public FighterArenaFixture {};

/// How far from a cover's centre a fighter still counts as at the cover (its ends are 1.3 m out).
constexpr float kCoverReach = 2.5f;

float FlatDistance(engine::Vec3 a, engine::Vec3 b) {
    return engine::math::Magnitude(engine::Vec3(a.x - b.x, 0.0f, a.z - b.z));
}

TEST_F(FighterCoverScenarioTest, ACoverShooterShootsBurstsFromItsCoverAndLeavesItWhenTheEnemySeesItThere) {
    if (const std::string missing = Missing({"CoverShooterBehaviour", "GoingToCoverBehaviour", "Shoot"});
        !missing.empty())
        GTEST_SKIP() << missing << " is not registered yet: the fighter cannot take cover";
    // The third look always takes cover on first sight. Its enemy is a fighter held still (its AI off), so the
    // test alone decides where the enemy stands.
    TovekAI& fighter = Place("fighter_team_3", {-10.0f, 0.0f, 0.5f}, 90.0f);
    TovekAI& enemy = Place("fighter_opponent_2", {4.0f, 0.0f, -1.0f}, 270.0f);
    enemy.SetEnabled(false);
    auto* shooter = fighter.Object().GetComponent<CoverShooterBehaviour>();
    auto* going = fighter.Object().GetComponent<GoingToCoverBehaviour>();
    ASSERT_TRUE(shooter && going);

    // The fighter fires from the cover's end, where it sees past the cover, and goes back behind it between
    // bursts. A burst is a run of shots less than a second apart.
    engine::Transform* held = nullptr;
    int burstsFromCover = 0;
    int shotsInBurst = 0;
    bool burstFromCover = true;
    double lastShot = -10.0;
    auto endBurst = [&] {
        if (shotsInBurst >= 2 && burstFromCover) ++burstsFromCover;
        shotsInBurst = 0;
        burstFromCover = true;
    };
    struct ListenerGuard {
        engine::BoundEvent& event;
        const void* owner;
        ~ListenerGuard() { event.RemoveListeners(owner); }
    } guard{shooter->shootEvent, this};  // the listener reads this test's locals
    shooter->shootEvent.AddListener(this, [&] {
        const double now = engine::Time::TimeSinceStart();
        if (now - lastShot > 1.0) endBurst();
        lastShot = now;
        ++shotsInBurst;
        burstFromCover =
            burstFromCover && held && FlatDistance(fighter.GetTransform().Position(), held->Position()) < kCoverReach;
    });
    auto inCover = [&] {
        const CoverProperties& cover = going->Cover();
        return fighter.state == TovekAI::State::goingToCover && fighter.tookCover && cover.cover &&
               FlatDistance(fighter.GetTransform().Position(), cover.coverPoint) < 1.0f;
    };
    ASSERT_TRUE(RunUntil(inCover, 20.0)) << "the fighter never settled in a cover";
    held = going->Cover().cover.Get();
    EXPECT_GT(held->Position().x, fighter.GetTransform().Position().x) << "the cover is not towards the enemy";

    auto backInCoverAfterTwoBursts = [&] {
        if (!inCover() || going->Cover().cover.Get() != held) return false;
        endBurst();
        return burstsFromCover >= 2;
    };
    ASSERT_TRUE(RunUntil(backInCoverAfterTwoBursts, 40.0))
        << burstsFromCover << " bursts from the cover and back behind it";
    EXPECT_FALSE(fighter.IsDead());

    // The enemy steps round to the fighter's own side of the cover, where nothing stands between them.
    const engine::Vec3 heldPoint = going->Cover().coverPoint;
    enemy.GetTransform().SetPosition(heldPoint + engine::Vec3(-2.4f, 0.0f, 5.6f));
    // Seen there, it attacks or looks for another cover; either way it leaves that spot and hides again where
    // the enemy does not see it (the far end of the same cover counts).
    auto movedOff = [&] { return FlatDistance(fighter.GetTransform().Position(), heldPoint) > 1.0f; };
    EXPECT_TRUE(RunUntil(movedOff, 10.0)) << "the fighter stayed at the blown spot";
    ASSERT_TRUE(RunUntil(inCover, 20.0)) << "the fighter did not take cover again";
    const engine::Vec3 newPoint = going->Cover().coverPoint;
    EXPECT_GT(FlatDistance(newPoint, heldPoint), 1.0f);
    EXPECT_FALSE(shooter->CheckIfTargetSeenFromPoint(newPoint, true, fighter.centerPosition.y))
        << "the new spot is in the enemy's sight";
    EXPECT_FALSE(fighter.IsDead());
}

}  // namespace
}  // namespace game::scenario
