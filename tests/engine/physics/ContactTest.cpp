// Contact callbacks: trigger enter/stay/exit and collision enter/exit, when they arrive and to whom, and how they end
// when a collider leaves mid-contact.

#include "engine/core/Time.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

/// Moves its object by `velocity` every physics step (a projectile moved by translation).
class Mover final : public Component {
public:
    Vec3 velocity{0.0f};

protected:
    void OnPhysicsStep() override { GetTransform().Translate(velocity * Time::DeltaTime(), Transform::Space::World); }
};

class ContactTest : public PhysicsTest {};

// A kinematic projectile (r 0.1) moved 0.25 m per step along x from x = 0 through a 1 m trigger at x = 3 overlaps it
// from x = 2.5 (step 10) to x = 3.5 (step 14).
TEST_F(ContactTest, KinematicProjectileCrossingATriggerEntersAndExitsOnceEachAfterTheStep) {
    SceneObject& zone = Make("Zone", {3.0f, 1.0f, 0.0f});
    Box(zone, {1.0f, 1.0f, 1.0f}, true);
    ContactRecorder& zoneLog = Recorder(zone);
    SceneObject& shot = Make("Shot", {0.0f, 1.0f, 0.0f});
    Sphere(shot, 0.1f, true);
    Body(shot, true);
    shot.AddComponent<Mover>()->velocity = {12.5f, 0.0f, 0.0f};
    ContactRecorder& shotLog = Recorder(shot);

    Steps(9);
    EXPECT_TRUE(zoneLog.events.empty());
    Steps(1);  // the step that moved the shot to x = 2.5 reports the overlap it found
    EXPECT_THAT(zoneLog.events, ElementsAre("TriggerEnter:Shot@10"));
    Steps(20);
    EXPECT_THAT(zoneLog.Kinds("TriggerEnter"), ElementsAre("TriggerEnter:Shot@10"));
    EXPECT_THAT(zoneLog.Kinds("TriggerExit"), ElementsAre("TriggerExit:Shot@15"));
    EXPECT_EQ(zoneLog.Count("TriggerStay"), 4);
    EXPECT_EQ(shotLog.events.size(), zoneLog.events.size());  // both sides hear of it
    EXPECT_EQ(shotLog.Kinds("TriggerEnter").front(), "TriggerEnter:Zone@10");
}

// Two kinematic capsule triggers side by side (radius 0.25, 0.5 m apart at their axes) overlap only once their
// sides meet; a box trigger is met at its face.
TEST_F(ContactTest, TriggerPairsOverlapOnlyWhenTheirSurfacesMeet) {
    SceneObject& post = Make("Post", {0.0f, 1.0f, 0.0f});
    Capsule(post, 0.25f, 2.0f, true);
    Body(post, true);
    ContactRecorder& postLog = Recorder(post);
    SceneObject& arm = Make("Arm", {0.52f, 1.0f, 0.0f});
    Capsule(arm, 0.25f, 2.0f, true);
    Body(arm, true);
    SceneObject& crate = Make("Crate", {-0.8f, 1.0f, 0.0f});
    Box(crate, {1.0f, 1.0f, 1.0f}, true);  // its face is 0.3 from the post's axis: 0.05 apart

    Steps(2);
    EXPECT_TRUE(postLog.events.empty());
    arm.GetTransform().SetPosition({0.48f, 1.0f, 0.0f});
    crate.GetTransform().SetPosition({-0.7f, 1.0f, 0.0f});  // now 0.05 deep
    Steps(1);
    EXPECT_EQ(postLog.Count("TriggerEnter"), 2);
    arm.GetTransform().SetPosition({0.6f, 1.0f, 0.0f});
    Steps(1);
    EXPECT_THAT(postLog.Kinds("TriggerExit"), ElementsAre("TriggerExit:Arm@4"));
}

