// Rigid bodies: falling and resting, continuous detection, kinematic switches, teleports, constraints, gravity and
// the layer matrix.

#include "engine/core/Time.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

namespace engine::test {
namespace {

// Runs small physics worlds for a fixed number of steps and checks where bodies end up and how
// fast they move. A step is 0.02 s, so 50 steps make one second and the expected numbers follow
// from free fall or constant speed. Changes flow both ways: a transform moved by hand is taken
// into the body at the next step, and the body's motion is written back to the transform. Tests
// about waking first let a body settle for 200 steps and assert that it sleeps, since otherwise
// they would prove nothing.
class BodyTest : public PhysicsTest {};

TEST_F(BodyTest, BodyFallsAndComesToRestOnTheGround) {
    Ground();
    SceneObject& ball = Make("Ball", {0.0f, 5.0f, 0.0f});
    Sphere(ball, 0.5f);
    Rigidbody& body = Body(ball);

    // Free fall for 0.5 s covers about 1.2 m and reaches about 4.9 m/s, so the ball should be near
    // y = 3.7. The bounds are loose on purpose.
    Steps(25);  // half a second: falling, not yet landed
    EXPECT_LT(ball.GetTransform().Position().y, 5.0f);
    EXPECT_GT(ball.GetTransform().Position().y, 1.0f);
    EXPECT_LT(body.Velocity().y, -3.0f);

    Steps(150);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(body.Position().y, ball.GetTransform().Position().y, 1e-4f);
    EXPECT_LT(math::Magnitude(body.Velocity()), 0.05f);
    // Sleep needs a stretch of time at rest, so it is checked well after the ball has landed.
    Steps(150);
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.02f);
}

// One row of the detection test: the mode to set and whether the shot is expected to end up behind
// the wall.
struct CcdCase {
    const char* name;
    CollisionDetectionMode mode;
    bool passesThrough;
};
// GoogleTest finds this overload by argument lookup and prints the case name in failure messages
// instead of the struct's raw bytes.
void PrintTo(const CcdCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from PhysicsTest.
class ContinuousDetectionTest : public PhysicsTest, public ::testing::WithParamInterface<CcdCase> {};

// A 5 cm ball at 150 m/s moves 3 m per step; the 5 cm wall at z = 10 lies between two of its discrete poses.
TEST_P(ContinuousDetectionTest, FastProjectileAgainstAThinWall) {
    Box(Make("Wall", {0.0f, 0.0f, 10.0f}), {5.0f, 5.0f, 0.05f});
    SceneObject& shot = Make("Shot", {0.0f, 0.0f, 0.0f});
    Sphere(shot, 0.05f);
    Rigidbody& body = Body(shot, false, 0.01f);
    body.useGravity = false;
    body.collisionDetection = GetParam().mode;
    body.SetVelocity({0.0f, 0.0f, 150.0f});

    // Three steps bring the shot to z = 9 and a fourth, unhindered, to z = 12, so this is the step
    // in which a continuous mode has to act.
    Steps(4);  // the fourth step would end past the wall
    if (!GetParam().passesThrough) {
        EXPECT_LT(body.Velocity().z, 75.0f) << "stopped by a predicted contact";
    }
    Steps(6);
    if (GetParam().passesThrough) {
        EXPECT_GT(shot.GetTransform().Position().z, 10.0f);
    } else {
        EXPECT_LT(shot.GetTransform().Position().z, 10.0f);
        // The lower bound also rules out a shot that bounced far back or stopped long before the
        // wall.
        EXPECT_GT(shot.GetTransform().Position().z, 9.5f);
    }
}

// The lambda turns each case name into the test's suffix, so names must be unique and hold only
// characters GoogleTest accepts in test names.
INSTANTIATE_TEST_SUITE_P(
    Modes, ContinuousDetectionTest,
    ::testing::Values(CcdCase{"Discrete", CollisionDetectionMode::Discrete, true},
                      CcdCase{"Continuous", CollisionDetectionMode::Continuous, false},
                      CcdCase{"ContinuousDynamic", CollisionDetectionMode::ContinuousDynamic, false},
                      CcdCase{"ContinuousSpeculative", CollisionDetectionMode::ContinuousSpeculative, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(BodyTest, KinematicBodyFollowsItsTransformAndTakesAForceRightAfterTurningDynamic) {
    SceneObject& crate = Make("Crate", {0.0f, 3.0f, 0.0f});
    Box(crate, {1.0f, 1.0f, 1.0f});
    Rigidbody& body = Body(crate, true);
    Steps(10);
    EXPECT_FLOAT_EQ(crate.GetTransform().Position().y, 3.0f);  // gravity does not move a kinematic body

    crate.GetTransform().SetPosition({1.0f, 4.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(body.Position().x, 1.0f, 1e-5f);
    EXPECT_LT(math::Magnitude(body.Velocity()), 1e-4f);  // moving the transform teleports

    // The field change is seen by the very next call, so the impulse is not lost on a kinematic body.
    body.isKinematic = false;
    // An impulse of 6 gives 6 m/s because the body's mass is 1. The velocity is read before any
    // step, so gravity has not yet reduced it.
    body.AddForce({0.0f, 6.0f, 0.0f}, ForceMode::Impulse);
    EXPECT_NEAR(body.Velocity().y, 6.0f, 1e-4f);
    Steps(10);
    EXPECT_GT(crate.GetTransform().Position().y, 4.5f);
}

/// Kicks its object's body upwards when enabled (a coin that jumps out when it appears).
class Kicker final : public Component {
protected:
    // Needs a Rigidbody on the same object, as the result of GetComponent is used without a null
    // check.
    void OnEnable() override { GetComponent<Rigidbody>()->AddForce({0.0f, 8.0f, 0.0f}, ForceMode::Impulse); }
};

TEST_F(BodyTest, ImpulseFromASiblingsOnEnableIsNotLost) {
    // The object is built detached so that all its components are enabled together on Adopt.
    // Kicker is added first, so its OnEnable asks for the impulse before the body's own turn has
    // come.
    std::unique_ptr<SceneObject> coin = engine().NewDetachedObject("Coin");
    coin->AddComponent<Kicker>();  // enabled before the body in the batch
    coin->AddComponent<SphereCollider>()->radius = 0.2f;
    coin->AddComponent<Rigidbody>();
    SceneObject& live = engine().Adopt(std::move(coin), scene(), nullptr);
    Steps(1);
    // The full impulse less one step of gravity: 8 - 9.81 * 0.02 is about 7.8 m/s, which lifts the
    // coin about 0.16 m in that step.
    EXPECT_NEAR(live.GetComponent<Rigidbody>()->Velocity().y, 8.0f - 9.81f * static_cast<float>(kStep), 0.01f);
    EXPECT_GT(live.GetTransform().Position().y, 0.1f);
}

TEST_F(BodyTest, MovingTheTransformTeleportsADynamicBodyAndWakesIt) {
    Ground();
    SceneObject& ball = Make("Ball", {0.0f, 0.5f, 0.0f});
    Sphere(ball, 0.5f);
    Rigidbody& body = Body(ball);
    Steps(200);
    ASSERT_TRUE(body.IsSleeping());

    ball.GetTransform().SetPosition({3.0f, 4.0f, 0.0f});
    Steps(1);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_NEAR(ball.GetTransform().Position().x, 3.0f, 1e-4f);
    // One step of gravity after the teleport lowers the ball by only about 0.004 m, hence the 0.01
    // tolerance.
    EXPECT_NEAR(ball.GetTransform().Position().y, 4.0f, 0.01f);
    Steps(100);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.02f);
}

// A turn too small to count as a teleport is not taken in, and the next write-back sets the body's own rotation
// again, even though the body itself has not turned since the write before.
TEST_F(BodyTest, WriteBackRestoresTheBodysRotationAfterATinyTurnOfTheObject) {
    SceneObject& ball = Make("Ball", {0.0f, 2.0f, 0.0f});
    Sphere(ball, 0.5f);
    Rigidbody& body = Body(ball);
    body.useGravity = false;
    // The body slides without turning, so its position changes from step to step while its
    // rotation stays the same.
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    Steps(2);
    const Quat turned = ball.GetTransform().Rotation();

    ball.GetTransform().SetRotation(math::Normalize(turned * math::Euler({0.0f, 1e-5f, 0.0f})));
    // Guards the test itself: if the tiny turn were lost in float rounding, the final comparison
    // would pass without any write-back.
    ASSERT_NE(ball.GetTransform().Rotation(), turned);
    Steps(1);
    EXPECT_EQ(ball.GetTransform().Rotation(), turned);
}

TEST_F(BodyTest, SetPositionTeleportsBodyAndObjectAtOnce) {
    SceneObject& crate = Make("Crate", {0.0f, 0.0f, 0.0f});
    Box(crate, {1.0f, 1.0f, 1.0f});
    Rigidbody& body = Body(crate, true);
    Steps(1);
    body.SetPosition({0.0f, 0.0f, 50.0f});
    // Read before any step: SetPosition moves the object at once, unlike MovePosition, which waits
    // for the next step.
    EXPECT_FLOAT_EQ(crate.GetTransform().Position().z, 50.0f);
    EXPECT_FLOAT_EQ(body.Position().z, 50.0f);
    Steps(1);
    EXPECT_LT(math::Magnitude(body.Velocity()), 1e-3f);  // a teleport gives no velocity
}

TEST_F(BodyTest, MovePositionSweepsAKinematicBodyDuringTheNextStep) {
    SceneObject& platform = Make("Platform", {0.0f, 0.0f, 0.0f});
    Box(platform, {2.0f, 0.2f, 2.0f});
    Rigidbody& body = Body(platform, true);
    Steps(1);
    body.MovePosition({0.0f, 0.0f, 1.0f});
    EXPECT_FLOAT_EQ(platform.GetTransform().Position().z, 0.0f);  // not before the step
    Steps(1);
    EXPECT_NEAR(platform.GetTransform().Position().z, 1.0f, 1e-5f);
    // The sweep gives the body a real velocity, 1 m in 0.02 s or 50 m/s, where a teleport leaves
    // it at zero.
    EXPECT_NEAR(body.Velocity().z, 1.0f / static_cast<float>(kStep), 0.01f);
}

TEST_F(BodyTest, ConstraintsFreezeWorldAxes) {
    SceneObject& runner = Make("Runner", {0.0f, 2.0f, 0.0f});
    Capsule(runner, 0.3f, 1.8f);
    Rigidbody& body = Body(runner);
    body.useGravity = false;
    body.constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation;
    // Only the z part of the velocity may survive: 5 m/s for 10 steps gives z = 1.0, while x must
    // stay exactly 0.
    body.SetVelocity({5.0f, 0.0f, 5.0f});
    body.AddTorque({10.0f, 10.0f, 10.0f}, ForceMode::VelocityChange);
    Steps(10);
    const Vec3 p = runner.GetTransform().Position();
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_NEAR(p.z, 1.0f, 0.01f);
    EXPECT_LT(math::Angle(runner.GetTransform().Rotation(), math::Identity()), 1e-3f);
}

TEST_F(BodyTest, GravitySetterReachesEveryBodyThatUsesGravity) {
    Ground();
    SceneObject& ball = Make("Ball", {0.0f, 0.5f, 0.0f});
    Sphere(ball, 0.5f);
    Rigidbody& resting = Body(ball);
    SceneObject& floater = Make("Floater", {5.0f, 3.0f, 0.0f});
    Sphere(floater, 0.5f);
    Body(floater).useGravity = false;
    Steps(200);
    ASSERT_TRUE(resting.IsSleeping());

    // The setter has to wake the resting ball, or it would stay at 0.5. Rising at 4 m/s² for one
    // second takes it to about 2.5.
    Physics::SetGravity({0.0f, 4.0f, 0.0f});
    EXPECT_EQ(Physics::Gravity(), Vec3(0.0f, 4.0f, 0.0f));
    Steps(50);
    EXPECT_GT(ball.GetTransform().Position().y, 1.5f);
    EXPECT_FLOAT_EQ(floater.GetTransform().Position().y, 3.0f);
}

TEST_F(BodyTest, IgnoredLayerPairsPassThroughEachOther) {
    Ground(9);
    SceneObject& ghost = Make("Ghost", {0.0f, 2.0f, 0.0f}, 8);
    Sphere(ghost, 0.5f);
    Body(ghost);
    SceneObject& ball = Make("Ball", {3.0f, 2.0f, 0.0f}, 0);
    Sphere(ball, 0.5f);
    Body(ball);
    Physics::IgnoreLayerCollision(8, 9);
    // The pair is set as (8, 9) and read as (9, 8), since the order of the layers must not matter.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));

    Steps(100);
    EXPECT_LT(ghost.GetTransform().Position().y, -2.0f);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.02f);
}

TEST_F(BodyTest, ChildCollidersMoveWithTheBodyAndShiftItsCentreOfMass) {
    Ground();
    SceneObject& cart = Make("Cart", {0.0f, 3.0f, 0.0f});
    Rigidbody& body = Body(cart);
    // With rotation frozen the wheel stays straight below the cart, so the resting heights are
    // simply 0.5 and 0.5 + 1.
    body.constraints = RigidbodyConstraints::FreezeRotation;
    SceneObject& wheel = Make("Wheel", {0.0f, 2.0f, 0.0f}, 0, &cart);  // 1 m below the cart's origin
    Sphere(wheel, 0.5f);
    Steps(150);
    EXPECT_EQ(Sphere(Make("Probe", {9.0f, 9.0f, 9.0f}), 0.1f).AttachedRigidbody(), nullptr);
    EXPECT_EQ(wheel.GetComponent<SphereCollider>()->AttachedRigidbody(), &body);
    EXPECT_NEAR(wheel.GetTransform().Position().y, 0.5f, 0.02f);  // the wheel rests on the ground
    EXPECT_NEAR(cart.GetTransform().Position().y, 1.5f, 0.02f);
    // The wheel is the body's only collider, so the centre of mass lies at the wheel's centre and
    // not at the cart's origin.
    EXPECT_NEAR(body.WorldCenterOfMass().y, 0.5f, 0.02f);
}

TEST_F(BodyTest, UnusableMassIsClampedWithAWarning) {
    SceneObject& crate = Make("Crate", {0.0f, 3.0f, 0.0f});
    Box(crate, {1.0f, 1.0f, 1.0f});
    Body(crate).mass = -2.0f;
    Steps(5);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Rigidbody on /Crate: mass -2 is not usable"));
    // Five steps but one message: the warning is not repeated on each step.
    EXPECT_EQ(log.Count("mass -2"), 1);
    EXPECT_LT(crate.GetTransform().Position().y, 3.0f);  // still falls
}

}  // namespace
}  // namespace engine::test
