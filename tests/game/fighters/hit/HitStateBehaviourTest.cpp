// The hit behaviour: reaction timing against hitAnimGap, leaving the hit by precedence, the ragdoll at-rest rule,
// and a knock-out that lies, stands up with the clip that fits how the body fell, and goes back to alert.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/content/AssetRegistry.h"
#include "engine/content/ReadContext.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/fighters/HitStateBehaviour.h"
#include "game/fighters/TovekAIBehaviour.h"
#include "tests/game/fighters/FighterFixture.h"

namespace game {
namespace {

using TovekAISpace::HitStateBehaviour;
using TovekAISpace::RagdollState;
using State = TovekAI::State;

// Drives a fighter through the hit state and checks when it leaves, where it goes and what it
// plays. Spawn builds a fighter with a hit behaviour and the states it may leave to, then a test
// calls Hit or KnockOut and steps frames until the state changes. A plain hit is timed by the
// length of its animation. A knock-out goes through a ragdoll, a rest and a stand-up clip before
// the same exit. The derived fixture adds the controller and the lying pose that the second path
// needs. Times are checked as frame counts at 60 a second.
class HitStateBehaviourTest : public test::FighterFixture {
protected:
    struct Fighter {
        TovekAI* ai;
        HitStateBehaviour* hit;
    };

    // Settings made in `configure` reach the fighter through the spawn options, while those on the
    // returned `hit` are made afterwards, before the first steps.
    Fighter Spawn(std::function<void(TovekAI&)> configure = {}, bool ragdoll = false) {
        test::FighterOptions options;
        options.ragdoll = ragdoll;
        options.configure = [configure](TovekAI& ai) {
            ai.useAlertStateOnAwake = true;
            if (configure) configure(ai);
        };
        TovekAI& ai = SpawnFighter(options);
        // Alert, attack and going to cover are the states that the end of a hit can lead to in
        // these tests.
        AddBehaviour<TovekAIBehaviour>(ai, &TovekAI::alertStateBehaviour);
        AddBehaviour<TovekAIBehaviour>(ai, &TovekAI::attackStateBehaviour);
        AddBehaviour<TovekAIBehaviour>(ai, &TovekAI::goingToCoverBehaviour);
        auto& hit = AddBehaviour<HitStateBehaviour>(ai, &TovekAI::hitStateBehaviour);
        hit.hitAnims = {{"Hit", 0.5f}};
        return {&ai, &hit};
    }

    static int HitAnimStarts(const TovekAI& ai) {
        // Takes in requests of any kind for "Hit", so a restart counts however it was asked for.
        const auto& requests = ai.anim->RecentRequests();
        return static_cast<int>(std::ranges::count_if(requests, [](const auto& r) { return r.state == "Hit"; }));
    }

