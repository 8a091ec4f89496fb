// The older kid opponents: the pool kid who runs from the player (and stays put when the pool leaves it nowhere to
// go), hit points and the health bar, the ragdoll death, the lookout who turns and reddens its view cone at a caught
// player, and the kid who turns to face the player.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/story/older/CoverOpponentWithEyeTrigger.h"
#include "game/story/older/CoverOpponentWithWeapon.h"
#include "game/story/older/OpponentHealthManager.h"
#include "game/story/older/OpponentKidAI.h"
#include "game/story/older/OpponentKidDamage.h"
#include "game/story/older/OpponentRotator.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

/// A 60 x 60 pool floor; the pool rectangle is x -30..20, z -30..30, and the kid stands at x 5, so a flee along +x
/// would end on the right edge (x 20), which is not strictly inside.
std::string PoolScene(const std::string& rectangle) {
    // The rectangle text is spliced in as the last members of the OpponentKidAI object, so it must
    // be bare JSON pairs with no trailing comma. The player starts at z -25, 25 units from the kid
    // and far beyond the listenRange of 8, so a test has to move it closer to set off a flee.
    return R"({ "objects": [
      { "name": "Pool", "components": [ { "type": "NavMeshSurface" } ], "children": [
          { "name": "Floor", "transform": { "position": [0, -0.5, 0] },
            "components": [ { "type": "NavMeshBox", "size": [60, 1, 60] } ] } ] },
      { "name": "Player", "transform": { "position": [5, 0, -25] } },
      { "name": "Kid", "transform": { "position": [5, 0, 0] }, "components": [
          { "type": "NavMeshAgent", "speed": 20, "acceleration": 100 },
          { "type": "OpponentKidAI", "listenRange": 8, "playerObj": "@/Player", )" +
           rectangle + R"( } ],
        "children": [ { "name": "Model", "components": [ { "type": "Animator" } ] } ] } ] })";
}
// The rectangle's y is the world's z. From the kid at (5, 0), the points 15 units away along the
// axes are (20, 0), (-10, 0), (5, 15) and (5, -15), and the first of them sits exactly on the
// right edge.
constexpr const char* kPool = R"("bottomLeft": { "x": -30, "y": -30 }, "topRight": { "x": 20, "y": 30 })";
// The same four points all miss this one: x 20 is past 15, x -10 is below -5, and z 15 and -15 lie
// beyond 5 and -5.
constexpr const char* kTinyPool = R"("bottomLeft": { "x": -5, "y": -5 }, "topRight": { "x": 15, "y": 5 })";

// Loads no scene by itself, so a test must call LoadScene before it uses a helper. That also lets
// the template test further down use this fixture with a scene of its own.
class KidFleeTest : public engine::test::GameFixture {
protected:
    OpponentKidAI& Kid() { return Get<OpponentKidAI>("/Kid"); }
    int AnimState() { return Get<engine::Animator>("/Kid/Model").GetInteger("AnimState"); }
    void PlayerTo(engine::Vec3 at) { Object("/Player").GetTransform().SetPosition(at); }
};

// Asks FindFleePoint directly, without bringing the player near, so the result depends on the pool
// rectangle and the kid's position alone.
TEST_F(KidFleeTest, FleePointsAreTheAxisPointsStrictlyInsideThePoolAndAllOfThemGetPicked) {
    LoadScene(PoolScene(kPool));
    Step();
    std::set<std::pair<int, int>> picked;
    // The choice is random, hence the many draws. If the three inside points are equally likely,
    // the chance that a given one is missing after 60 draws is (2/3)^60, about 3 in 100 billion.
    for (int draw = 0; draw < 60; ++draw) {
        engine::Vec3 point{0.0f};
        ASSERT_TRUE(Kid().FindFleePoint(point));
        EXPECT_FLOAT_EQ(point.y, Object("/Kid").GetTransform().Position().y) << "the kid's own height";
        // The cast cuts toward zero, so a coordinate of 14.999 would be stored as 14 and fail the
        // comparison below. The kid must therefore stand on exact whole coordinates.
        picked.insert({static_cast<int>(point.x), static_cast<int>(point.z)});
    }
    const std::set<std::pair<int, int>> inside{{-10, 0}, {5, 15}, {5, -15}};
    EXPECT_EQ(picked, inside) << "x 20 lies on the edge, so +x is drawn again; the other three all come up";
}

