// The cover shooter: its aiming test, burst timing, the friendly-fire block, the first-sight decision, braveMeter
// and a search that no point can be walked to.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "tests/game/fighters/cover/CoverArena.h"

namespace game {
namespace {

using TovekAISpace::AttackEnemyCover;
using TovekAISpace::CoverShooterBehaviour;
using TovekAISpace::FirstSightDecision;

// Tests the shooter at two levels. CanSeeTarget is called directly on a fighter aimed by hand
// through AimAt, while the other tests step whole frames and judge by shot times, state and
// position. SpawnBraveShooter narrows the timing ranges to single values, so shot times can be
// predicted; tests that need drawn lengths or another decision tune SpawnShooter themselves. Tests
// that loop over settings restart and rebuild the arena for each one.
class CoverShooterTest : public test::CoverArena {
protected:
    /// Points the fighter at `target` as the core would, without running a frame.
    void AimAt(TovekAI& ai, engine::SceneObject& target) {
        // No frame runs between placing the objects and querying them, so their transforms are
        // pushed to physics here, before ClosestPoint reads the collider.
        engine::Physics::SyncTransforms();
        ai.enemyToAttack = &target;
        ai.enemyColPoint = target.GetComponent<engine::Collider>()->ClosestPoint(ai.Center());
        // Measured from the fighter's position, though the point was chosen as the closest to its
        // centre. The squared distance below must be updated along with it.
        ai.distanceToEnemy = engine::math::Distance(ai.GetTransform().Position(), ai.enemyColPoint);
        ai.distanceToEnemySqrMag = ai.distanceToEnemy * ai.distanceToEnemy;
    }