    /// Frames until the fighter leaves `hit` (at most `limit`).
    int FramesInHit(const TovekAI& ai, int limit = 600) {
        int frames = 0;
        // Gives 0 if the fighter is not in the hit state to begin with, and `limit` if it never
        // leaves.
        while (ai.state == State::hit && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }
};

// The hits come six frames, 0.1 s, apart. Each one pushes back the end of the reaction while the
// animation started by the first plays on.
TEST_F(HitStateBehaviourTest, HitsWithinTheGapRestartTheReactionButNotTheAnimation) {
    BuildArena();
    auto [ai, hit] = Spawn();
    Step(2);
    ai->Hit();
    Step(6);
    ai->Hit();
    Step(6);
    ai->Hit();
    EXPECT_EQ(HitAnimStarts(*ai), 1);
    // The reaction lasts one duration (0.5 s = 30 frames) after the last hit.
    const int frames = FramesInHit(*ai);
    // Without the restart only 30 - 12 = 18 frames would be left after the third hit.
    EXPECT_NEAR(frames, 30, 1);
    EXPECT_EQ(ai->state, State::alert);
    // Leaving the state also switches its behaviour off.
    EXPECT_FALSE(hit->Enabled());
}

// 0.35 s is longer than the gap but shorter than the 0.5 s reaction, so the second hit finds the
// fighter still reacting and starts the animation again.
TEST_F(HitStateBehaviourTest, AHitAfterTheGapRestartsTheAnimation) {
    BuildArena();
    auto [ai, hit] = Spawn();
    Step(2);
    ai->Hit();
    Step(21);  // 0.35 s
    ai->Hit();
    Step();
    EXPECT_EQ(HitAnimStarts(*ai), 2);
    EXPECT_EQ(ai->state, State::hit);
}

TEST_F(HitStateBehaviourTest, WithoutHitAnimationsItWarnsAndLeavesAtOnce) {
    BuildArena();
    auto [ai, hit] = Spawn();
    // Removes the entry that Spawn added, so there is no duration to wait for and the state ends
    // within a frame.
    hit->hitAnims.clear();
    Step(2);
    ai->Hit();
    Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No hit animations added."));
    EXPECT_EQ(ai->state, State::alert);
}

// Two reactions are allowed, then the cooldown blocks the third hit.
TEST_F(HitStateBehaviourTest, TheCooldownLimitsReactionsWhateverTheGap) {
    BuildArena();
    auto [ai, hit] = Spawn([](TovekAI& f) {
        f.useHitCooldown = true;
        f.maxHitCount = 2;
    });
    // A reaction of 0.1 s is about 6 frames and each hit is followed by 10, so the fighter is out
    // of the hit state before the next one. A blocked hit therefore leaves it in alert.
    hit->hitAnims = {{"Hit", 0.1f}};
    Step(2);
    for (int i = 0; i < 3; ++i) {
        ai->Hit();
        Step(10);
    }
    // The third hit falls inside the cooldown: only two reactions.
    EXPECT_EQ(ai->state, State::alert);
    EXPECT_EQ(HitAnimStarts(*ai), 2);
}

// Each case gives the fighter one reason to go somewhere after the hit. With none it falls back to
// alert.
TEST_F(HitStateBehaviourTest, TheEndOfAHitGoesBackToTheFightByPrecedence) {
    enum class Setup { InCover, Fleeing, HitBySomeone, HitBySelf, HasEnemy, Nothing };
    struct Case {
        const char* name;
        Setup setup;
        State expected;
    };
    const Case cases[] = {
        {"hit while in cover", Setup::InCover, State::goingToCover},
        {"fleeing", Setup::Fleeing, State::attack},
        {"hit by an enemy", Setup::HitBySomeone, State::attack},
        {"hit by its own child object", Setup::HitBySelf, State::alert},
        {"an enemy still set", Setup::HasEnemy, State::attack},
        {"nothing known", Setup::Nothing, State::alert},
    };
    BuildArena();
    engine::SceneObject& shooter = AddTarget("Shooter", {0, 0, 6});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The ragdoll is asked for in each case because its bones give the fighter a child object,
        // which the self-hit case passes as the attacker.
        auto [ai, hit] = Spawn([&](TovekAI& f) { f.coverShooterMode = c.setup == Setup::InCover; }, true);
        if (c.setup == Setup::InCover) AddBehaviour<TovekAIBehaviour>(*ai, &TovekAI::coverShooterBehaviour);
        Step(2);
        engine::SceneObject* attacker = nullptr;
        if (c.setup == Setup::HitBySomeone) attacker = &shooter;
        // A part of the fighter's own body must not count as an enemy, so this case expects alert
        // and not attack.
        if (c.setup == Setup::HitBySelf) attacker = &ai->GetTransform().GetChild(0)->Object();
        ai->Hit(attacker);
        // These are set once the hit is under way; the next state is chosen when the hit ends, so
        // they are in place in time.
        if (c.setup == Setup::InCover) ai->hitWhileInCover = true;
        if (c.setup == Setup::Fleeing) ai->isFleeing = true;
        if (c.setup == Setup::HasEnemy) ai->enemyToAttack = &shooter;
        FramesInHit(*ai);
        EXPECT_EQ(ai->state, c.expected);
        EXPECT_FALSE(ai->hitEnemy) << "the attacker is forgotten when the hit ends";
        // Clears the fighter away and runs a frame, so the next case does not start with this one
        // still in the arena.
        engine::Destroy(&ai->Object());
        Step();
    }
}

// A body is still when each axis of its velocity is within 0.3, the limit included. (0.3, -0.3,
// 0.3) passes although its length is about 0.52, while 0.31 on a single axis fails. Half of five
// is 5 / 2 = 2 in whole numbers, so two still bodies are enough and one is not.
TEST_F(HitStateBehaviourTest, TheRagdollRestsWhenAtLeastHalfItsBodiesAreStill) {
    struct Case {
        const char* name;
        int still;  // of the 5 bones, how many move slowly
        engine::Vec3 slow;
        bool atRest;
    };
    const Case cases[] = {
        {"two of five (integer half)", 2, {0.3f, -0.3f, 0.3f}, true},
        {"one of five", 1, {0, 0, 0}, false},
        {"all of them", 5, {0.1f, 0, 0}, true},
        {"just over the limit on one axis", 5, {0, 0.31f, 0}, false},
    };
    BuildArena();
    auto [ai, hit] = Spawn({}, true);
    Step(2);
    ai->EnableRagdoll();
    const auto& bones = ai->GetRagdollColliders();
    ASSERT_EQ(bones.size(), 5u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 5; ++i) {
            // The first `still` bones get the slow velocity and the others fall at 2. No frame
            // runs before the check, so gravity cannot change the values.
            bones[i]->AttachedRigidbody()->SetVelocity(i < c.still ? c.slow : engine::Vec3(0, -2, 0));
        }
        EXPECT_EQ(HitStateBehaviour::RagdollAtRest(*ai), c.atRest);
    }
}

// Adds what a knock-out needs beyond a plain hit: a controller with stand-up clips and a fighter
// already turned to lie on its back or its chest.
class KnockOutTest : public HitStateBehaviourTest {
protected:
    /// A controller with the usual states plus the two stand-up states, whose clips hold the standing pose.
    std::string StandUpController() {
        nlohmann::json pose =
            nlohmann::json::array({{{"bone", "Hips"}, {"position", {0, 1, 0}}, {"rotation", {0, 0, 0}}},
                                   {{"bone", "Spine"}, {"position", {0, 0.35, 0}}, {"rotation", {0, 0, 0}}}});
        nlohmann::json clips = nlohmann::json::array();
        nlohmann::json states = nlohmann::json::array();
        for (const char* name : {"Idle", "Walk", "Run", "Hit"})
            states.push_back({{"name", name}, {"length", 1.0}, {"loop", true}});
        for (const char* name : {"StandUpFaceUp", "StandUpFaceDown"}) {
            // Both clips hold the same pose and length, so the tests tell them apart by name. The
            // 0.5 s is the 30 frames counted in the duration check, and the hips' height of 1 is
            // what the bones are compared with.
            clips.push_back({{"name", name}, {"length", 0.5}, {"pose", pose}});
            states.push_back({{"name", name}, {"clip", name}});
        }
        nlohmann::json json = {{"clips", clips},
                               {"layers", nlohmann::json::array({{{"name", "Base Layer"}, {"states", states}}})}};
        engine::ReadContext context(engine(), "stand-up controller");
        // Registered before the fighter is spawned, because the fighter's animator refers to the
        // controller by this name.
        engine().Assets().RegisterAsset<engine::AnimatorController>(
            "standup", engine::AnimatorController::FromJson(json, context));
        return "standup";
    }