// A shot (a sphere trigger) beside an upright capsule post (radius 0.25, ends 0.75 above and below its centre) or a
// box turned 45 degrees, and a capsule arm crossing the post: each overlaps only when the surfaces meet.
TEST_F(ContactTest, ShotsAndCrossedCapsulesOverlapOnlyWhenTheirSurfacesMeet) {
    struct Case {
        const char* what;
        Vec3 shotAt;  // from the post's foot
        float armZ;   // 0: no arm
        bool overlaps;
    };
    const Case cases[] = {
        {"shot beside the post's side, 0.02 apart", {0.37f, 1.0f, 0.0f}, 0.0f, false},
        {"shot against the post's side, 0.02 deep", {0.33f, 1.0f, 0.0f}, 0.0f, true},
        {"shot over the post's top cap, 0.02 apart", {0.0f, 2.12f, 0.0f}, 0.0f, false},
        {"shot in the post's top cap, 0.02 deep", {0.0f, 2.08f, 0.0f}, 0.0f, true},
        {"shot off the turned box's edge", {-3.0f + 0.7071f + 0.12f, 1.0f, 0.0f}, 0.0f, false},
        {"shot on the turned box's edge", {-3.0f + 0.7071f + 0.05f, 1.0f, 0.0f}, 0.0f, true},
        {"arm crossing the post 0.02 apart", {0.0f, 9.0f, 0.0f}, 0.52f, false},
        {"arm crossing the post 0.02 deep", {0.0f, 9.0f, 0.0f}, 0.48f, true},
    };
    std::vector<std::pair<const Case*, ContactRecorder*>> logs;
    float x = 0.0f;  // each case far from the others
    for (const Case& c : cases) {
        x += 100.0f;
        const Vec3 at(x, 0.0f, 0.0f);
        SceneObject& post = Make("Post", at + Vec3(0.0f, 1.0f, 0.0f));
        Capsule(post, 0.25f, 2.0f, true);
        Body(post, true);
        SceneObject& box = Make("Box", at + Vec3(-3.0f, 1.0f, 0.0f));
        box.GetTransform().SetRotation(math::Euler({0.0f, 45.0f, 0.0f}));
        Box(box, {1.0f, 1.0f, 1.0f});
        SceneObject& shot = Make("Shot", at + c.shotAt);
        Sphere(shot, 0.1f, true);
        Body(shot, true);
        ContactRecorder& seen = Recorder(c.armZ > 0.0f ? post : shot);
        if (c.armZ > 0.0f) {
            // Lying along x in front of the post: the two cores are armZ apart, the radii add up to 0.5.
            SceneObject& arm = Make("Arm", at + Vec3(0.0f, 1.0f, c.armZ));
            arm.GetTransform().SetRotation(math::Euler({0.0f, 0.0f, 90.0f}));
            Capsule(arm, 0.25f, 2.0f, true);
            Body(arm, true);
        }
        logs.emplace_back(&c, &seen);
    }
    Steps(1);
    for (const auto& [c, seen] : logs) {
        SCOPED_TRACE(c->what);
        EXPECT_EQ(seen->Count("TriggerEnter") > 0, c->overlaps);
    }
}

TEST_F(ContactTest, StaticTriggerReportsAgainstBodiesButNotAgainstStaticColliders) {
    SceneObject& zone = Make("Zone", {0.0f, 0.0f, 0.0f});
    Box(zone, {4.0f, 4.0f, 4.0f}, true);
    ContactRecorder& zoneLog = Recorder(zone);
    Box(Make("Wall", {1.0f, 0.0f, 0.0f}), {1.0f, 1.0f, 1.0f});
    SceneObject& ball = Make("Ball", {-1.0f, 0.0f, 0.0f});
    Sphere(ball, 0.5f);
    Body(ball).useGravity = false;
    Steps(2);
    EXPECT_THAT(zoneLog.Kinds("TriggerEnter"), ElementsAre("TriggerEnter:Ball@1"));
}

TEST_F(ContactTest, TriggerNoticesASleepingBody) {
    Ground();
    SceneObject& ball = Make("Ball", {0.0f, 0.5f, 0.0f});
    Sphere(ball, 0.5f);
    Rigidbody& body = Body(ball);
    Steps(200);
    ASSERT_TRUE(body.IsSleeping());
    SceneObject& zone = Make("Zone", {0.0f, 0.5f, 0.0f});
    Box(zone, {2.0f, 2.0f, 2.0f}, true);
    ContactRecorder& zoneLog = Recorder(zone);
    Steps(1);
    EXPECT_EQ(zoneLog.Count("TriggerEnter"), 1);
    EXPECT_TRUE(body.IsSleeping());
}