TEST_F(KidFleeTest, ThePlayerCloseByMakesTheKidRunThenStopWhenNearlyThere) {
    LoadScene(PoolScene(kPool));
    Step(5);
    EXPECT_EQ(AnimState(), 0);
    EXPECT_FALSE(Kid().isMovingAwayFromPlayer) << "the player is 25 units away";

    // Four units from the kid, inside the listenRange of 8, so a single frame is enough to start
    // the run.
    PlayerTo({5, 0, -4});
    Step();
    EXPECT_TRUE(Kid().isMovingAwayFromPlayer);
    EXPECT_EQ(AnimState(), OpponentKidAI::kRunState);
    // Kept now, because the arrival check at the end measures against this goal after the agent
    // has stopped.
    const engine::Vec3 goal = Get<engine::NavMeshAgent>("/Kid").Destination();
    EXPECT_TRUE(Kid().InsidePool(goal));
    // The kid has moved for one frame at most, so its start position still serves as the centre of
    // the 15 unit flee distance.
    EXPECT_NEAR(engine::math::Distance(goal, {5, 0, 0}), 15.0f, 0.1f);

    PlayerTo({5, 0, -100});  // away, so the kid does not set off again on arrival
    // Runs until the stop is logged. The limit of 600 frames, 10 s of game time, makes a kid that
    // doesn't arrive fail the next check instead of hanging the test.
    for (int frame = 0; frame < 600 && log.Count("Stopping Agent") == 0; ++frame) Step();
    EXPECT_EQ(log.Count("Stopping Agent"), 1);
    EXPECT_EQ(AnimState(), OpponentKidAI::kIdleState);
    EXPECT_TRUE(Get<engine::NavMeshAgent>("/Kid").IsStopped());
    // The kid stops when it is near the goal, not on it, so the check allows a gap of up to 3.5
    // units.
    EXPECT_LT(engine::math::Distance(Object("/Kid").GetTransform().Position(), goal), 3.5f);
}

TEST_F(KidFleeTest, AKidWithNowhereToGoStaysPutAndSaysSoOnce) {
    LoadScene(PoolScene(kTinyPool));  // every point 15 units away lies outside
    Step();
    PlayerTo({5, 0, -4});
    // The player stays in range for all 30 frames, so a message written on each failed search
    // would be counted many times below.
    Step(30);
    EXPECT_FALSE(Kid().isMovingAwayFromPlayer);
    EXPECT_FALSE(Kid().foundNewPoint);
    EXPECT_EQ(AnimState(), 0);
    EXPECT_NEAR(Object("/Kid").GetTransform().Position().x, 5.0f, 1e-3f);
    EXPECT_EQ(log.Count("no flee point inside the pool"), 1);
}

// ---- Hit points, health bar, ragdoll death ----

/// A kid with two body parts, a health bar (fill image with two children, its label beside it), and a warning
/// object for the lookout.
constexpr const char* kKidScene = R"({ "objects": [
  { "name": "Player", "tag": "Player", "transform": { "position": [0, 0, 10] } },
  { "name": "Kid", "components": [
      { "type": "OpponentHealthManager" }, { "type": "OpponentKidDamage" }, { "type": "OpponentRotator" },
      { "type": "NavMeshAgent" }, { "type": "OpponentKidAI" }, { "type": "Rigidbody", "isKinematic": true } ],
    "children": [
      { "name": "Model", "components": [ { "type": "Animator" } ] },
      { "name": "Chest", "components": [ { "type": "Rigidbody", "isKinematic": true, "useGravity": false } ] },
      { "name": "Head", "components": [ { "type": "Rigidbody", "isKinematic": true, "useGravity": false } ] },
      { "name": "Cone", "transform": { "position": [0, 0, 3] }, "components": [
          { "type": "BoxCollider", "isTrigger": true, "size": [4, 4, 6] },
          { "type": "MeshRenderer", "materials": ["material:cover_crate"] },
          { "type": "CoverOpponentWithEyeTrigger" } ] },
      { "name": "Canvas", "children": [
          { "name": "Bar", "children": [
              { "name": "Fill", "tag": "HealthValue", "components": [ { "type": "Image" } ],
                "children": [ { "name": "Glow" }, { "name": "Edge" } ] },
              { "name": "Label", "components": [ { "type": "Text" } ] } ] },
          { "name": "Warning", "active": false } ] } ] },
  { "name": "Body", "tag": "BodyCollider", "transform": { "position": [0, 0, 30] }, "components": [
      { "type": "BoxCollider", "size": [1, 1, 1] }, { "type": "Rigidbody", "isKinematic": true } ] } ] })";