    /// Knocks out a fighter whose hips were turned to lie with the chest `up` or down, and runs until it leaves hit.
    Fighter KnockOutLying(bool faceUp) {
        BuildArena();
        const std::string controller = StandUpController();
        auto fighter = Spawn(
            [&](TovekAI& f) {
                f.Object().GetComponent<engine::Animator>()->controller =
                    engine::AssetRef<engine::AnimatorController>(controller);
            },
            true);
        fighter.hit->faceUpStandClipName = "StandUpFaceUp";
        fighter.hit->faceDownStandClipName = "StandUpFaceDown";
        // One second on the ground, the 60 frames in the duration check.
        fighter.hit->knockOutDuration = 1.0f;
        Step(2);
        // Lying on the back, the hips' forward points to the sky; the turn about the vertical makes the body's "up"
        // run along the ground.
        const engine::Quat lying =
            engine::math::AngleAxis(90.0f, {0, 1, 0}) * engine::math::AngleAxis(faceUp ? -90.0f : 90.0f, {1, 0, 0});
        // Turned before the knock-out, so the ragdoll starts from the lying pose and the side
        // facing up is already settled.
        fighter.ai->hipBone->SetLocalRotation(lying);
        fighter.ai->KnockOut();
        // Handed back straight after the knock-out with no frame run since, so callers can look at
        // the start before they step on.
        return fighter;
    }

