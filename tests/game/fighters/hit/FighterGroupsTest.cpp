// The scene components that work on groups of fighters: the distance culler in both modes, distraction sources
// (priority order, only the highest, walls) and the enemy manager's turn-taking.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/AssetRegistry.h"
#include "engine/content/ReadContext.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/fighters/TovekAIBehaviour.h"
#include "game/fighters/TovekAIDistanceCulling.h"
#include "game/fighters/TovekAIDistraction.h"
#include "game/fighters/TovekAIEnemyManager.h"
#include "tests/game/fighters/FighterFixture.h"

namespace game {
namespace {

using State = TovekAI::State;

// Exercises three components that act on several fighters at once, each with its own derived
// fixture. The culler switches registered fighters off and on by their distance to a viewer, in
// passes some frames apart. A distraction source looks for fighters within its radius and moves
// those it reaches to the distracted state, while the enemy manager gives one fighter at a time
// the order to attack. Tests place the objects, step a few frames so that components start and
// register, then change one condition and step past the next pass. Frame counts therefore matter:
// a check made too early sees the old state.
class FighterGroupsTest : public test::FighterFixture {
protected:
    TovekAI& Fighter(std::string name, engine::Vec3 position, std::function<void(TovekAI&)> configure = {}) {
        test::FighterOptions options;
        options.name = std::move(name);
        options.position = position;
        options.configure = [configure](TovekAI& ai) {
            // Set before the caller's own settings run, so a test can still override it.
            ai.useAlertStateOnAwake = true;
            if (configure) configure(ai);
        };
        TovekAI& ai = SpawnFighter(options);
        // Fills the slots of the states these tests pass through with the plain behaviour.
        for (auto slot : {&TovekAI::alertStateBehaviour, &TovekAI::normalStateBehaviour, &TovekAI::attackStateBehaviour,
                          &TovekAI::distractedStateBehaviour})
            AddBehaviour<TovekAIBehaviour>(ai, slot);
        return ai;
    }

