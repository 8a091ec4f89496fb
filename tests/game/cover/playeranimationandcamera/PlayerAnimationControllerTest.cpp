// The cover player's animation state machine: the (state, previous state) table of animator bools, cross-fades and
// cover layers, the nested Cover -> CoverIdle change in both variants, the side clips, the squash after shooting,
// the cover face, expressions, the victory pick and bad input.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/content/AssetRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/cover/EnemyCoverController.h"
#include "game/cover/KidAnimationController.h"
#include "game/cover/PlayerAnimationController.h"
#include "game/cover/PlayerCoverController.h"
#include "game/frontend/GameModeSelector.h"
#include "tests/common/GameFixture.h"

namespace engine::test {
namespace {

using game::animationStates;
using game::PlayerAnimationController;
using S = game::animationStates;

// The states the game cross-fades to, the two cover layers (playing the clips the side clips replace) and the five
// expression layers (3..7).
constexpr std::string_view kBody = R"({
  "parameters": [ { "name": "Idle", "type": "Bool" }, { "name": "Run", "type": "Bool" },
    { "name": "Shoot", "type": "Bool" }, { "name": "Dead", "type": "Bool" }, { "name": "Cover Idle", "type": "Bool" },
    { "name": "Take Cover", "type": "Bool" }, { "name": "Expression", "type": "Int" },
    { "name": "Victory Behaviour", "type": "Int" }, { "name": "FreeTimeIdleAnimation", "type": "Int" },
    { "name": "Running Speed", "type": "Float" } ],
  "clips": [ { "name": "Taking Cover Idle", "length": 1, "loop": true },
             { "name": "Femme Peek Around Corner", "length": 1, "loop": true } ],
  "layers": [
    { "name": "Base", "states": [ { "name": "Idle", "loop": true }, { "name": "Run", "loop": true },
        { "name": "Shoot", "loop": true }, { "name": "Shoot Left", "loop": true },
        { "name": "CoverIdle", "loop": true }, { "name": "Death" } ] },
    { "name": "CoverR", "weight": 0, "states": [ { "name": "Hide", "clip": "Taking Cover Idle" } ] },
    { "name": "CoverL", "weight": 0, "states": [ { "name": "Peek", "clip": "Femme Peek Around Corner" } ] },
    { "name": "Happy", "weight": 0, "states": [ { "name": "A" } ] },
    { "name": "Sad", "weight": 0, "states": [ { "name": "A" } ] },
    { "name": "Angry", "weight": 0, "states": [ { "name": "A" } ] },
    { "name": "Amazed", "weight": 0, "states": [ { "name": "A" } ] },
    { "name": "Disgust", "weight": 0, "states": [ { "name": "A" } ] } ] })";

// Every Player call loads a fresh scene and points the members at its components, so a reference
// or pointer kept from an earlier call must not be used afterwards. Tests drive the state machine
// through ChangeState and read the outcome from the animator, the two event counters and the
// controller's own fields.
class PlayerAnimationControllerTest : public GameFixture {
protected:
    // The selected mode is static and outlives the fixture, so it is put back here; otherwise the
    // cover mode set by Player would leak into whichever test runs next in the process.
    ~PlayerAnimationControllerTest() override { game::GameModeSelector::selectedMode = game::GameModes::StoryMode; }

