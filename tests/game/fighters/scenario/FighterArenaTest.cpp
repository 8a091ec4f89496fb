// The shipped fighters in the shipped arena: a duel to the death, a knock-out and its stand-up, and a fighter held
// back at creation the way the team battle holds its fighters during the countdown.

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/fighters/scenario/FighterArenaFixture.h"

namespace game::scenario {
namespace {

class FighterArenaTest : public FighterArenaFixture {
protected:
    static engine::Rigidbody* HipBody(TovekAI& ai) {
        return ai.hipBone ? ai.hipBone->Object().GetComponent<engine::Rigidbody>() : nullptr;
    }
    static bool RagdollOn(TovekAI& ai) {
        engine::Rigidbody* hips = HipBody(ai);
        return hips && !hips->isKinematic;
    }
};

TEST_F(FighterArenaTest, TwoOpposingFightersFightUntilOneDiesAsARagdollAndTheHubHearsOneDeath) {
    if (const std::string missing = Missing({"CoverShooterBehaviour", "GoingToCoverBehaviour", "Shoot", "UCCDamage"});
        !missing.empty())
        GTEST_SKIP() << missing << " is not registered yet: the fighters cannot fight";
    // On open ground in the middle, 16 m apart and facing each other: each is in the other's sight at once.
    TovekAI& team = Place("fighter_team_1", {-8.0f, 0.0f, -2.0f}, 90.0f);
    TovekAI& opponent = Place("fighter_opponent_1", {8.0f, 0.0f, -2.0f}, 270.0f);
    const engine::Ref<TovekAI> teamRef = &team;
    const engine::Ref<TovekAI> opponentRef = &opponent;

    ASSERT_TRUE(RunUntil([&] { return team.IsDead() || opponent.IsDead(); }, 120.0)) << "nobody died in 120 s";
    TovekAI& dead = team.IsDead() ? team : opponent;
    TovekAI& alive = team.IsDead() ? opponent : team;
    EXPECT_FALSE(alive.IsDead());
    EXPECT_TRUE(RagdollOn(dead)) << "the loser did not die as a ragdoll";
    EXPECT_FALSE(dead.capsuleCollider->Enabled());
    EXPECT_EQ(deathsHeard, 1);

    // The winner may keep shooting at the body until it is removed; the death still counts once.
    AdvanceScaled(6.0);
    EXPECT_EQ(deathsHeard, 1);
    EXPECT_FALSE((team.IsDead() ? teamRef : opponentRef)) << "the body was not removed after its delay";
    EXPECT_TRUE((team.IsDead() ? opponentRef : teamRef));
}

TEST_F(FighterArenaTest, AKnockedOutFighterComesToRestAndStandsUpWithTheClipOfHowItLies) {
    if (const std::string missing = Missing({"HitStateBehaviour"}); !missing.empty())
        GTEST_SKIP() << missing << " is not registered yet: nothing handles a knock-out";
    TovekAI& ai = Place("fighter_opponent_2", {10.0f, 0.0f, -8.0f}, 270.0f);
    Step(2);
    ai.KnockOut();
    ASSERT_TRUE(RunUntil([&] { return RagdollOn(ai); }, 1.0)) << "the knock-out did not start the ragdoll";

    // While the body lies as a ragdoll, remember which way the chest faces; the stand-up must match it.
    float chestUp = 0.0f;
    auto standing = [&] {
        if (RagdollOn(ai)) chestUp = ai.hipBone->Forward().y;
        return ai.anim && (ai.anim->GetCurrentAnimatorStateInfo(0).IsName("StandUpFaceUp") ||
                           ai.anim->GetCurrentAnimatorStateInfo(0).IsName("StandUpFaceDown"));
    };
    ASSERT_TRUE(RunUntil(standing, 15.0)) << "the fighter never stood up";
    EXPECT_NE(chestUp, 0.0f);
    const char* expected = chestUp > 0.0f ? "StandUpFaceUp" : "StandUpFaceDown";
    EXPECT_TRUE(ai.anim->GetCurrentAnimatorStateInfo(0).IsName(expected)) << "expected " << expected;
    EXPECT_FALSE(RagdollOn(ai));
    EXPECT_TRUE(ai.capsuleCollider->Enabled());

    ASSERT_TRUE(RunUntil([&] { return ai.state != TovekAI::State::hit; }, 10.0)) << "the fighter stayed in hit";
    EXPECT_FALSE(ai.IsDead());
}

TEST_F(FighterArenaTest, AFighterDisabledInTheFrameItIsCreatedStartsCleanlyWhenEnabledThreeSecondsLater) {
    TovekAI& ai = Place("fighter_team_2", {-25.5f, 0.0f, 2.0f}, 90.0f);
    ai.SetEnabled(false);
    const engine::Vec3 start = ai.GetTransform().Position();
    AdvanceScaled(3.0);
    EXPECT_EQ(ai.GetTransform().Position(), start) << "a held fighter moved";
    EXPECT_EQ(ai.waypointIndex, -1);

    log.Clear();
    ai.SetEnabled(true);
    Step(3);
    EXPECT_EQ(ai.state, TovekAI::State::alert);
    ASSERT_TRUE(ai.navmeshAgent);
    EXPECT_TRUE(ai.navmeshAgent->Enabled());
    EXPECT_TRUE(ai.navmeshAgent->IsOnNavMesh());
    EXPECT_EQ(ai.StartPosition, start);
    EXPECT_FALSE(RagdollOn(ai));
    for (const engine::LogCapture::Line& line : log.Lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace game::scenario