    static int CrossFadesTo(const TovekAI& ai, std::string_view state) {
        // Counts cross-fades only; a request of another kind for the same state is left out.
        return static_cast<int>(std::ranges::count_if(ai.anim->RecentRequests(), [&](const auto& r) {
            return r.kind == engine::AnimatorRequest::Kind::CrossFade && r.state == state;
        }));
    }
};

// ---- Distance culling ----

class CullingTest : public FighterGroupsTest {
protected:
    TovekAIDistanceCulling& Culler(bool disableTovekOnly) {
        viewer = &engine().CreateObject("Viewer");
        auto& culler = *engine().CreateObject("Culler").AddComponent<TovekAIDistanceCulling>();
        // Keeps the culler from looking for a camera itself, so the distance is measured to the
        // viewer the test moves.
        culler.autoCatchCamera = false;
        culler.playerOrCamera = &viewer->GetTransform();
        culler.disableTovekOnly = disableTovekOnly;
        return culler;
    }
    TovekAI& CulledFighter() {
        // The fighter stays at the origin and the viewer moves, so the viewer's z is the distance
        // between them.
        return Fighter("Far", {0, 0, 0}, [](TovekAI& ai) {
            ai.distanceCull = true;
            ai.animToPlayOnCull = "Walk";
        });
    }
    engine::SceneObject* viewer = nullptr;
};

// In the default mode the whole object is deactivated. 35 is beyond the limit and 25 is within it,
// and each move needs a pass before it shows.
TEST_F(CullingTest, AFarFighterIsDeactivatedAndComesBackWithItsCullAnimation) {
    BuildArena();
    TovekAIDistanceCulling& culler = Culler(false);
    TovekAI& ai = CulledFighter();
    viewer->GetTransform().SetPosition({0, 0, 35});
    // Gives the fighter time to start and register; a pass works on registered fighters, so the
    // next check makes sure of that first.
    Step(2);
    ASSERT_TRUE(culler.CheckAgent(ai));
    Step(8);  // one pass every eight frames
    EXPECT_FALSE(ai.Object().ActiveSelf());

    viewer->GetTransform().SetPosition({0, 0, 25});
    Step(8);
    EXPECT_TRUE(ai.Object().ActiveSelf());
    Step();
    // The cull animation is requested on the way back, and exactly once.
    EXPECT_EQ(CrossFadesTo(ai, "Walk"), 1);
}

TEST_F(CullingTest, PassesRunEveryCycleFramesPlusOne) {
    BuildArena();
    TovekAIDistanceCulling& culler = Culler(false);
    // With 3, the counter runs over three frames and the pass falls on the fourth.
    culler.cycleFrames = 3;
    TovekAI& ai = CulledFighter();
    viewer->GetTransform().SetPosition({0, 0, 35});
    Step(1);  // wake and start; the counter starts
    int frames = 0;
    // The bound of 20 makes a culler that never passes fail the check below instead of hanging the
    // test.
    while (ai.Object().ActiveSelf() && frames < 20) {
        Step();
        ++frames;
    }
    EXPECT_LE(frames, 4);
    // The loop ends on the frame of the pass, so a counter at zero here shows that the pass resets
    // it.
    EXPECT_EQ(culler.framesPassed, 0);
}

// With disableTovekOnly the object stays active and only the fighter component is switched. The
// animation then plays on going off, not on coming back as in the other mode.
TEST_F(CullingTest, ComponentModeDisablesOnlyTheFighterAndPlaysTheAnimationUnlessDead) {
    BuildArena();
    TovekAIDistanceCulling& culler = Culler(true);
    TovekAI& ai = CulledFighter();
    viewer->GetTransform().SetPosition({0, 0, 35});
    // Two frames to start and register plus eight for a full cycle, so one pass is certain to have
    // run.
    Step(10);
    EXPECT_TRUE(ai.Object().ActiveSelf());
    EXPECT_FALSE(ai.Enabled());
    Step();
    EXPECT_EQ(CrossFadesTo(ai, "Walk"), 1);

    viewer->GetTransform().SetPosition({0, 0, 5});
    Step(8);
    EXPECT_TRUE(ai.Enabled());
    EXPECT_EQ(CrossFadesTo(ai, "Walk"), 1) << "no animation when the component comes back";

    // A fighter that waits to be destroyed stays enabled after death; culled, it plays nothing.
    ai.destroyOnDeath = true;
    ai.Death();
    ASSERT_TRUE(ai.IsDead());
    EXPECT_FALSE(culler.CheckAgent(ai)) << "the dead unregister";
    // Death took the fighter off the list, so it is put back by hand; otherwise no pass would
    // reach it and the dead case would go untested.
    culler.AddAgent(ai);
    viewer->GetTransform().SetPosition({0, 0, 35});
    Step(8);
    EXPECT_FALSE(ai.Enabled());
    // Still the one request from before the death: the dead fighter was disabled without a new
    // animation.
    EXPECT_EQ(CrossFadesTo(ai, "Walk"), 1);
}

// Registration follows the state: entering attack takes the fighter off the list and returning to
// normal puts it back, so a fighter in combat is not culled.
TEST_F(CullingTest, FightersAreRegisteredOnlyInNormalAndAlert) {
    BuildArena();
    TovekAIDistanceCulling& culler = Culler(false);
    TovekAI& ai = CulledFighter();
    Step(2);
    EXPECT_TRUE(ai.CheckDistanceCulling());
    ai.SetState(State::attack);
    EXPECT_FALSE(culler.CheckAgent(ai));
    ai.SetState(State::normal);
    EXPECT_TRUE(culler.CheckAgent(ai));
    // The fighter is already listed, so this second add must change nothing.
    culler.AddAgent(ai);
    EXPECT_EQ(culler.agentsList.size(), 1u) << "no duplicates";
}

// The first culler to start holds the static instance and a later one removes itself. Left at its
// defaults, the first takes its reference from the camera tagged MainCamera.
TEST_F(CullingTest, ASecondCullerDestroysItselfAndTheFirstFollowsTheMainCamera) {
    BuildArena();
    engine::SceneObject& cameraObject = engine().CreateObject("Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<engine::Camera>();
    auto& first = *engine().CreateObject("First").AddComponent<TovekAIDistanceCulling>();
    engine::SceneObject& second = engine().CreateObject("Second");
    second.AddComponent<TovekAIDistanceCulling>();
    Step(2);
    // Only the component is gone. The object that carried it remains and can still be asked.
    EXPECT_EQ(second.GetComponent<TovekAIDistanceCulling>(), nullptr);
    EXPECT_EQ(TovekAIDistanceCulling::instance.Get(), &first);
    EXPECT_EQ(first.playerOrCamera.Get(), &cameraObject.GetTransform());
}

TEST_F(CullingTest, WithoutAReferenceItWarnsAndCullsNothing) {
    BuildArena();
    auto& culler = *engine().CreateObject("Culler").AddComponent<TovekAIDistanceCulling>();
    // With the automatic search off and no reference assigned, there is nothing to measure a
    // distance to.
    culler.autoCatchCamera = false;
    TovekAI& ai = CulledFighter();
    ai.GetTransform().SetPosition({0, 0, 19});
    Step(20);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning,
                     "No camera has been set in the camera property in the Tovek AI Distance Culling component."));
    EXPECT_TRUE(ai.Object().ActiveSelf());
}

// ---- Distraction ----

class DistractionTest : public FighterGroupsTest {
protected:
    // Registers the clip and the voice set under the names that the listeners and the JSON refer
    // to, before any fighter is spawned.
    void SetUp() override {
        BuildArena();
        RegisterClip("huh");
        nlohmann::json voices = {{"distracted", {"clip:huh"}}};
        engine::ReadContext context(engine(), "test voices");
        engine().Assets().RegisterAsset<TovekAISpace::AudioScriptable>(
            "voices", TovekAISpace::AudioScriptable::FromJson(voices, context));
    }
    TovekAI& Listener(std::string name, engine::Vec3 position, float priority) {
        return Fighter(std::move(name), position, [priority](TovekAI& ai) {
            ai.priorityLevel = priority;
            ai.playDistractedAudios = true;
            ai.audioScriptable = engine::AssetRef<TovekAISpace::AudioScriptable>("voices");
        });
    }
    TovekAIDistraction& Source(engine::Vec3 position) {
        // The box is there for its collider, without which a source reaches nobody, as the last
        // distraction test shows.
        engine::SceneObject& can = AddBox("Can", position, {0.2f, 0.2f, 0.2f}, test::kObstacleLayer, "Untagged", false);
        auto& source = *can.AddComponent<TovekAIDistraction>();
        // Limits the search to the fighters' layer, so walls and the can itself are not taken for
        // listeners.
        source.agentLayers = engine::LayerMask::Of({test::kFighterLayer});
        source.distractionRadius = 10.0f;
        return source;
    }
    static std::string Said(const TovekAI& ai) {
        // Gives an empty string both for a fighter with no audio source and for one that is
        // silent.
        return ai.agentAudio && ai.agentAudio->IsPlaying() ? ai.agentAudio->clip.Name() : std::string();
    }
};

// Of the two fighters in range, the one with the lower value, 50, speaks for the group and the
// other turns silently.
TEST_F(DistractionTest, FightersInRangeAreDistractedAndOnlyTheLowestPriorityOneSpeaks) {
    TovekAI& high = Listener("High", {-2, 0, 0}, 80.0f);
    TovekAI& low = Listener("Low", {2, 0, 0}, 50.0f);
    // Has the lowest value of the three but stands about 15 units away, outside the radius of 10.
    // It stays alert, and the voice goes to the lowest among those reached.
    TovekAI& far = Listener("Far", {15, 0, 0}, 10.0f);
    TovekAIDistraction& source = Source({0, 0.5f, 3});
    Step(2);
    source.TriggerDistraction();
    EXPECT_EQ(high.state, State::distracted);
    EXPECT_EQ(low.state, State::distracted);
    EXPECT_EQ(far.state, State::alert);
    EXPECT_EQ(Said(low), "huh");
    EXPECT_EQ(Said(high), "");
}

// Here the higher value wins: 80 is distracted and 50 is left alone, the opposite end from the one
// that picks the speaker.
TEST_F(DistractionTest, OnlyThePrioritizedFighterWhenAsked) {
    TovekAI& high = Listener("High", {-2, 0, 0}, 80.0f);
    TovekAI& low = Listener("Low", {2, 0, 0}, 50.0f);
    TovekAIDistraction& source = Source({0, 0.5f, 3});
    source.distractOnlyPrioritizedAgent = true;
    Step(2);
    source.TriggerDistraction();
    EXPECT_EQ(high.state, State::distracted);
    EXPECT_EQ(low.state, State::alert);
}

TEST_F(DistractionTest, WallsStopTheNoiseUnlessItPassesThroughColliders) {
    TovekAI& ai = Listener("Behind", {0, 0, 0}, 50.0f);
    TovekAIDistraction& source = Source({0, 0.5f, 4});
    // Stands at z = 2, halfway between the listener at 0 and the source at 4, and is wide enough
    // to cut the straight line between them.
    AddBox("Wall", {0, 1, 2}, {4, 2, 0.3f}, test::kObstacleLayer);
    Step(2);
    EXPECT_FALSE(source.CheckIfReaches(ai));
    source.TriggerDistraction();
    EXPECT_EQ(ai.state, State::alert);
    // The same source and wall are used again with only this switch changed, so the different
    // result comes from it alone.
    source.passThroughColliders = true;
    source.TriggerDistraction();
    EXPECT_EQ(ai.state, State::distracted);
}

// Even a direct check answers false when the source has no collider, and the log names the cause.
TEST_F(DistractionTest, ASourceWithoutAColliderReachesNobodyAndSaysWhy) {
    TovekAI& ai = Listener("Near", {0, 0, 0}, 50.0f);
    auto& source = *engine().CreateObject("Bare").AddComponent<TovekAIDistraction>();
    Step(2);
    EXPECT_FALSE(source.CheckIfReaches(ai));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "needs a collider"));
}