TEST_F(ContactTest, CollisionEnterAndExitReachBothSidesWithContactDetails) {
    SceneObject& ground = Ground();
    ContactRecorder& groundLog = Recorder(ground);
    SceneObject& ball = Make("Ball", {0.0f, 2.0f, 0.0f});
    Sphere(ball, 0.5f);
    Body(ball);
    ContactRecorder& ballLog = Recorder(ball);

    Steps(60);
    ASSERT_EQ(ballLog.Count("CollisionEnter"), 1);
    EXPECT_EQ(groundLog.Count("CollisionEnter"), 1);
    const Collision& hit = ballLog.lastCollision;
    EXPECT_EQ(hit.collider, ground.GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.thisCollider, ball.GetComponent<SphereCollider>());
    ASSERT_GE(hit.ContactCount(), 1);
    EXPECT_GT(hit.contacts[0].normal.y, 0.99f);  // from the ground towards the ball
    EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_NEAR(hit.relativeVelocity.y, std::sqrt(2.0f * 9.81f * 1.5f), 0.4f);  // impact speed, ground moving up
    EXPECT_GT(groundLog.lastCollision.contacts[0].normal.y * -1.0f, 0.99f);
    EXPECT_EQ(&groundLog.lastCollision.GetTransform(), &ball.GetTransform());

    ball.GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(ballLog.Count("CollisionExit"), 1);
    EXPECT_EQ(groundLog.Count("CollisionExit"), 1);
    EXPECT_EQ(ballLog.Count("CollisionEnter"), 1);
}

// Round bodies hovering near a box without touching it (a player's capsule over the ground, 0.05 apart) stay
// contact-free step after step, and still collide on the step they are moved 0.04 into it, whatever the turn of the
// shapes, the order they were made in, or a collider centred off its object.
TEST_F(ContactTest, RoundBodiesHoveringOverABoxCollideOnlyOnceTheyMeetIt) {
    struct Case {
        const char* what;
        bool capsule;  // else a sphere of radius 0.3
        Vec3 turn;     // of the round body, Euler degrees
        Vec3 centre;   // of its collider on its object
        float boxTurnY;
        bool boxFirst;
        Vec3 hoverAt;  // the collider's centre from the box's centre, 0.05 off its surface
        Vec3 towardsBox;
    };
    // A 1 m box; turned 45 degrees about y, its edge lies 0.7071 from its centre. The capsule: radius 0.35, 1.8 long.
    const Vec3 upright{0.0f}, alongX{0, 0, 90}, alongZ{90, 0, 0}, down{0, -1, 0}, up{0, 1, 0};
    const float edge = 0.7071f;
    const Case cases[] = {
        {"upright capsule over the box", true, upright, {}, 0, true, {0, 0.5f + 0.95f, 0}, down},
        {"capsule centred above its object", true, upright, {0, 0.95f, 0}, 0, false, {0.2f, 0.5f + 0.95f, 0}, down},
        {"lying capsule over a turned box", true, alongX, {}, 45, false, {0, 0.5f + 0.4f, 0}, down},
        {"lying capsule beside a turned box's edge", true, alongZ, {}, 45, true, {-edge - 0.4f, 0, 0}, {1, 0, 0}},
        {"sphere beside a turned box's edge", false, upright, {}, 45, true, {edge + 0.35f, 0, 0}, {-1, 0, 0}},
        {"sphere under the box", false, upright, {}, 0, false, {0.1f, -0.85f, 0.1f}, up},
    };
    struct Running {
        const Case* c;
        SceneObject* round;
        Vec3 hoverAt;
        ContactRecorder* log;
    };
    std::vector<Running> running;
    float x = 0.0f;  // each case far from the others
    for (const Case& c : cases) {
        x += 100.0f;
        const Vec3 boxAt(x, 5.0f, 0.0f);
        const auto makeBox = [&] {
            SceneObject& box = Make("Box", boxAt);
            box.GetTransform().SetRotation(math::Euler({0.0f, c.boxTurnY, 0.0f}));
            Box(box, {1.0f, 1.0f, 1.0f});
        };
        if (c.boxFirst) makeBox();
        SceneObject& round = Make("Round", boxAt + c.hoverAt - c.centre);
        round.GetTransform().SetRotation(math::Euler(c.turn));
        if (c.capsule) {
            Capsule(round, 0.35f, 1.8f).center = c.centre;
        } else {
            Sphere(round, 0.3f).center = c.centre;
        }
        Body(round).useGravity = false;
        if (!c.boxFirst) makeBox();
        running.push_back({&c, &round, boxAt + c.hoverAt - c.centre, &Recorder(round)});
    }
    Steps(5);
    for (const Running& r : running) {
        SCOPED_TRACE(r.c->what);
        EXPECT_TRUE(r.log->events.empty());
        r.round->GetTransform().SetPosition(r.hoverAt + r.c->towardsBox * 0.09f);
    }
    Steps(1);
    for (const Running& r : running) {
        SCOPED_TRACE(r.c->what);
        EXPECT_THAT(r.log->events, ElementsAre("CollisionEnter:Box@6"));
    }
}