    /// A character with the cover player, the state machine (its model squashes) and the kid face; the cover
    /// player's enable runs Intialize, so the character starts in Run.
    PlayerAnimationController& Player(bool newImplementation, bool withClips = true) {
        // The mode has to be set before the load, because enabling the components already runs
        // Intialize. A test that wants another mode must set it after Player returns, since each
        // call selects the cover mode again.
        game::GameModeSelector::selectedMode = game::GameModes::CasualMode;
        // Registered once: animators of an earlier scene of the test may still point at them.
        if (!registered) {
            AssetRegistry& assets = engine().Assets();
            assets.RegisterAsset<AnimatorController>("test_body", AnimatorController::Parse(kBody, "test_body"));
            for (const char* name : {"idle_right", "idle_left", "peek_right", "peek_left"}) {
                auto clip = std::make_unique<AnimationClip>();
                clip->name = name;
                assets.RegisterAsset<AnimationClip>(name, std::move(clip));
            }
            registered = true;
        }
        // Position in each array decides the side: entry 0 is used for factor 1 (right) and entry
        // 1 for factor -1 (left). Without clips both keys are left out of the JSON altogether.
        const std::string clips = withClips ? R"("coverIdleClips": ["animclip:idle_right", "animclip:idle_left"],
            "expressionPeekClips": ["animclip:peek_right", "animclip:peek_left"],)"
                                            : "";
        // The model starts at scale 2 rather than 1, so a squash that restored a plain unit scale
        // instead of the stored original would be noticed. It is a child of the player, which
        // keeps the squash apart from the player's own transform.
        LoadScene(R"({ "objects": [ { "name": "Player", "components": [
            { "type": "Animator", "controller": "controller:test_body" },
            { "type": "PlayerCoverController" },
            { "type": "PlayerAnimationController", "anim": "@/Player", "characterTransform": "@/Player/Model", )" +
                      clips + R"( "newImplementation": )" + (newImplementation ? "true" : "false") + R"( },
            { "type": "KidAnimationController" } ],
          "children": [ { "name": "Model", "transform": { "scale": [2, 2, 2] } } ] } ] })",
                  "Test", true);
        animator = &Get<Animator>("/Player");
        cover = &Get<game::PlayerCoverController>("/Player");
        kid = &Get<game::KidAnimationController>("/Player");
        PlayerAnimationController& pac = Get<PlayerAnimationController>("/Player");
        // Subscribed only after the load, so the Run change made while the scene is being enabled
        // is not counted. The handlers capture this fixture and are keyed by it, which lets
        // TearDown take them off again.
        PlayerAnimationController::OnStateChangedRun.Add(this, [this] { ++runEvents; });
        PlayerAnimationController::OnStateChangedCoverIdle.Add(this, [this] { ++coverIdleEvents; });
        Step();  // starts
        return pac;
    }
    // The events are static and hold lambdas that point at this fixture, so they must be emptied
    // before it dies. Looping tests also call this by hand after each pass and the framework calls
    // it once more at the end, so it has to cope with running twice.
    void TearDown() override {
        PlayerAnimationController::OnStateChangedRun.RemoveAll(this);
        PlayerAnimationController::OnStateChangedCoverIdle.RemoveAll(this);
        GameFixture::TearDown();
    }

    /// The state bools that are true, in a fixed order.
    std::vector<std::string> Bools() const {
        // The result lists all the bools that are on, not just the expected one, so a change that
        // forgets to switch off the old state shows up as an extra entry in the comparison.
        std::vector<std::string> on;
        for (const char* name : {"Idle", "Run", "Shoot", "Dead", "Cover Idle", "Take Cover"})
            if (animator->GetBool(name)) on.push_back(name);
        return on;
    }
    /// The cross-fades requested since `from` requests, as "state duration".
    std::vector<std::string> FadesSince(std::size_t from) const {
        // Callers take the size of the request list just before the action and pass it as `from`,
        // which leaves out fades made during start-up. This works only while the list grows at its
        // end.
        std::vector<std::string> out;
        const auto& requests = animator->RecentRequests();
        for (std::size_t i = from; i < requests.size(); ++i)
            if (requests[i].kind == AnimatorRequest::Kind::CrossFade)
                out.push_back(requests[i].state + " " + std::to_string(requests[i].duration).substr(0, 4));
        // to_string writes six decimals and the cut keeps four characters: 0.25 gives "0.250000"
        // and then "0.25", 0.1 gives "0.10". The value is truncated, not rounded, so durations
        // that differ in the third decimal look the same.
        return out;
    }
    Vec3 ModelScale() { return Object("/Player/Model").GetTransform().LocalScale(); }

    // These three stay null until Player runs. A test that loads its own scene must not use them,
    // nor the helpers Bools and FadesSince, which read the animator through them.
    Animator* animator = nullptr;
    game::PlayerCoverController* cover = nullptr;
    game::KidAnimationController* kid = nullptr;
    // Both counters run on through the whole test; a test that checks one action sets them to zero
    // right before it.
    int runEvents = 0;
    int coverIdleEvents = 0;
    // Kept across the scenes of one test. The framework builds a new fixture for each test, so the
    // flag starts false again there.
    bool registered = false;
};

