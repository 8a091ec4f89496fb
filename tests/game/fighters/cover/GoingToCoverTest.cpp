// Going to cover: which cover is chosen (the edge facing away from the enemy, the distance limit, one fighter per
// cover), crouching or standing by its height, and leaving a blown cover. The scenario at the end runs the whole
// cycle: find a cover, shoot bursts from it, leave it when blown.

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/Physics.h"
#include "game/fighters/TovekAICoverManager.h"
#include "tests/game/fighters/cover/CoverArena.h"

namespace game {
namespace {

using TovekAISpace::CoverBlownDecision;
using TovekAISpace::CoverShooterBehaviour;
using TovekAISpace::FirstSightDecision;
using TovekAISpace::GoingToCoverBehaviour;

class GoingToCoverTest : public test::CoverArena {
protected:
    /// A fighter that runs for cover on first sight and stays there (no attack order for a long while).
    test::Shooter SpawnCoverSeeker(engine::Vec3 position, float yaw, std::string name = "Shooter") {
        return SpawnShooter(
            position, yaw,
            [](CoverShooterBehaviour& s, GoingToCoverBehaviour& g) {
                s.firstSightDecision = FirstSightDecision::TakeCover;
                s.coverBlownDecision = CoverBlownDecision::AlwaysAttack;
                s.shootEvery = {60.0f, 60.0f};
                g.lowCoverAnim = "CoverLow";
                g.highCoverAnim = "CoverHigh";
            },
            std::move(name));
    }

    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
};

TEST_F(GoingToCoverTest, ChoosesTheSideOfTheCoverFacingAwayFromTheEnemy) {
    // Mirrored so that the cover's nearest edge faces the enemy in one of the two: the far-side fallback decides.
    for (float enemyZ : {14.0f, 0.0f}) {
        Restart();
        BuildArena();
        engine::SceneObject& crate = AddCover("Crate", {0, 0, 7}, {3, 1.5f, 0.6f});
        const float fighterZ = 14.0f - enemyZ;
        test::Shooter s = SpawnCoverSeeker({0, 0, fighterZ}, enemyZ > fighterZ ? 0.0f : 180.0f);
        AddTarget("Enemy", {0, 0, enemyZ});
        ASSERT_TRUE(StepUntil([&] { return s.cover->Cover().cover.Get() != nullptr; })) << "enemy at " << enemyZ;
        EXPECT_EQ(s.cover->Cover().cover.Get(), &crate.GetTransform());
        const float behind = s.cover->Cover().coverPoint.z - 7.0f;
        EXPECT_GT(behind * (enemyZ > 7.0f ? -1.0f : 1.0f), 0.3f) << "enemy at " << enemyZ;
        auto* marker = crate.GetComponent<TovekAICoverManager>();
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->occupiedBy.Get(), &s.ai->GetTransform());
    }
}

TEST_F(GoingToCoverTest, IgnoresCoversTooFarFromTheEnemyOrTooLow) {
    BuildArena();
    engine::SceneObject& far = AddCover("FarCrate", {0, 0, -5.5f}, {3, 1.5f, 0.6f});  // 19.5 m from the enemy
    engine::SceneObject& low = AddCover("LowCrate", {4, 0, 7}, {3, 0.8f, 0.6f});      // below minCoverHeight
    test::Shooter s = SpawnCoverSeeker({0, 0, 0}, 0.0f);
    AddTarget("Enemy", {0, 0, 14});
    ASSERT_TRUE(StepUntil([&] { return s.ai->state == TovekAI::State::goingToCover; }));
    Step(60);
    EXPECT_EQ(s.cover->Cover().cover.Get(), nullptr);
    EXPECT_EQ(far.GetComponent<TovekAICoverManager>(), nullptr);
    EXPECT_EQ(low.GetComponent<TovekAICoverManager>(), nullptr);
    EXPECT_EQ(s.ai->state, TovekAI::State::goingToCover);  // fights from where it is until an order comes
}

TEST_F(GoingToCoverTest, TwoFightersNeverShareACover) {
    BuildArena();
    engine::SceneObject& crate = AddCover("Crate", {0, 0, 7}, {3, 1.5f, 0.6f});
    test::Shooter a = SpawnCoverSeeker({-1, 0, 0}, 0.0f, "A");
    test::Shooter b = SpawnCoverSeeker({1, 0, 0}, 0.0f, "B");
    AddTarget("Enemy", {0, 0, 14});
    ASSERT_TRUE(StepUntil([&] { return a.cover->Cover().cover || b.cover->Cover().cover; }));
    Step(60);
    const bool aHolds = a.cover->Cover().cover.Get() == &crate.GetTransform();
    const bool bHolds = b.cover->Cover().cover.Get() == &crate.GetTransform();
    EXPECT_NE(aHolds, bHolds);
    const test::Shooter& holder = aHolds ? a : b;
    auto* marker = crate.GetComponent<TovekAICoverManager>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->occupiedBy.Get(), &holder.ai->GetTransform());

    holder.ai->SetState(TovekAI::State::attack);  // leaving goingToCover lets go of the cover
    EXPECT_EQ(marker->occupiedBy.Get(), nullptr);
}