// The water-droplet pattern: a trigger switched to solid ends its trigger contact and collides from the next step.
TEST_F(ContactTest, TriggerTurnedSolidEndsTheTriggerContactAndStartsColliding) {
    SceneObject& ground = Ground();
    ContactRecorder& groundLog = Recorder(ground);
    SceneObject& drop = Make("Drop", {0.0f, 0.3f, 0.0f});
    SphereCollider& collider = Sphere(drop, 0.5f, true);
    Body(drop).useGravity = false;
    Steps(2);
    ASSERT_EQ(groundLog.Count("TriggerEnter"), 1);

    collider.isTrigger = false;
    Steps(1);
    EXPECT_EQ(groundLog.Count("TriggerExit"), 1);
    EXPECT_EQ(groundLog.Count("CollisionEnter"), 1);
    Steps(30);
    EXPECT_EQ(groundLog.Count("TriggerEnter"), 1);
    EXPECT_GT(drop.GetTransform().Position().y, 0.45f);  // pushed out of the ground
}

TEST_F(ContactTest, TriggerOnAChildOfABodyReportsToTheChildAndTheBodysObject) {
    SceneObject& wall = Make("Wall", {0.0f, 0.0f, 2.0f});
    Box(wall, {4.0f, 4.0f, 0.2f});
    SceneObject& player = Make("Player", {0.0f, 0.0f, 0.0f});
    Body(player, true);
    ContactRecorder& playerLog = Recorder(player);
    SceneObject& sensor = Make("Sensor", {0.0f, 0.0f, 1.0f}, 0, &player);
    Sphere(sensor, 0.5f, true);
    ContactRecorder& sensorLog = Recorder(sensor);
    ContactRecorder& wallLog = Recorder(wall);

    Steps(1);
    EXPECT_TRUE(sensorLog.events.empty());
    player.GetTransform().SetPosition({0.0f, 0.0f, 0.7f});  // the sensor now reaches into the wall
    Steps(1);
    EXPECT_THAT(sensorLog.Kinds("TriggerEnter"), ElementsAre("TriggerEnter:Wall@2"));
    EXPECT_THAT(playerLog.Kinds("TriggerEnter"), ElementsAre("TriggerEnter:Wall@2"));
    EXPECT_THAT(wallLog.Kinds("TriggerEnter"), ElementsAre("TriggerEnter:Sensor@2"));
    EXPECT_EQ(sensor.GetComponent<SphereCollider>()->AttachedRigidbody(), player.GetComponent<Rigidbody>());
}