TEST_F(PlayerAnimationControllerTest, IntializeStartsRunningWithCoverLayersOff) {
    PlayerAnimationController& pac = Player(false);
    EXPECT_EQ(pac.currentState, S::Run);
    EXPECT_EQ(Bools(), (std::vector<std::string>{"Run"}));
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(2), 0.0f);
    EXPECT_TRUE(pac.canCalculateFreeIdleTime);
    EXPECT_EQ(pac._originalScale, Vec3(2.0f));
    ASSERT_TRUE(pac.overrideController);
    EXPECT_EQ(kid->_animator.Get(), animator) << "the face uses the state machine's animator";

    // A restart makes a fresh override over the art's controller, not over the previous override.
    pac.SetCoverMovementFactor(1);
    pac.Intialize();
    EXPECT_EQ(pac.overrideController->GetRuntimeAnimatorController().get(),
              engine().Assets().Get<AnimatorController>("test_body"));

    // The level flow starts the player twice per level before it reaches a cover: level after level, the side
    // clips still come over the art's controller, one override deep.
    for (int level = 0; level < 50; ++level) {
        pac.Intialize();
        pac.Intialize();
        // The side alternates so each level really replaces the clips. The last pass is level 49,
        // which is odd, so the factor ends at -1 and the lookup after the loop must find the left
        // clip.
        pac.SetCoverMovementFactor(level % 2 == 0 ? 1 : -1);
    }
    EXPECT_EQ(pac.overrideController->GetRuntimeAnimatorController().get(),
              engine().Assets().Get<AnimatorController>("test_body"));
    EXPECT_EQ(animator->GetRuntimeAnimatorController(), pac.overrideController);
    EXPECT_EQ(animator->GetRuntimeAnimatorController()->FindClip("Taking Cover Idle")->name, "idle_left");

    // A restart while running (the object off and on again resets the animator) runs the change again.
    ASSERT_FALSE(pac.canChangeState) << "an ordinary request for Run would be ignored now";
    Object("/Player").SetActive(false);
    // Cleared while the player is inactive, so the single event expected below can only come from
    // switching it on again.
    runEvents = 0;
    Object("/Player").SetActive(true);
    EXPECT_EQ(Bools(), (std::vector<std::string>{"Run"}));
    EXPECT_EQ(runEvents, 1);
}

// One transition: the state to set up, the request, and everything that must be observable
// afterwards. Both "previous" columns matter, because the same request behaves differently
// depending on where the player came from.
struct Row {
    const char* name;
    bool newImplementation;
    S current;   // state before the request
    S previous;  // previous state before the request
    // 1 is the right side, -1 the left. It is float as in the cover player and is cast to int for
    // the state machine's own copy.
    float factor;
    S request;
    std::vector<std::string> bools;
    std::vector<std::string> fades;  // cross-fades requested, in order
    // Expected weight of both cover layers, 1 and 2, which are switched together.
    float coverLayers;
    S currentAfter;
    S previousAfter;
    int runEvents;
    int coverIdleEvents;
    bool laughing;
};