// Loads the kid and runs one frame before each test, so the components have started by the time a
// test touches them. The lookout tests build on the same scene.
class KidDamageTest : public engine::test::GameFixture {
protected:
    void SetUp() override {
        LoadScene(kKidScene);
        Step();
    }
    OpponentKidDamage& Damage() { return Get<OpponentKidDamage>("/Kid"); }
    // Varies the damage alone and holds the other arguments fixed, with no attacker object and no
    // body part given.
    void Hit(float damage) { Damage().ApplyDamage(damage, {0, 0, 1}, {0, 0, -5}, nullptr, true, false, nullptr, 0); }
    engine::Animator& Animator() { return Get<engine::Animator>("/Kid/Model"); }
};

TEST_F(KidDamageTest, HitsTakeHitPointsOffDownToZeroAndTheBarShowsWhatIsLeft) {
    EXPECT_FLOAT_EQ(Get<OpponentHealthManager>("/Kid").totalHitPoints, OpponentKidDamage::kHitPoints);
    struct Case {
        float damage;
        float left;
        const char* label;
    };
    // The cases run on one kid and add up, so their order matters: 200 - 50 = 150, then 149, then
    // 500 more than empties it, and a hit at zero must not go negative. 149 of 200 is 74.5 %,
    // which the label has to show as 74%.
    for (const Case& c : {Case{50, 150, "75%"}, Case{1, 149, "74%"}, Case{500, 0, "0%"}, Case{20, 0, "0%"}}) {
        Hit(c.damage);
        EXPECT_FLOAT_EQ(Get<OpponentHealthManager>("/Kid").currentHitPoints, c.left) << c.damage;
        // The 200 here is the full hit points written out. If kHitPoints changes, this divisor and
        // the whole case table must change with it.
        EXPECT_FLOAT_EQ(Get<engine::Image>("/Kid/Canvas/Bar/Fill").FillAmount(), c.left / 200.0f) << c.damage;
        EXPECT_EQ(Get<engine::Text>("/Kid/Canvas/Bar/Label").text, c.label) << c.damage;
    }
    // The bar object itself is switched off, which takes the fill image and the label beneath it
    // out of view together.
    Damage().hideHealthBar();
    EXPECT_FALSE(Object("/Kid/Canvas/Bar").ActiveSelf());
}

TEST_F(KidDamageTest, RagdollSwitchMakesThePartsDynamicAndBack) {
    // The switch is a plain field, so nothing happens until the component sees the new value in
    // the next frame. Both changes in this test need their Step.
    Damage().ragdollActive = true;
    Step();
    EXPECT_FALSE(Get<engine::Rigidbody>("/Kid/Chest").isKinematic);
    EXPECT_FALSE(Get<engine::Rigidbody>("/Kid/Head").isKinematic);
    EXPECT_FALSE(Animator().Enabled());
    Damage().ragdollActive = false;
    Step();
    EXPECT_TRUE(Get<engine::Rigidbody>("/Kid/Chest").isKinematic);
    EXPECT_TRUE(Animator().Enabled());
}

TEST_F(KidDamageTest, RagdollDeathStopsTheKidAndDropsTheAnimatorThreeSecondsLater) {
    // The checks that follow run without a Step, so the state change and both disabled components
    // must be in place when RagDollDie returns.
    Damage().RagDollDie(nullptr, 0);
    EXPECT_EQ(Animator().GetInteger("AnimState"), OpponentKidDamage::kDeadAnimState);
    EXPECT_FALSE(Get<engine::NavMeshAgent>("/Kid").Enabled());
    EXPECT_FALSE(Get<OpponentKidAI>("/Kid").Enabled());
    // 2.9 s and then 0.2 s more put the two animator checks on either side of the three second
    // mark.
    AdvanceScaled(2.9);
    EXPECT_TRUE(Animator().Enabled());
    AdvanceScaled(0.2);
    EXPECT_FALSE(Animator().Enabled());
}