// Decision: a collider leaving the simulation ends its contacts at once; the exits reach every side that is still
// active and not being destroyed.
enum class Leave { DisableVisitorCollider, DeactivateVisitor, DestroyVisitor, DisableZoneCollider };
struct LeaveCase {
    const char* name;
    Leave how;
    int zoneExits, visitorExits;
    size_t objectsGone;  // Bullet objects that leave: the zone's, or the visitor's body (its collider is inside it)
};
void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class LeaveMidContactTest : public ContactTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveMidContactTest, GivesOneExitAndNothingAfter) {
    SceneObject& zone = Make("Zone", {0.0f, 0.0f, 0.0f});
    BoxCollider& zoneCollider = Box(zone, {2.0f, 2.0f, 2.0f}, true);
    ContactRecorder& zoneLog = Recorder(zone);
    SceneObject& visitor = Make("Visitor", {0.0f, 0.0f, 0.0f});
    SphereCollider& visitorCollider = Sphere(visitor, 0.5f);
    Body(visitor, true);
    ContactRecorder& visitorLog = Recorder(visitor);
    Steps(2);
    ASSERT_EQ(zoneLog.Count("TriggerEnter"), 1);
    const size_t objectsBefore = physics().SimulatedObjectCount(scene());

    switch (GetParam().how) {
        case Leave::DisableVisitorCollider: visitorCollider.SetEnabled(false); break;
        case Leave::DeactivateVisitor: visitor.SetActive(false); break;
        case Leave::DestroyVisitor: Destroy(visitor); break;
        case Leave::DisableZoneCollider: zoneCollider.SetEnabled(false); break;
    }
    Steps(1);  // a destroy takes effect at the end of this frame
    EXPECT_EQ(zoneLog.Count("TriggerExit"), GetParam().zoneExits);
    if (GetParam().how != Leave::DestroyVisitor) {
        EXPECT_EQ(visitorLog.Count("TriggerExit"), GetParam().visitorExits);
    }
    EXPECT_EQ(physics().ContactPairCount(scene()), 0u);

    const size_t zoneEvents = zoneLog.events.size();
    Steps(5);
    EXPECT_EQ(zoneLog.events.size(), zoneEvents);
    EXPECT_EQ(physics().SimulatedObjectCount(scene()), objectsBefore - GetParam().objectsGone);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveMidContactTest,
                         ::testing::Values(LeaveCase{"DisableVisitorCollider", Leave::DisableVisitorCollider, 1, 1, 0},
                                           LeaveCase{"DeactivateVisitor", Leave::DeactivateVisitor, 1, 0, 1},
                                           LeaveCase{"DestroyVisitor", Leave::DestroyVisitor, 1, 0, 1},
                                           LeaveCase{"DisableZoneCollider", Leave::DisableZoneCollider, 1, 1, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ContactTest, DestroyedObjectsColliderLeavesTheWorld) {
    SceneObject& crate = Make("Crate", {0.0f, 0.0f, 5.0f});
    Box(crate, {1.0f, 1.0f, 1.0f});
    Steps(1);
    const size_t before = physics().SimulatedObjectCount(scene());
    ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, math::Forward()));
    Destroy(crate);
    Steps(1);
    EXPECT_EQ(physics().SimulatedObjectCount(scene()), before - 1);
    EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, 0.0f}, math::Forward()));
}

/// Disables the other collider from inside its trigger callback (re-entrant removal during delivery). A contact that
/// ends while its enter is being delivered is not delivered further.
class Swallower final : public Component {
public:
    int enters = 0;
    void OnTriggerEnter(Collider& other) override {
        ++enters;
        other.SetEnabled(false);
    }
};

TEST_F(ContactTest, CallbacksMayDisableCollidersDuringDelivery) {
    SceneObject& zone = Make("Zone", {0.0f, 0.0f, 0.0f});
    Box(zone, {4.0f, 4.0f, 4.0f}, true);
    auto* swallower = zone.AddComponent<Swallower>();
    ContactRecorder& zoneLog = Recorder(zone);
    for (int i = 0; i < 3; ++i) {
        SceneObject& coin = Make("Coin" + std::to_string(i), {static_cast<float>(i) * 0.5f - 0.5f, 0.0f, 0.0f});
        Sphere(coin, 0.2f);
        Body(coin, true);
    }
    Steps(3);
    EXPECT_EQ(swallower->enters, 3);
    EXPECT_EQ(zoneLog.Count("TriggerExit"), 3);
    EXPECT_EQ(zoneLog.Count("TriggerEnter"), 0);  // the contact had ended before the recorder's turn
    EXPECT_EQ(physics().ContactPairCount(scene()), 0u);
}

}  // namespace
}  // namespace engine::test