TEST_F(PlayerAnimationControllerTest, StateTable) {
    // A plain change leaves current and previous equal, both the new state. A Cover request nests
    // a second change, so it fades twice and ends as CoverIdle with Cover as previous. Arriving
    // from Run raises the cover idle event; returning from Shoot does not, but starts the squash.
    // The older variant requests no cross-fades and works through the bools alone; its Cover
    // request needs a further frame and so has its own test.
    const std::vector<Row> rows = {
        {"run to the next cover",
         true,
         S::CoverIdle,
         S::Cover,
         1,
         S::Run,
         {"Run"},
         {"Run 0.25"},
         0,
         S::Run,
         S::Run,
         1,
         0,
         false},
        {"shoot on the right",
         true,
         S::CoverIdle,
         S::Cover,
         1,
         S::Shoot,
         {"Shoot"},
         {"Shoot 0.10"},
         0,
         S::Shoot,
         S::Shoot,
         0,
         0,
         false},
        {"shoot on the left",
         true,
         S::CoverIdle,
         S::Cover,
         -1,
         S::Shoot,
         {"Shoot"},
         {"Shoot Left 0.10"},
         0,
         S::Shoot,
         S::Shoot,
         0,
         0,
         false},
        {"die", true, S::Shoot, S::Shoot, 1, S::Death, {"Dead"}, {"Death 0.25"}, 0, S::Death, S::Death, 0, 0, false},
        {"idle", true, S::Run, S::Run, 1, S::Idle, {"Idle"}, {"Idle 0.25"}, 0, S::Idle, S::Idle, 0, 0, false},
        {"arrive at a cover",
         true,
         S::Run,
         S::Run,
         1,
         S::Cover,
         {"Cover Idle"},
         {"CoverIdle 0.10", "CoverIdle 0.25"},
         1,
         S::CoverIdle,
         S::Cover,
         0,
         1,
         false},
        {"back from shooting",
         true,
         S::Shoot,
         S::Shoot,
         1,
         S::Cover,
         {"Cover Idle"},
         {"CoverIdle 0.10", "CoverIdle 0.25"},
         1,
         S::CoverIdle,
         S::Cover,
         0,
         0,
         true},
        {"enemy death while shooting",
         true,
         S::Shoot,
         S::Shoot,
         1,
         S::CoverIdle,
         {"Cover Idle"},
         {"CoverIdle 0.25"},
         1,
         S::CoverIdle,
         S::CoverIdle,
         0,
         0,
         true},
        {"older variant: run", false, S::CoverIdle, S::Cover, 1, S::Run, {"Run"}, {}, 0, S::Run, S::Run, 1, 0, false},
        {"older variant: shoot",
         false,
         S::CoverIdle,
         S::Cover,
         -1,
         S::Shoot,
         {"Shoot"},
         {},
         0,
         S::Shoot,
         S::Shoot,
         0,
         0,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PlayerAnimationController& pac = Player(row.newImplementation);
        // The starting point is written straight into the fields instead of being reached by
        // requests, so the animator itself is still in Run from the load. The flag is off to show
        // that a request for a different state goes through without it.
        pac.currentState = row.current;
        pac.previousState = row.previous;
        pac.canChangeState = false;
        pac._coverMovementFactor = static_cast<int>(row.factor);
        // The cover player holds the side as well, so both copies are set to agree; a Cover
        // request takes the value over from there.
        cover->coverMovementFactor = row.factor;
        runEvents = coverIdleEvents = 0;
        const std::size_t before = animator->RecentRequests().size();

        pac.ChangeState(row.request);

        EXPECT_EQ(Bools(), row.bools);
        EXPECT_EQ(FadesSince(before), row.fades);
        EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), row.coverLayers);
        EXPECT_FLOAT_EQ(animator->GetLayerWeight(2), row.coverLayers);
        EXPECT_EQ(pac.currentState, row.currentAfter);
        EXPECT_EQ(pac.previousState, row.previousAfter);
        EXPECT_EQ(runEvents, row.runEvents);
        EXPECT_EQ(coverIdleEvents, row.coverIdleEvents);
        EXPECT_EQ(pac.IsLaughing(), row.laughing);
        EXPECT_FALSE(animator->applyRootMotion);
        // Removes this row's handlers and scene before the next Player call subscribes again;
        // otherwise events could be counted more than once.
        TearDown();
    }
}

TEST_F(PlayerAnimationControllerTest, OlderVariantTakesCoverOneFrameLater) {
    PlayerAnimationController& pac = Player(false);
    pac.ChangeState(S::Cover);
    EXPECT_EQ(pac.currentState, S::Cover);
    EXPECT_EQ(Bools(), (std::vector<std::string>{"Take Cover"}));
    EXPECT_FALSE(pac.canChangeState);
    EXPECT_EQ(coverIdleEvents, 0);
    // The single event counted after the frame also proves that this repeat did not queue a second
    // change.
    pac.ChangeState(S::Cover);  // the same state again while the change is pending: ignored
    Step();
    EXPECT_EQ(pac.currentState, S::CoverIdle);
    EXPECT_EQ(pac.previousState, S::Cover);
    EXPECT_EQ(Bools(), (std::vector<std::string>{"Cover Idle"}));
    EXPECT_EQ(coverIdleEvents, 1) << "the nested change still sees Run as the previous state";
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
    EXPECT_TRUE(pac.canChangeState);
}