TEST_F(KidDamageTest, DeathWithoutADeadBodyLeavesTheKidAndSaysSo) {
    // The scene gives OpponentKidDamage no deadReplacement, so Die has nothing to put in the kid's
    // place and must leave the object alone.
    Damage().Die();
    Step();
    EXPECT_EQ(log.Count("no deadReplacement"), 1);
    EXPECT_FALSE(Object("/Kid").IsDestroying());
}

TEST_F(KidFleeTest, ThePoolKidTemplateShowsItsHealthAndDiesIntoADeadBodyPushedFromTheHit) {
    LoadScene(R"({ "objects": [ { "template": "older_pool_kid", "name": "Kid", "transform": { "position": [3, 0, 0] } }
    ] })");  // no pool floor here: the kid stands still
    Step();
    auto& damage = Get<OpponentKidDamage>("/Kid");
    damage.ApplyDamage(50, {0, 0, 1}, {3, 1, -10}, nullptr, true, false, nullptr, 0);
    EXPECT_EQ(Get<engine::Text>("/Kid/HealthCanvas/Bar/Label").text, "75%");
    // 150 hit points are left after the first hit, so 200 brings the kid to zero before Die is
    // called.
    damage.ApplyDamage(200, {0, 0, 1}, {3, 1, -10}, nullptr, true, false, nullptr, 0);
    damage.Die();
    ASSERT_TRUE(damage.dead) << "the dead body replaces the kid";
    // The path is copied out before the frame in which the kid disappears, and the body is then
    // looked up afresh by that path.
    const std::string dead = damage.dead->Path();
    Step();
    EXPECT_EQ(engine().Find("Kid"), nullptr) << "the kid is gone";
    engine::SceneObject* body = &Object(dead);
    EXPECT_NEAR(body->GetTransform().Position().x, 3.0f, 1e-3f);
    // Gives the physics a few frames to act on the push before the velocity is read.
    Step(10);
    auto* chest = body->FindChild("Chest")->GetComponent<engine::Rigidbody>();
    // The hit was given the point z -10 while the kid stood at z 0, so away from it means a
    // positive z velocity.
    EXPECT_GT(chest->Velocity().z, 0.5f) << "the chest is pushed away from the attacker";
}

// ---- The lookout ----

class LookoutTest : public KidDamageTest {
protected:
    CoverOpponentWithEyeTrigger& Lookout() { return Get<CoverOpponentWithEyeTrigger>("/Kid/Cone"); }
    engine::Color ConeColor() { return Get<engine::MeshRenderer>("/Kid/Cone").GetMaterial()->MainColor(); }
    float Yaw() { return Object("/Kid").GetTransform().EulerAngles().y; }
    // The cone's box is 6 deep and centred 3 in front of the kid, so it spans z 0 to 6 while the
    // kid faces +z. A body at z 3 is in its middle and one at z 30 is well outside. The two frames
    // let the trigger contact and the reaction to it happen.
    void BodyTo(engine::Vec3 at) {
        Object("/Body").GetTransform().SetPosition(at);
        Step(2);
    }
};