    /// A fighter that fights at once and always stays (no covers needed).
    test::Shooter SpawnBraveShooter(engine::Vec3 position = {0, 0, 0}) {
        return SpawnShooter(position, 0.0f, [](CoverShooterBehaviour& s, TovekAISpace::GoingToCoverBehaviour&) {
            s.firstSightDecision = FirstSightDecision::AlwaysAttack;
            s.attackEnemyCover = AttackEnemyCover::AlwaysAttackEnemy;
            s.braveMeter = 10;
            // Equal ends leave nothing to chance: an order every 3 s and bursts of exactly 2 s.
            s.shootEvery = {3.0f, 3.0f};
            s.totalShootTime = {2.0f, 2.0f};
        });
    }
};

// ---- CanSeeTarget ----

enum class Blocker { None, Wall, OwnPart, AroundCentre, Friend };

struct SightCase {
    const char* name;
    Blocker blocker;
    // What HitFriendlyFireLayer must return after the sight check, separately from whether the
    // target was visible.
    bool onAttacking;
    bool visible;
    bool friendlyFire;
};

class CanSeeTargetTest : public CoverShooterTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(CanSeeTargetTest, DropsOwnAndZeroDistanceHitsAndStopsAtBlockers) {
    const SightCase& c = GetParam();
    BuildArena();
    test::Shooter s = SpawnShooter({0, 0, 0}, 0.0f);
    // Only the fighter layer is checked while attacking. The two Friend cases place the same box
    // and differ only in onAttacking: true makes it block the view, false lets the view pass.
    s.shooter->layersCheckOnAttacking = engine::LayerMask::Of({test::kFighterLayer});
    engine::SceneObject& enemy = AddTarget("Enemy", {0, 0, 10});
    switch (c.blocker) {
        case Blocker::None: break;
        case Blocker::Wall: AddBox("Wall", {0, 1, 5}, {4, 2, 0.3f}, test::kObstacleLayer, "Untagged", false); break;
        case Blocker::OwnPart: {
            engine::SceneObject& gun =
                AddBox("Gun", {0, 1.2f, 0.7f}, {0.3f, 0.3f, 0.6f}, test::kObstacleLayer, "Untagged", false);
            // The gun spans z 0.4 to 1.0, straight in the line of sight and on the obstacle layer.
            // Being a child of the fighter is what makes it count as an own part rather than a
            // wall.
            gun.SetParent(&s.ai->Object());
            break;
        }
        case Blocker::AroundCentre:
            // Spans 0.8 m to each side of the fighter's axis, so the check begins inside the box.
            // Unlike the gun it isn't a child, so it tests the zero-distance rule and not the
            // own-part rule.
            AddBox("Crate", {0, 1.2f, 0}, {1.6f, 0.5f, 1.6f}, test::kObstacleLayer, "Untagged", false);
            break;
        case Blocker::Friend: AddBox("Friend", {0, 1, 5}, {0.6f, 2, 0.6f}, test::kFighterLayer, "Enemy", false); break;
    }
    AimAt(*s.ai, enemy);
    EXPECT_EQ(s.shooter->CanSeeTarget(c.onAttacking), c.visible);
    // Must follow CanSeeTarget: this call takes no argument, yet its answer differs between the
    // two Friend cases, so it reflects the check just made.
    EXPECT_EQ(s.shooter->HitFriendlyFireLayer(), c.friendlyFire);
    if (c.visible) {
        EXPECT_NEAR(s.shooter->hitPoint.z, 9.7f, 0.1f);  // the enemy's capsule surface
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CanSeeTargetTest,
                         ::testing::Values(SightCase{"Open", Blocker::None, true, true, false},
                                           SightCase{"Wall", Blocker::Wall, true, false, false},
                                           SightCase{"OwnPart", Blocker::OwnPart, true, true, false},
                                           SightCase{"AroundCentre", Blocker::AroundCentre, true, true, false},
                                           SightCase{"FriendWhileAttacking", Blocker::Friend, true, false, true},
                                           SightCase{"FriendOffLayers", Blocker::Friend, false, true, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- Bursts ----

TEST_F(CoverShooterTest, FiresAShotEveryHalfSecondInBurstsOfTheDrawnLength) {
    BuildArena();
    test::Shooter s = SpawnBraveShooter();
    AddTarget("Enemy", {0, 0, 10});
    // Long enough for a 2 s burst, the pause of a little over 3 s and the start of a second burst,
    // which the pause is measured against.
    AdvanceScaled(9.0);
    const std::vector<double>& shots = *s.shots;
    // Starts at 1 because the first shot has no gap before it. Gaps under 1 s belong to the burst,
    // so 0.5 s steps are counted and the pause ends the loop. The result is both the length of the
    // first burst and the index of the second burst's first shot.
    size_t burst = 1;
    while (burst < shots.size() && shots[burst] - shots[burst - 1] < 1.0) ++burst;
    ASSERT_LT(burst, shots.size()) << "a second burst";
    for (size_t i = 1; i < burst; ++i) EXPECT_NEAR(shots[i] - shots[i - 1], 0.5, 0.04) << "shot " << i;
    // "About four" shots in 2 s: one at the start and one every 0.5 s while the burst lasts (the last one lands in
    // the burst's final frame).
    EXPECT_GE(burst, 4u);
    EXPECT_LE(burst, 5u);
    // The next order comes 3 s after the burst ended, then the aim takes a moment.
    const double pause = shots[burst] - shots[burst - 1];
    EXPECT_GT(pause, 3.0);
    EXPECT_LT(pause, 4.0);
    EXPECT_EQ(s.ai->state, TovekAI::State::attack);
    EXPECT_NEAR(s.ai->GetTransform().Position().z, 0.0f, 0.05f);  // within attackDistance: shoots from where it is
}

// Leaves totalShootTime untouched, so the 2 to 4 s checked below is the behaviour's own default
// range. The length is read only during a burst.
TEST_F(CoverShooterTest, DrawsBurstLengthsFromTheirRange) {
    BuildArena();
    test::Shooter s = SpawnShooter({0, 0, 0}, 0.0f, [](CoverShooterBehaviour& sh, auto&) {
        sh.firstSightDecision = FirstSightDecision::AlwaysAttack;
        sh.braveMeter = 10;
    });
    AddTarget("Enemy", {0, 0, 10});
    for (int frame = 0; frame < 60 * 20; ++frame) {
        Step();
        if (s.shooter->IsBursting()) {
            EXPECT_GE(s.shooter->BurstLength(), 2.0f);
            EXPECT_LE(s.shooter->BurstLength(), 4.0f);
        }
    }
    // Even the shortest burst of 2 s gives about four shots at one per 0.5 s, so two bursts make
    // eight.
    EXPECT_GE(s.shots->size(), 8u);  // at least two bursts in 20 s
}

TEST_F(CoverShooterTest, HoldsFireWhileAnOwnSideFighterIsInTheLineOfFire) {
    BuildArena();
    test::Shooter s = SpawnBraveShooter();
    s.shooter->layersCheckOnAttacking = engine::LayerMask::Of({test::kFighterLayer});
    AddTarget("Enemy", {0, 0, 10});
    // Starts 6 m to the side, clear of the line of fire, so the first shot can be fired before the
    // box is moved in.
    engine::SceneObject& friendBox = AddBox("Friend", {6, 1, 5}, {0.6f, 2, 0.6f}, test::kFighterLayer, "Enemy", false);
    while (s.shots->empty()) Step();
    const engine::Vec3 stance = s.ai->GetTransform().Position();

    friendBox.GetTransform().SetPosition({0, 1, 5});
    engine::Physics::SyncTransforms();
    const size_t fired = s.shots->size();
    // 50 frames are about 0.83 s, longer than the 0.5 s between shots, so at least one shot would
    // fall due if the box didn't hold it back.
    Step(50);
    EXPECT_EQ(s.shots->size(), fired);
    EXPECT_TRUE(s.shooter->HitFriendlyFireLayer());
    EXPECT_NEAR(engine::math::Distance(s.ai->GetTransform().Position(), stance), 0.0f, 0.05f);

    friendBox.GetTransform().SetPosition({6, 1, 5});
    engine::Physics::SyncTransforms();
    // Another 0.67 s, again more than one shot interval. Together with the blocked time this makes
    // 1.5 s, still inside the 2 s burst, so firing can resume without waiting for a new order.
    Step(40);
    EXPECT_GT(s.shots->size(), fired);
}

// ---- Decisions ----

TEST_F(CoverShooterTest, FirstSightDecisionTakesCoverOrAttacks) {
    struct Case {
        FirstSightDecision decision;
        TovekAI::State expected;
        bool attackOrder;
    };
    for (const Case& c : {Case{FirstSightDecision::TakeCover, TovekAI::State::goingToCover, false},
                          Case{FirstSightDecision::AlwaysAttack, TovekAI::State::attack, true}}) {
        Restart();
        BuildArena();
        test::Shooter s = SpawnShooter({0, 0, 0}, 0.0f, [&](CoverShooterBehaviour& sh, auto&) {
            sh.firstSightDecision = c.decision;
            // An interval of 30 s keeps a timed order out of the half second stepped here, so
            // isAttacking shows the first-sight decision alone.
            sh.shootEvery = {30.0f, 30.0f};
        });
        AddTarget("Enemy", {0, 0, 10});
        // Stops on the frame of first sight, so the state is read before later behaviour can
        // replace it.
        for (int i = 0; i < 30 && !s.shooter->SawEnemyOnce(); ++i) Step();
        ASSERT_TRUE(s.shooter->SawEnemyOnce());
        EXPECT_EQ(s.ai->state, c.expected);
        EXPECT_EQ(s.ai->isAttacking, c.attackOrder);
    }
}

TEST_F(CoverShooterTest, BraveMeterDecidesWhetherTheFighterLeavesForCoverAfterABurst) {
    for (int brave : {10, 0}) {
        Restart();
        BuildArena();
        test::Shooter s = SpawnShooter({0, 0, 0}, 0.0f, [&](CoverShooterBehaviour& sh, auto&) {
            sh.firstSightDecision = FirstSightDecision::AlwaysAttack;
            sh.braveMeter = brave;
            sh.totalShootTime = {1.0f, 1.0f};
            sh.shootEvery = {3.0f, 3.0f};
        });
        AddTarget("Enemy", {0, 0, 10});
        bool tookCover = false;
        for (int frame = 0; frame < 60 * 8; ++frame) {
            Step();
            // Remembered across frames because the fighter may have left goingToCover again by the
            // end of the 8 s.
            tookCover = tookCover || s.ai->state == TovekAI::State::goingToCover;
        }
        EXPECT_EQ(tookCover, brave == 0) << "braveMeter " << brave;
        EXPECT_GE(s.shots->size(), 2u) << "braveMeter " << brave;  // the brave one stays, the other fights from cover
    }
}

// ---- Search points ----

TEST_F(CoverShooterTest, ASearchWithNoPointInReachEndsWhereTheFighterStandsAndReturnsToAlert) {
    engine::Random::Seed(3);
    test::ArenaOptions tiny;
    // A patch this small still holds the fighter at z -0.2 and the target at z 0.7, but leaves
    // hardly any ground for a search point.
    tiny.groundSize = 1.6f;
    BuildArena(tiny);
    engine::SceneObject& target = AddTarget("Target", {0.0f, 0.0f, 0.7f});
    test::Shooter s = SpawnShooter({0.0f, 0.0f, -0.2f}, 0.0f, [](CoverShooterBehaviour& shooter, auto&) {
        shooter.firstSightDecision = FirstSightDecision::AlwaysAttack;
        shooter.braveMeter = 10;
        shooter.searchLocationRadius = true;
        shooter.timeToStartSearch = 0.2f;
        shooter.searchPoints = 1;
        // The short waits let the whole search, from its start to its closing animation, finish
        // well within the 8 s limit.
        shooter.pointWaitTime = 0.2f;
        shooter.endSearchAnimTime = 0.2f;
    });
    Step(30);
    ASSERT_EQ(s.ai->state, TovekAI::State::attack);
    target.SetActive(false);
    // Every draw lands far off the patch, so no search point can be walked to.
    engine::Random::Script(std::vector<float>(400, 0.5f));

    bool searched = false;
    for (int i = 0; i < 60 * 8 && s.ai->state != TovekAI::State::alert; ++i) {
        Step();
        // Remembered because the search is over by the time alert returns. Without it, a fighter
        // that skipped searching and went straight back to alert would pass too.
        searched = searched || s.shooter->IsSearching();
    }
    EXPECT_TRUE(searched);
    EXPECT_EQ(s.ai->state, TovekAI::State::alert);
}

}  // namespace
}  // namespace game