TEST_F(PlayerAnimationControllerTest, SameStateIsIgnoredUnlessCanChangeState) {
    PlayerAnimationController& pac = Player(true);
    pac.ChangeState(S::Cover);  // the cross-fade variant leaves canChangeState on
    // Forced off by hand, because with the flag on the next request would be carried out even
    // though the state is the same.
    pac.canChangeState = false;
    coverIdleEvents = 0;
    std::size_t before = animator->RecentRequests().size();
    pac.ChangeState(S::CoverIdle);
    EXPECT_TRUE(FadesSince(before).empty());
    // An accepted CoverIdle request would have overwritten this with CoverIdle, so Cover still
    // standing here shows that the request was dropped before it touched any field.
    EXPECT_EQ(pac.previousState, S::Cover);

    pac.canChangeState = true;
    // Zeroed by hand so that the weight of 1 checked below can only come from the repeated change.
    // No cover idle event follows, as the player does not come from Run this time.
    animator->SetLayerWeight(1, 0.0f);
    before = animator->RecentRequests().size();
    pac.ChangeState(S::CoverIdle);
    EXPECT_EQ(FadesSince(before), (std::vector<std::string>{"CoverIdle 0.25"}));
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
    EXPECT_EQ(coverIdleEvents, 0);
}

TEST_F(PlayerAnimationControllerTest, SideClipsFollowTheLeanSideInTheCoverModeOnly) {
    struct Case {
        float factor;
        game::GameModes mode;
        const char* idle;  // null: no override
        const char* peek;
    };
    for (const Case& c : std::vector<Case>{{1, game::GameModes::CasualMode, "idle_right", "peek_right"},
                                           {-1, game::GameModes::CasualMode, "idle_left", "peek_left"},
                                           {1, game::GameModes::StoryMode, nullptr, nullptr}}) {
        SCOPED_TRACE(c.factor);
        PlayerAnimationController& pac = Player(true);
        // Must follow Player, which selects the cover mode itself. The story mode case then shows
        // that the factor is still stored while the animator keeps its controller without the
        // override.
        game::GameModeSelector::selectedMode = c.mode;
        cover->coverMovementFactor = c.factor;
        pac.ChangeState(S::Cover);  // arrival from Run
        EXPECT_EQ(pac._coverMovementFactor, static_cast<int>(c.factor));
        const AnimationClip* idle = pac.overrideController->GetOverride("Taking Cover Idle");
        const AnimationClip* peek = pac.overrideController->GetOverride("Femme Peek Around Corner");
        if (!c.idle) {
            EXPECT_EQ(pac.overrideController->OverridesCount(), 0);
            EXPECT_NE(animator->GetRuntimeAnimatorController(), pac.overrideController);
        } else {
            ASSERT_TRUE(idle && peek);
            EXPECT_EQ(idle->name, c.idle);
            EXPECT_EQ(peek->name, c.peek);
            EXPECT_EQ(animator->GetRuntimeAnimatorController(), pac.overrideController);
        }
        TearDown();
    }
}

TEST_F(PlayerAnimationControllerTest, WithoutSideClipsOnlyTheFactorIsStored) {
    PlayerAnimationController& pac = Player(true, false);
    // With both clip arrays empty there is nothing to index for either side; the call must still
    // remember the factor, as shooting picks its side from it.
    pac.SetCoverMovementFactor(-1);
    EXPECT_EQ(pac._coverMovementFactor, -1);
    EXPECT_EQ(pac.overrideController->OverridesCount(), 0);
}