// ---- Enemy manager ----

class EnemyManagerTest : public FighterGroupsTest {
protected:
    void SetUp() override {
        BuildArena();
        target = &AddTarget("Player", {0, 0, 0});
        // The fighters face the target and see it, so they keep it as their enemy.
        for (int i = 0; i < 3; ++i)
            fighters.push_back(&Fighter("Melee" + std::to_string(i), {3.0f * (i - 1), 0, 8}, [](TovekAI& ai) {
                // The fighters stand at x = -3, 0 and 3 with z = 8, so a half turn makes them look
                // back towards the target at the origin.
                ai.GetTransform().SetRotation(engine::math::AngleAxis(180.0f, {0, 1, 0}));
                ai.vision.pulseRate = 0;
                ai.vision.hostileTags = {"Player"};
                ai.vision.hostileAndAlertLayers = engine::LayerMask::Of({test::kTargetLayer});
            }));
        Step(2);
        manager = &TovekAIEnemyManager::On(*target);
        for (TovekAI* ai : fighters) {
            // Set before enrolling, because a pass drops an entry whose enemy is no longer the
            // manager's target.
            ai->enemyToAttack = target;
            manager->AddEnemy(*ai);
        }
    }
    int Attacking() const {
        return static_cast<int>(std::ranges::count_if(fighters, [](const TovekAI* ai) { return ai->isAttacking; }));
    }
    engine::SceneObject* target = nullptr;
    std::vector<TovekAI*> fighters;
    TovekAIEnemyManager* manager = nullptr;
};