TEST_F(GoingToCoverTest, CrouchesBehindLowCoversAndStandsBehindHighOnes) {
    struct Case {
        float height;
        const char* anim;
        float centreY;
    };
    for (const Case& c : {Case{1.2f, "CoverLow", 0.8f}, Case{3.2f, "CoverHigh", 1.2f}}) {
        Restart();
        BuildArena();
        AddCover("Crate", {0, 0, 7}, {3, c.height, 0.6f});
        test::Shooter s = SpawnCoverSeeker({0, 0, 0}, 0.0f);
        AddTarget("Enemy", {4, 0, 14});  // off the cover's line so the fighter sees it before it fights
        ASSERT_TRUE(StepUntil([&] { return s.ai->tookCover; }, 900)) << "height " << c.height;
        Step(45);  // the turn to the cover's surface: 300 degrees per second
        ASSERT_FALSE(s.ai->anim->RecentRequests().empty());
        EXPECT_EQ(s.ai->anim->RecentRequests().back().state, c.anim) << "height " << c.height;
        EXPECT_NEAR(s.ai->centerPosition.y, c.centreY, 1e-4f) << "height " << c.height;
        // Its back to the cover: facing away from the enemy's side.
        EXPECT_LT(s.ai->GetTransform().Forward().z, -0.9f) << "height " << c.height;
    }
}

TEST_F(GoingToCoverTest, LeavesABlownCoverByTheBlownDecision) {
    BuildArena();
    engine::SceneObject& crate = AddCover("Crate", {0, 0, 7}, {3, 1.5f, 0.6f});
    test::Shooter s = SpawnCoverSeeker({0, 0, 0}, 0.0f);
    AddTarget("Enemy", {0, 0, 14});
    ASSERT_TRUE(StepUntil([&] { return s.ai->tookCover; }, 900));

    crate.GetTransform().SetPosition({0, 20, 7});  // nothing between the fighter and the enemy any more
    engine::Physics::SyncTransforms();
    Step();
    EXPECT_EQ(s.ai->state, TovekAI::State::attack);
    EXPECT_TRUE(s.ai->isAttacking);
    EXPECT_EQ(crate.GetComponent<TovekAICoverManager>()->occupiedBy.Get(), nullptr);
}

// ---- Scenario ----

TEST_F(GoingToCoverTest, FindsACoverShootsBurstsFromItAndLeavesItWhenBlown) {
    BuildArena();
    engine::SceneObject& first = AddCover("First", {0, 0, 7}, {3, 1.5f, 0.6f});
    engine::SceneObject& second = AddCover("Second", {6, 0, 6}, {3, 1.5f, 0.6f});
    test::Shooter s = SpawnShooter({0, 0, 0}, 0.0f, [](CoverShooterBehaviour& sh, GoingToCoverBehaviour& g) {
        sh.firstSightDecision = FirstSightDecision::TakeCover;
        sh.coverBlownDecision = CoverBlownDecision::TakeCover;
        sh.shootEvery = {1.0f, 1.0f};
        sh.totalShootTime = {1.0f, 1.0f};
        g.onlyAttackAfterCover = true;
    });
    AddTarget("Enemy", {0, 0, 14});

    ASSERT_TRUE(StepUntil([&] { return s.ai->tookCover; }, 900));
    EXPECT_EQ(s.cover->lastCover.Get(), &first.GetTransform());
    const engine::Vec3 coverPoint = s.cover->Cover().coverPoint;

    // From the cover: an order, a burst from (about) where it stands, and back behind the same cover.
    ASSERT_TRUE(StepUntil([&] { return !s.shots->empty(); }, 600));
    EXPECT_LT(engine::math::Distance(s.ai->GetTransform().Position(), coverPoint), 3.0f);  // stepped out to see
    ASSERT_TRUE(StepUntil([&] { return s.ai->state == TovekAI::State::goingToCover && s.ai->tookCover; }, 900));
    EXPECT_EQ(s.cover->lastCover.Get(), &first.GetTransform());
    const size_t firstBurst = s.shots->size();
    ASSERT_TRUE(StepUntil([&] { return s.shots->size() > firstBurst; }, 600));

    // Blown: the fighter lets go of the first cover and runs behind the second.
    ASSERT_TRUE(StepUntil([&] { return s.ai->state == TovekAI::State::goingToCover && s.ai->tookCover; }, 900));
    first.GetTransform().SetPosition({0, 20, 7});
    engine::Physics::SyncTransforms();
    ASSERT_TRUE(StepUntil([&] { return s.cover->Cover().cover.Get() == &second.GetTransform(); }, 120));
    EXPECT_EQ(first.GetComponent<TovekAICoverManager>()->occupiedBy.Get(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return s.ai->tookCover; }, 900));
    EXPECT_LT(engine::math::Distance(s.ai->GetTransform().Position(), s.cover->Cover().coverPoint), 0.7f);  // arrived
    EXPECT_EQ(second.GetComponent<TovekAICoverManager>()->occupiedBy.Get(), &s.ai->GetTransform());
}

}  // namespace
}  // namespace game