TEST_F(PlayerAnimationControllerTest, SquashRunsItsLoopsAndAChangeCancelsIt) {
    PlayerAnimationController& pac = Player(true);
    // The squash starts only on the way back from Shoot, so each part of this test goes through
    // Shoot before Cover.
    pac.ChangeState(S::Shoot);
    pac.ChangeState(S::Cover);
    ASSERT_TRUE(pac.IsLaughing());
    Advance(0.1);  // one half-cycle: squashed
    // From scale 2 the height drops to 1.8 and the width grows to 2.1. The tolerance of 0.05
    // allows for the frame steps not landing exactly on the turning point.
    EXPECT_NEAR(ModelScale().y, 2.0f * 0.9f, 0.05f);
    EXPECT_NEAR(ModelScale().x, 2.0f * 1.05f, 0.05f);
    // Together with the first wait this makes 0.65 s, just past the 0.6 s the squash lasts. An
    // even number of half-cycles ends on the original scale, so the comparison can be exact.
    Advance(0.55);  // six half-cycles of 0.1 s: done, back at the original scale
    EXPECT_FALSE(pac.IsLaughing());
    EXPECT_EQ(ModelScale(), Vec3(2.0f));

    pac.ChangeState(S::Shoot);
    pac.ChangeState(S::Cover);
    // Half of the first half-cycle, so the model is caught between two scales when the next change
    // arrives. The checks after it run without advancing time: the cancel itself must restore the
    // scale.
    Advance(0.05);
    ASSERT_NE(ModelScale(), Vec3(2.0f));
    pac.ChangeState(S::Shoot);  // the next press
    EXPECT_FALSE(pac.IsLaughing());
    EXPECT_EQ(ModelScale(), Vec3(2.0f));
    Advance(0.2);
    EXPECT_EQ(ModelScale(), Vec3(2.0f)) << "the killed squash writes nothing more";
}

TEST_F(PlayerAnimationControllerTest, CoverFaceIsAngryOnceAfterAHitThenHappy) {
    PlayerAnimationController& pac = Player(true);
    // Set before the shot because the flag is consumed on the way back into cover. The two indices
    // move up by one with each face shown, which makes them usable as counters: the first return
    // counts as angry, the second as happy.
    cover->IsPlayerDamaged = true;  // hit while leaning out
    pac.ChangeState(S::Shoot);
    pac.ChangeState(S::Cover);
    EXPECT_FALSE(cover->IsPlayerDamaged) << "read and cleared";
    EXPECT_EQ(kid->angryExpressionIndex, 1);
    EXPECT_EQ(kid->happyExpressionIndex, 0);
    pac.ChangeState(S::Shoot);
    pac.ChangeState(S::Cover);
    EXPECT_EQ(kid->angryExpressionIndex, 1);
    EXPECT_EQ(kid->happyExpressionIndex, 1);
    // The layer's weight needs time to come up, so it is read only after this wait.
    Advance(0.25);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(3), 1.0f) << "happy is layer 3";
}

TEST_F(PlayerAnimationControllerTest, EnemyDeathBringsThePlayerBackToCoverIdleWhileEnabled) {
    PlayerAnimationController& pac = Player(true);
    pac.ChangeState(S::Shoot);
    // The event is static and can be raised without an enemy in the scene; the controller listens
    // only while it is enabled.
    game::EnemyCoverController::OnEnemyDeath.Raise();
    EXPECT_EQ(pac.currentState, S::CoverIdle);
    EXPECT_FALSE(animator->GetBool("Take Cover")) << "straight to CoverIdle, not through Cover";
    EXPECT_TRUE(pac.IsLaughing());
    EXPECT_EQ(kid->happyExpressionIndex, 1);

    // Moving to Run first makes the last check meaningful: a handler still connected after
    // disabling would pull the state back to CoverIdle.
    pac.ChangeState(S::Run);
    pac.SetEnabled(false);
    game::EnemyCoverController::OnEnemyDeath.Raise();
    EXPECT_EQ(pac.currentState, S::Run);
}

TEST_F(PlayerAnimationControllerTest, ExpressionGoesBackToRestAfterAThirdOfASecond) {
    PlayerAnimationController& pac = Player(true);
    pac.SetExpression(3);
    EXPECT_EQ(animator->GetInteger("Expression"), 3);
    // The two waits bracket the reset: the value still stands after 0.28 s and is back at 0 after
    // 0.32 s in all.
    Advance(0.28);
    EXPECT_EQ(animator->GetInteger("Expression"), 3);
    Advance(0.04);
    EXPECT_EQ(animator->GetInteger("Expression"), 0);
}