    engine::Quat RootRotation(const Fighter& f) const { return f.ai->GetTransform().Rotation(); }
};

// Follows one knock-out from ragdoll to alert. Lying face up, the fighter's root turns to match
// the body, and the clip for that side is chosen.
TEST_F(KnockOutTest, AFighterLyingFaceUpTurnsToTheBodyAndStandsUpWithTheFaceUpClip) {
    auto fighter = KnockOutLying(true);
    Step();
    EXPECT_EQ(fighter.hit->CurrentRagdollState(), RagdollState::Ragdoll);
    EXPECT_FALSE(fighter.ai->anim->Enabled()) << "the ragdoll is on";
    // The sum below is 60 frames of rest, 18 of blending and 30 of the clip. With two frames of
    // slack, anything under 106 means that a phase was cut short.
    const int frames = FramesInHit(*fighter.ai, 1200);
    EXPECT_EQ(fighter.ai->state, State::alert);
    // At least the rest time plus the blend and the stand-up clip.
    EXPECT_GE(frames, 60 + 18 + 30 - 2);
    EXPECT_EQ(fighter.hit->StandUpAnim(), "StandUpFaceUp");
    const auto& requests = fighter.ai->anim->RecentRequests();
    EXPECT_TRUE(std::ranges::any_of(requests, [](const auto& r) {
        return r.kind == engine::AnimatorRequest::Kind::Play && r.state == "StandUpFaceUp";
    }));
    // The body's "up" (its head end) lay along +X: the fighter now faces that way.
    const engine::Vec3 forward = fighter.ai->GetTransform().Forward();
    EXPECT_NEAR(forward.x, 1.0f, 0.05f);
    // The root turns about the vertical only, so its forward must stay level.
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
    // The bones took the stand-up clip's first frame, and the fighter stands on the ground.
    EXPECT_NEAR(fighter.ai->hipBone->LocalPosition().y, 1.0f, 1e-3f);
    EXPECT_NEAR(fighter.ai->GetTransform().Position().y, 0.0f, 0.05f);
    // The animator, off while the ragdoll ran, must be on again, or the fighter would stay frozen
    // in its last pose.
    EXPECT_TRUE(fighter.ai->anim->Enabled());
}

TEST_F(KnockOutTest, AFighterLyingFaceDownKeepsItsRotationAndUsesTheFaceDownClip) {
    auto fighter = KnockOutLying(false);
    // Read before any frame of the knock-out has run, so it is the rotation the fighter must end
    // with.
    const engine::Quat before = RootRotation(fighter);
    FramesInHit(*fighter.ai, 1200);
    EXPECT_EQ(fighter.ai->state, State::alert);
    EXPECT_EQ(fighter.hit->StandUpAnim(), "StandUpFaceDown");
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared; 1 means no turn.
    EXPECT_NEAR(std::abs(engine::math::Dot(RootRotation(fighter), before)), 1.0f, 1e-4f);
}

TEST_F(KnockOutTest, TheKnockOutPushesTheHipsWithTheLocalForce) {
    BuildArena();
    auto fighter = Spawn({}, true);
    fighter.hit->knockOutForce = {0, 0, 5};
    Step(2);
    // Turned before the knock-out, so that local and world directions differ: a force along local
    // +Z has to come out along world +X.
    fighter.ai->GetTransform().SetRotation(engine::math::AngleAxis(90.0f, {0, 1, 0}));
    fighter.ai->KnockOut();
    Step();
    // Read from the hips' own rigidbody after one frame, while the body is still moving from the
    // push.
    const engine::Vec3 velocity = fighter.ai->hipBone->Object().GetComponent<engine::Rigidbody>()->Velocity();
    EXPECT_GT(velocity.x, 1.0f) << "local forward is world +X";
    EXPECT_EQ(fighter.ai->state, State::hit);
}

// The second fighter is never hit itself, so its change to attack can only come from the call made
// by the one that was.
TEST_F(KnockOutTest, AHitCallsTheFightersAroundToTheAttacker) {
    BuildArena();
    engine::SceneObject& shooter = AddTarget("Shooter", {0, 0, 8});
    auto fighter = Spawn([](TovekAI& f) { f.GetTransform().SetPosition({0, 0, 0}); });
    // The call looks for fighters on this layer; the friend stands two units away.
    fighter.hit->agentLayersToCall = engine::LayerMask::Of({test::kFighterLayer});
    test::FighterOptions options;
    options.name = "Friend";
    options.position = {2, 0, 0};
    options.configure = [](TovekAI& f) { f.useAlertStateOnAwake = true; };
    TovekAI& buddy = SpawnFighter(options);
    AddBehaviour<TovekAIBehaviour>(buddy, &TovekAI::alertStateBehaviour);
    // The called fighter needs an attack behaviour of its own, since attack is the state the call
    // must bring it to.
    AddBehaviour<TovekAIBehaviour>(buddy, &TovekAI::attackStateBehaviour);
    Step(2);
    fighter.ai->Hit(&shooter, true);
    Step();
    EXPECT_EQ(buddy.state, State::attack);
}

}  // namespace
}  // namespace game