TEST_F(LookoutTest, StartingTheAttackAlertsTheKidThenTurnsItAndACaughtPlayerReddensTheCone) {
    const engine::Color start = ConeColor();
    BodyTo({0, 0, 3});
    EXPECT_FALSE(Lookout().isTriggerPlayer) << "not caught before the attack starts";

    // Takes the body out again first, so that the later move to z 3 is a new entry into the cone.
    BodyTo({0, 0, 30});
    Lookout().startAttackingThePlayer();
    EXPECT_EQ(log.Count("Attacking Started : "), 1);
    EXPECT_FALSE(Get<OpponentRotator>("/Kid").isRotating);
    AdvanceScaled(0.6);
    EXPECT_TRUE(Get<OpponentRotator>("/Kid").isRotating) << "the cone is set and the kid turns after 0.5 s";
    const float yaw = Yaw();
    AdvanceScaled(0.1);
    // 0.1 s at 100 degrees per second is 10 degrees. One frame alone is about 1.7, which the
    // tolerance of 2.5 absorbs, and DeltaAngle keeps the difference right if the yaw passes 360.
    EXPECT_NEAR(engine::math::DeltaAngle(yaw, Yaw()), 10.0f, 2.5f) << "100 degrees per second";

    Get<OpponentRotator>("/Kid").manageRotating(false);
    // The cone is a child of the kid and has turned with it. Facing the kid along +z again, with
    // the rotator stopped, puts z 3 back in the middle of the cone.
    Object("/Kid").GetTransform().SetEulerAngles({0, 0, 0});
    BodyTo({0, 0, 3});
    EXPECT_TRUE(Lookout().isTriggerPlayer);
    EXPECT_TRUE(Object("/Kid/Canvas/Warning").ActiveSelf());
    AdvanceScaled(0.65);
    const engine::Color half = ConeColor();
    // Green fades from its starting value to 0, so half of it is left at the halfway point. 0.65 s
    // being half puts the full warning time near 1.3 s, which the next 1.0 s passes.
    EXPECT_NEAR(half.g, start.g * 0.5f, 0.08f) << "half way to red after half the warning time";
    AdvanceScaled(1.0);
    EXPECT_NEAR(ConeColor().r, 1.0f, 1e-3f);
    EXPECT_NEAR(ConeColor().g, 0.0f, 1e-3f);
    EXPECT_NEAR(ConeColor().a, 0.5f, 1e-3f);

    BodyTo({0, 0, 30});
    EXPECT_FALSE(Lookout().isTriggerPlayer);
    EXPECT_FALSE(Object("/Kid/Canvas/Warning").ActiveSelf());
    // Compared exactly, so leaving the cone must put the stored colour back and not fade toward
    // it.
    EXPECT_EQ(ConeColor(), start);
    EXPECT_TRUE(Get<OpponentRotator>("/Kid").isRotating) << "the kid goes back to looking around";
}

TEST_F(LookoutTest, TheChaseHidesTheConeAndTheRotatorHoldsStillOnceTheKidIsDown) {
    Lookout().attackPlayer();
    EXPECT_FALSE(Object("/Kid/Cone").ActiveSelf());
    EXPECT_TRUE(Animator().IsTriggerSet("Chase"));
    EXPECT_TRUE(Lookout().canAttackPlayer);

    Get<OpponentRotator>("/Kid").manageRotating(true);
    // 1000 is more than the full 200, so the kid is down although rotating was just switched on.
    // At 100 degrees per second a live kid would turn 50 degrees in the half second below.
    Hit(1000);
    const float yaw = Yaw();
    AdvanceScaled(0.5);
    EXPECT_FLOAT_EQ(Yaw(), yaw);
}

TEST_F(LookoutTest, WeaponKidTurnsUprightToFaceThePlayerAndStartsItsAttackOnce) {
    auto* weapon = Object("/Kid").AddComponent<CoverOpponentWithWeapon>();
    // Set before the first Step, so the component already has its target when its first frame
    // runs.
    weapon->playerTargetTransform = engine::Ref<engine::Transform>(&Object("/Player").GetTransform());
    // With the kid at the origin, +x is a yaw of 90. Looking straight at a point 5 up and 10
    // across would also tilt the kid by about 27 degrees, which the x angle check below rules out.
    Object("/Player").GetTransform().SetPosition({10, 5, 0});  // to the kid's right, above
    Step();
    weapon->startAttackingThePlayer();
    Step(60);
    EXPECT_NEAR(Yaw(), 90.0f, 1.0f);
    // Wrapped because a tiny negative tilt can be reported as nearly 360 degrees.
    EXPECT_NEAR(engine::math::WrapAngle180(Object("/Kid").GetTransform().EulerAngles().x), 0.0f, 1e-3f);
    EXPECT_TRUE(weapon->isStartAttackingPlayer);
}

}  // namespace
}  // namespace game