TEST_F(PlayerAnimationControllerTest, VictoryPicksAnyOfTheFiveCelebrations) {
    PlayerAnimationController& pac = Player(true);
    // The scripted unit values hit both ends of the range: 0 picks the first entry, and 0.99 x 5 =
    // 4.95 falls to index 4, the last. A range one too short would never reach the fifth
    // celebration.
    for (auto [unit, expected] : std::vector<std::pair<float, game::PlayerVictoryBehaviour>>{
             {0.0f, game::PlayerVictoryBehaviour::Victory1}, {0.99f, game::PlayerVictoryBehaviour::Victory5}}) {
        // Leaves CoverIdle between passes, so finding it again below proves that the victory call
        // changed the state. The log is cleared for the same reason: lines from the first pass
        // must not satisfy the second.
        pac.ChangeState(S::Run);
        log.Clear();
        Random::Script({unit});
        pac.RandomVictoryBehaviour(true);
        EXPECT_EQ(pac.victoryBehaviour, expected);
        EXPECT_EQ(pac.currentState, S::CoverIdle);
        EXPECT_EQ(animator->GetInteger("Victory Behaviour"), static_cast<int>(expected));
        EXPECT_TRUE(log.Contains("MaxIndex: 4"));
        EXPECT_TRUE(log.Contains("Random Behaviour: " + EnumName(expected)));
    }
    pac.SetVictoryBehaviour(game::PlayerVictoryBehaviour::Victory2, false);
    EXPECT_EQ(pac.victoryBehaviour, game::PlayerVictoryBehaviour::Victory2);
    // The 5 is left over from the last pass of the loop; only the field has moved on to the new
    // pick.
    EXPECT_EQ(animator->GetInteger("Victory Behaviour"), 5) << "without start nothing is played";
}

TEST_F(PlayerAnimationControllerTest, FreeTimeIdleTakesTheIdsInTurn) {
    PlayerAnimationController& pac = Player(true);
    pac.ChangeState(S::Cover);
    // The first id comes after 1 s in cover idle, and the extra 0.05 s covers frame rounding.
    // Counting then pauses for 1 s and takes another, so the second id falls near 3 s, inside the
    // 3.15 s waited in total.
    Advance(1.05);
    EXPECT_EQ(animator->GetInteger("FreeTimeIdleAnimation"), 1);
    EXPECT_FALSE(pac.canCalculateFreeIdleTime);
    Advance(2.1);  // counting again after 1 s, the next one after 1 s more
    EXPECT_EQ(animator->GetInteger("FreeTimeIdleAnimation"), 2);
    EXPECT_EQ(pac.lastFreeTimeIdleAnimationId, 2);
    pac.ChangeState(S::Run);
    const int id = pac.lastFreeTimeIdleAnimationId;
    // A full pause and count take about 2 s, so 3 s would be enough for another id if the counter
    // still ran outside cover idle.
    Advance(3.0);
    EXPECT_EQ(pac.lastFreeTimeIdleAnimationId, id) << "only while in cover idle";
}

TEST_F(PlayerAnimationControllerTest, OutOfRangeStateThrowsAndChangesNothing) {
    PlayerAnimationController& pac = Player(true);
    pac.ChangeState(S::Shoot);
    // Coming back from Shoot gives the bad request a running squash to cancel, which is the one
    // effect it is allowed to have; states and bools must stay as this line left them.
    pac.ChangeState(S::Cover);
    ASSERT_TRUE(pac.IsLaughing());
    EXPECT_THROW(pac.ChangeState(static_cast<animationStates>(9)), std::out_of_range);
    EXPECT_EQ(pac.currentState, S::CoverIdle);
    EXPECT_EQ(pac.previousState, S::Cover);
    EXPECT_EQ(Bools(), (std::vector<std::string>{"Cover Idle"}));
    EXPECT_FALSE(pac.IsLaughing()) << "the squash is cancelled before the check";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ChangeState(9)"));
}

TEST_F(PlayerAnimationControllerTest, WithoutAnimatorStatesAreStillTracked) {
    LoadScene(R"({ "objects": [ { "name": "Player", "components": [ { "type": "PlayerAnimationController" } ] } ] })");
    PlayerAnimationController& pac = Get<PlayerAnimationController>("/Player");
    // Called by hand, since this scene has no cover player whose enable would do it. The Cover
    // request below reaches CoverIdle within the same call, with no frame stepped, so the nested
    // change must not depend on an animator.
    pac.Intialize();
    pac.ChangeState(S::Cover);
    pac.SetExpression(1);
    pac.RandomVictoryBehaviour(true);
    EXPECT_EQ(pac.currentState, S::CoverIdle);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no animator"));
}

}  // namespace
}  // namespace engine::test
