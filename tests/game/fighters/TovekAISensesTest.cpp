// The fighter's senses: the vision gates, the candidate cap, lines of sight, alert tags and the contact sense.
//
// The fighter stands at the origin facing +Z with its centre 1.2 m up; targets are capsules (radius 0.3, height 2)
// tagged "Player" on the target layer, which the fighter's vision searches. Vision runs every frame (pulse rate 0).

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/fighters/TovekAIBehaviour.h"
#include "tests/game/fighters/FighterFixture.h"

namespace game {
namespace {

using State = TovekAI::State;

engine::Vec3 AtAngle(float degrees, float distance) {
    const float r = degrees * engine::math::Deg2Rad;
    return {distance * std::sin(r), 0.0f, distance * std::cos(r)};
}

class TovekAISensesTest : public test::FighterFixture {
protected:
    /// A fighter in `start` (normal or alert) that sees "Player" on the target layer; `configure` runs after.
    TovekAI& SpawnLooker(State start = State::alert, std::function<void(TovekAI&)> configure = {}) {
        BuildArena();
        test::FighterOptions options;
        options.configure = [=](TovekAI& ai) {
            ai.useNormalStateOnAwake = start == State::normal;
            ai.vision.pulseRate = 0;
            ai.vision.hostileTags = {"Player"};
            ai.vision.hostileAndAlertLayers = engine::LayerMask::Of({test::kTargetLayer});
            if (configure) configure(ai);
        };
        return SpawnFighter(options);
    }
};

struct GateCase {
    const char* name;
    State state;
    engine::Vec3 at;  // target position
    float lift;       // target raised above the ground by this much (its feet)
    bool lying;       // a flat box on the floor instead of a standing capsule
    bool seen;
};

class TovekAIVisionGateTest : public TovekAISensesTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(TovekAIVisionGateTest, Sees) {
    const GateCase& c = GetParam();
    TovekAI& ai = SpawnLooker(c.state);
    if (c.lying) {
        AddBox("Target", c.at + engine::Vec3(0, 0.15f, 0), {0.6f, 0.3f, 1.8f}, test::kTargetLayer, "Player", false);
    } else {
        AddTarget("Target", c.at + engine::Vec3(0, c.lift, 0));
    }
    Step();
    if (c.state == State::attack) ai.SetState(State::attack);
    Step(2);
    EXPECT_EQ(static_cast<bool>(ai.enemyToAttack), c.seen) << c.name;
}

// Cones: normal 90 degrees / 10 m, alert 100 / 15, attack 360 / 20. The height limit is centre height + the
// fighter's height + sight level = 2.2 m; the nearest point of a standing target facing the centre is at 1.2 m.
INSTANTIATE_TEST_SUITE_P(
    TovekAI, TovekAIVisionGateTest,
    ::testing::Values(GateCase{"ahead in normal", State::normal, {0, 0, 6}, 0, false, true},
                      GateCase{"exactly at half the normal cone", State::normal, AtAngle(45, 6), 0, false, true},
                      GateCase{"just outside the normal cone", State::normal, AtAngle(46, 6), 0, false, false},
                      GateCase{"beyond normal range", State::normal, {0, 0, 11}, 0, false, false},
                      GateCase{"inside the wider alert cone", State::alert, AtAngle(49, 6), 0, false, true},
                      GateCase{"exactly at half the alert cone", State::alert, AtAngle(50, 6), 0, false, true},
                      GateCase{"behind in alert", State::alert, {0, 0, -6}, 0, false, false},
                      GateCase{"behind in attack", State::attack, {0, 0, -6}, 0, false, true},
                      GateCase{"standing high above the sight limit", State::alert, {0, 0, 6}, 2.3f, false, false},
                      GateCase{"standing on a low step", State::alert, {0, 0, 6}, 0.9f, false, true},
                      GateCase{"lying flat in normal", State::normal, {0, 0, 5}, 0, true, false},
                      GateCase{"lying flat in alert", State::alert, {0, 0, 5}, 0, true, false},
                      GateCase{"lying flat in attack", State::attack, {0, 0, 5}, 0, true, true}),
    [](const ::testing::TestParamInfo<GateCase>& param) {
        std::string name = param.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST_F(TovekAISensesTest, ASightingInNormalSurprisesAndInAlertAttacksWithTheEnemyTracked) {
    TovekAI& ai = SpawnLooker(State::normal, [](TovekAI& f) { f.useSurprisedState = true; });
    engine::SceneObject& target = AddTarget("Target", {0, 0, 6});
    Step(2);
    EXPECT_EQ(ai.state, State::surprised);
    EXPECT_EQ(ai.enemyToAttack.Get(), &target);
    EXPECT_EQ(ai.enemyPosOnSurprised, target.GetTransform().Position());
    EXPECT_EQ(ai.checkEnemyPosition, engine::math::Zero());
    EXPECT_NEAR(ai.enemyColPoint.z, 5.7f, 0.01f) << "the capsule's surface facing the centre";
    EXPECT_NEAR(ai.distanceToEnemy, 5.7f, 0.05f);
    EXPECT_GT(ai.captureEnemyTimeStamp, 0.0f);

    ai.ChangeState("alert");
    Step();
    EXPECT_EQ(ai.state, State::attack);

    // Lost from sight: the enemy is dropped; the distances still measure to the last point seen.
    target.GetTransform().SetPosition({0, 0, -30});
    Step();
    EXPECT_FALSE(ai.enemyToAttack);
    EXPECT_NEAR(ai.distanceToEnemy, 5.7f, 0.05f);
}

TEST_F(TovekAISensesTest, VisionLooksOnceEveryPulseRatePlusOneFrames) {
    TovekAI& ai = SpawnLooker(State::alert, [](TovekAI& f) { f.vision.pulseRate = 10; });
    Step(11);  // past the random start: the check now runs on a fixed frame of every 11
    engine::SceneObject& target = AddTarget("Target", {0, 0, 6});
    int frames = 0;
    while (!ai.enemyToAttack && frames < 30) {
        Step();
        ++frames;
    }
    ASSERT_TRUE(ai.enemyToAttack);
    target.GetTransform().SetPosition({0, 0, -40});
    for (int frame = 1; frame <= 10; ++frame) {
        Step();
        EXPECT_TRUE(ai.enemyToAttack) << "no look at frame " << frame;
    }
    Step();
    EXPECT_FALSE(ai.enemyToAttack) << "the eleventh frame looks";
}

TEST_F(TovekAISensesTest, AWallBlocksTheSightEvenOfATargetBehindItAtALongerDistance) {
    TovekAI& ai = SpawnLooker();
    AddBox("Wall", {0, 1.5f, 4}, {4, 3, 0.4f}, test::kObstacleLayer);
    AddTarget("Target", {0, 0, 6});
    Step(2);
    EXPECT_FALSE(ai.enemyToAttack);

    ai.vision.layersToDetect = engine::LayerMask::Of({test::kTargetLayer});  // the wall no longer counts
    Step();
    EXPECT_TRUE(ai.enemyToAttack);
}

TEST_F(TovekAISensesTest, OnlyFiveCandidatesAreWeighedAndTheNearestOfThemIsTaken) {
    TovekAI& ai = SpawnLooker(State::alert, [](TovekAI& f) { f.vision.visionDuringAlertState.coneAngle = 360; });
    // Its collider stands 8.5 m out, so the overlap reports it last; its own position is the nearest of all, so it
    // wins whenever it is weighed (its rays reach 5 m beyond its position: far enough).
    engine::SceneObject& offset = AddTarget("Offset", {0, 0, -3.5f});
    offset.GetComponent<engine::CapsuleCollider>()->center = {0, 1, -5.0f};
    engine::SceneObject& nearest = AddTarget("T0", AtAngle(0, 4));
    AddTarget("T1", AtAngle(90, 5));
    AddTarget("T2", AtAngle(135, 6));
    AddTarget("T3", AtAngle(270, 7));
    Step(2);
    EXPECT_EQ(ai.enemyToAttack.Get(), &offset) << "with four others it is among the five";

    AddTarget("T4", {3, 0, 3});
    Step();
    EXPECT_EQ(ai.enemyToAttack.Get(), &nearest) << "the sixth is never weighed";
}

TEST_F(TovekAISensesTest, MultiRayScoresCountEachRayThatReachesTheTarget) {
    TovekAI& ai = SpawnLooker();
    // A target of four colliders; a wall hides all but the right one.
    engine::SceneObject& target = AddTarget("Target", {0, 0, 8});
    for (float x : {-1.5f, -0.5f, 1.5f}) {
        engine::SceneObject& part = engine().CreateObject("Part", &target);
        part.SetLayer(test::kTargetLayer);
        part.GetTransform().SetLocalPosition({x, 1.2f, 0});
        part.AddComponent<engine::SphereCollider>()->radius = 0.2f;
    }
    target.GetComponent<engine::CapsuleCollider>()->center = {-1.0f, 1, 0};
    AddBox("Wall", {-0.9f, 1.5f, 6}, {2.6f, 3, 0.2f}, test::kObstacleLayer, "Untagged", false);
    Step();
    const int layers = engine::LayerMask::Everything();
    EXPECT_TRUE(ai.RayCastObjectColliders(target, layers, 3)) << "three rays to the uncovered part";
    EXPECT_FALSE(ai.RayCastObjectColliders(target, layers, 4));

    ai.vision.multiRayVision = false;  // one ray to the root's own collider, which hides behind the wall
    EXPECT_FALSE(ai.RayCastObjectColliders(target, layers, 1));
    EXPECT_TRUE(ai.RayCastObjectColliders(target, layers, 0));
}

TEST_F(TovekAISensesTest, ARayPassesTheFightersOwnCollidersAndStopsAtTheFirstOtherHit) {
    TovekAI& ai = SpawnLooker();
    engine::SceneObject& target = AddTarget("Target", {0, 0, 8});
    engine::SceneObject& shield = engine().CreateObject("Shield", &ai.Object());  // a part of the fighter itself
    shield.GetTransform().SetLocalPosition({0, 1.2f, 1});
    shield.AddComponent<engine::SphereCollider>()->radius = 0.3f;
    Step();
    const engine::Vec3 from = ai.Center();
    const int all = engine::LayerMask::Everything();
    EXPECT_TRUE(ai.CheckTargetVisibleWithRay(target, from, {0, 0, 1}, 20, all));
    EXPECT_FALSE(ai.CheckTargetVisibleWithRay(target, from, {0, 0, 1}, 5, all)) << "too short: no hit at all";
    AddBox("Crate", {0, 1, 5}, {1, 2, 1}, test::kObstacleLayer, "Untagged", false);
    EXPECT_FALSE(ai.CheckTargetVisibleWithRay(target, from, {0, 0, 1}, 20, all));
    EXPECT_TRUE(ai.CheckTargetVisibleWithRay(target, from, {0, 0, 1}, 20, engine::LayerMask::Of({test::kTargetLayer})));
}

TEST_F(TovekAISensesTest, FullVisibilityNeedsEveryProbeWhenAskedForThree) {
    TovekAI& ai = SpawnLooker(State::alert, [](TovekAI& f) { f.vision.visionDuringAlertState.coneAngle = 360; });
    engine::SceneObject& target = AddTarget("Target", {0, 0, 8});
    Step(2);
    ASSERT_EQ(ai.enemyToAttack.Get(), &target);
    EXPECT_TRUE(ai.CheckObjectCompletelyVisible(&target, engine::LayerMask::Everything(), 3));
    EXPECT_FALSE(ai.CheckObjectCompletelyVisible(nullptr, engine::LayerMask::Everything(), 1));
    // A thin post near the target that the thin sphere cast touches and both side rays pass.
    AddBox("Post", {0.075f, 1.2f, 6}, {0.05f, 3, 0.05f}, test::kObstacleLayer, "Untagged", false);
    EXPECT_FALSE(ai.CheckObjectCompletelyVisible(&target, engine::LayerMask::Everything(), 3));
    EXPECT_TRUE(ai.CheckObjectCompletelyVisible(&target, engine::LayerMask::Everything(), 2));
}

TEST_F(TovekAISensesTest, AnAlertTagIsHandledOnceInsideAStrictlySmallerAngle) {
    TovekAIBehaviour* tagBehaviour = nullptr;
    TovekAI& ai = SpawnLooker(State::normal, [&](TovekAI& f) {
        tagBehaviour = &AddBehaviour<TovekAIBehaviour>(f);
        f.vision.alertTags = {{"Noise", tagBehaviour, ""}};
    });
    // Boxes centred at the centre's height, so their angle is the horizontal one.
    engine::SceneObject& edge =
        AddBox("Edge", AtAngle(45, 6) + engine::Vec3(0, 1.2f, 0), {1, 2, 1}, test::kTargetLayer, "Noise", false);
    Step(2);
    EXPECT_EQ(ai.state, State::normal) << "exactly at half the cone is not inside it";
    EXPECT_EQ(edge.Tag(), "Noise");

    engine::SceneObject& noise =
        AddBox("Noise", AtAngle(40, 6) + engine::Vec3(0, 1.2f, 0), {1, 2, 1}, test::kTargetLayer, "Noise", false);
    Step();
    EXPECT_EQ(ai.state, State::sawAlertTag);
    EXPECT_EQ(ai.sawAlertTagName, "Noise");
    EXPECT_EQ(ai.sawAlertTagObject.Get(), &noise.GetTransform());
    EXPECT_EQ(noise.Tag(), "Untagged") << "not reported again";
    EXPECT_TRUE(tagBehaviour->Enabled());
    EXPECT_NE(ai.sawAlertTagPos, engine::math::Zero());

    ai.ChangeState("alert");  // the wider alert cone takes in the first box
    Step();
    EXPECT_EQ(ai.sawAlertTagObject.Get(), &edge.GetTransform());
}

TEST_F(TovekAISensesTest, AFriendlyFighterTakesNoEnemyBySightButStillReactsToAlertTags) {
    TovekAI& ai = SpawnLooker(State::alert, [](TovekAI& f) {
        f.friendly = true;
        f.vision.alertTags = {{"Noise", {}, "Heard"}};
    });
    AddTarget("Target", {0, 0, 6});
    Step(2);
    EXPECT_FALSE(ai.enemyToAttack);
    EXPECT_EQ(ai.state, State::alert);

    engine::SceneObject& noise =
        AddBox("Noise", engine::Vec3(2, 1.2f, 4), {1, 2, 1}, test::kTargetLayer, "Noise", false);
    Step();
    EXPECT_EQ(ai.state, State::sawAlertTag);
    EXPECT_EQ(noise.Tag(), "Heard");
    EXPECT_TRUE(log.Contains("Alert Tag: Noise behaviour is empty so nothing will be enabled."));
}

TEST_F(TovekAISensesTest, AHostileTagIsNeverAnAlertTag) {
    TovekAI& ai = SpawnLooker(State::alert, [](TovekAI& f) { f.vision.alertTags = {{"Player", {}, ""}}; });
    Step();
    EXPECT_EQ(ai.vision.alertTags[0].alertTag, "");
}

TEST_F(TovekAISensesTest, TheContactSenseFindsAnEnemyTouchingTheFighterEveryFifthFrame) {
    TovekAI& ai = SpawnLooker(State::alert, [](TovekAI& f) {
        f.checkEnemyContact = true;
        f.vision.visionDuringAlertState.sightRange = 0.1f;  // blind, so only touch can tell
    });
    engine::SceneObject& target = AddTarget("Target", {0, 0, -0.9f});
    int frames = 0;
    while (ai.state != State::attack && frames < 10) {
        Step();
        ++frames;
    }
    EXPECT_EQ(ai.state, State::attack);
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, 6);
    EXPECT_EQ(ai.enemyPosOnSurprised, target.GetTransform().Position());
    EXPECT_NE(ai.checkEnemyPosition, engine::math::Zero());
}

TEST_F(TovekAISensesTest, AnUnreachableEnemyIsIgnoredAndTheFighterFallsBack) {
    TovekAI& ai = SpawnLooker(State::alert, [](TovekAI& f) {
        f.ignoreUnreachableEnemy = true;
        f.fallBackPoints = {{-5, 0, -5}};
    });
    AddBox("Pit", {0, 0, 8}, {6, 0.2f, 6}, test::kObstacleLayer);  // carves the ground round the target
    AddTarget("Target", {0, 0, 8});
    Step(2);
    EXPECT_FALSE(ai.enemyToAttack);
    EXPECT_EQ(ai.state, State::alert);
    EXPECT_TRUE(ai.movedToLocation);
    EXPECT_EQ(ai.endDestination.x, -5.0f);
}

}  // namespace
}  // namespace game