TEST_F(EnemyManagerTest, OneFighterIsOrderedToAttackEveryFiveSeconds) {
    // Asking again for the same target gives back the manager already there, so turns are shared
    // and not run twice.
    EXPECT_EQ(&TovekAIEnemyManager::On(*target), manager) << "one manager per target";
    // The first fighter is already enrolled; the count of three shows that it is not listed twice.
    manager->AddEnemy(*fighters[0]);
    EXPECT_EQ(manager->enemiesScheduled.size(), 3u);
    // At 60 frames a second a turn comes about every 300 frames. The loop looks at frames 290 and
    // 302, then 592 and 604, then 894 and 906, on both sides of each turn.
    for (int turn = 0; turn < 3; ++turn) {
        SCOPED_TRACE(turn);
        Step(290);
        EXPECT_EQ(Attacking(), 0);
        Step(12);
        EXPECT_EQ(Attacking(), 1);
        // Ends the attack before the next turn, since the manager gives no order while one of its
        // fighters is attacking.
        for (TovekAI* ai : fighters) ai->StopAttack();
    }
}

TEST_F(EnemyManagerTest, NoOrderWhileOneIsAttackingOrWhenCallingIsOff) {
    // Set directly, without an order, so the count stays at one only if the manager respects an
    // attack it did not start.
    fighters[1]->isAttacking = true;
    Step(302);
    EXPECT_EQ(Attacking(), 1);
    EXPECT_TRUE(fighters[1]->isAttacking);

    fighters[1]->StopAttack();
    // No fighter is attacking any more, so only this switch can hold back the next order.
    manager->callEnemies = false;
    Step(302);
    EXPECT_EQ(Attacking(), 0);
}

// Each fighter goes stale in a different way: one is dead, one has another enemy and one is
// destroyed. A single pass must clear the three of them.
TEST_F(EnemyManagerTest, StaleAttackersAreDroppedTogetherAtThePass) {
    engine::SceneObject& other = AddTarget("Other", {10, 0, 10});
    fighters[0]->Death();
    fighters[1]->vision.hostileTags.clear();  // loses sight of the player
    // The tags are cleared as well, because a fighter that still sees the player could take it
    // back as its enemy before the pass.
    fighters[1]->enemyToAttack = &other;
    engine::Destroy(&fighters[2]->Object());
    // Just over the five seconds, so one pass has run.
    Step(302);
    EXPECT_TRUE(manager->enemiesScheduled.empty());
}

TEST_F(EnemyManagerTest, ShuffleSwapsEachEntryWithOneAtOrAfterIt) {
    // For i = 0 the choice lies among 0 to 2 and 0.99 picks the last; for i = 1 it lies among 1
    // and 2 and 0.0 picks 1. The order 0, 1, 2 becomes 2, 1, 0.
    engine::Random::Script({0.99f, 0.0f});  // i = 0 swaps with 2; i = 1 stays
    manager->Shuffle();
    ASSERT_EQ(manager->enemiesScheduled.size(), 3u);
    EXPECT_EQ(manager->enemiesScheduled[0].Get(), fighters[2]);
    EXPECT_EQ(manager->enemiesScheduled[1].Get(), fighters[1]);
    EXPECT_EQ(manager->enemiesScheduled[2].Get(), fighters[0]);

    manager->RemoveEnemy(*fighters[0]);
    manager->RemoveEnemy(*fighters[1]);
    // With one entry left there is nothing to swap with, and the shuffle must leave it as it is.
    manager->Shuffle();
    ASSERT_EQ(manager->enemiesScheduled.size(), 1u);
    EXPECT_EQ(manager->enemiesScheduled[0].Get(), fighters[2]);
}

}  // namespace
}  // namespace game
