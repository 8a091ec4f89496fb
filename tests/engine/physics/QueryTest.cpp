// Queries: rays with layer masks and the trigger switch, all-hits order, overlap order and buffers, sphere casts,
// several scenes, and which poses queries see.

#include <array>
#include <cmath>
#include <string>

#include "tests/engine/physics/PhysicsTestFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const RaycastHit& h : hits) out.push_back(h.collider->Object().Name());
    return out;
}

std::vector<std::string> Names(std::span<Collider* const> colliders) {
    std::vector<std::string> out;
    for (const Collider* c : colliders) out.push_back(c->Object().Name());
    return out;
}

class QueryTest : public PhysicsTest {
protected:
    // Along +z from the origin: a trigger on layer 3 at z = 2, a box on layer 3 at z = 4, a box on layer 5 at z = 6,
    // a box on layer 2 ("Ignore Raycast") at z = 1 and a box on layer 0 at z = 8. Each is 1 m deep.
    void BuildLane() {
        Box(Make("IgnoreMe", {0.0f, 0.0f, 1.0f}, Physics::IgnoreRaycastLayer), {1.0f, 1.0f, 0.2f});
        Box(Make("Mist", {0.0f, 0.0f, 2.0f}, 3), {1.0f, 1.0f, 1.0f}, true);
        Box(Make("Crate3", {0.0f, 0.0f, 4.0f}, 3), {1.0f, 1.0f, 1.0f});
        Box(Make("Crate5", {0.0f, 0.0f, 6.0f}, 5), {1.0f, 1.0f, 1.0f});
        Box(Make("Wall0", {0.0f, 0.0f, 8.0f}, 0), {1.0f, 1.0f, 1.0f});
    }
};

struct RayCase {
    const char* name;
    int mask;
    QueryTriggerInteraction triggers;
    const char* first;  // nullptr: no hit
    float distance;
};
void PrintTo(const RayCase& c, std::ostream* os) {
    *os << c.name;
}

class RaycastMaskTest : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastMaskTest, HitsOnlyTheMaskedLayersAndTriggersAsAsked) {
    BuildLane();
    const RayCase& c = GetParam();
    RaycastHit hit;
    const bool found = Physics::Raycast({0.0f, 0.0f, -1.0f}, math::Forward(), hit, math::Infinity, c.mask, c.triggers);
    ASSERT_EQ(found, c.first != nullptr);
    if (!found) return;
    EXPECT_EQ(hit.collider->Object().Name(), c.first);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, c.distance - 1.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit.GetTransform(), &hit.collider->GetTransform());
}

constexpr int L(int layer) {
    return 1 << layer;
}

INSTANTIATE_TEST_SUITE_P(
    Masks, RaycastMaskTest,
    ::testing::Values(
        RayCase{"DefaultSeesTriggers", Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, "Mist", 2.5f},
        RayCase{"IgnoreTriggers", Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, "Crate3", 4.5f},
        RayCase{"AllLayersSeeIgnoreRaycast", Physics::AllLayers, QueryTriggerInteraction::Ignore, "IgnoreMe", 1.9f},
        RayCase{"Layer5Only", L(5), QueryTriggerInteraction::Collide, "Crate5", 6.5f},
        RayCase{"Layers0And5", L(0) | L(5), QueryTriggerInteraction::Collide, "Crate5", 6.5f},
        RayCase{"Layer3CollideTriggers", L(3), QueryTriggerInteraction::Collide, "Mist", 2.5f},
        RayCase{"EmptyLayer", L(7), QueryTriggerInteraction::Collide, nullptr, 0.0f}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(QueryTest, RaysMeetEachShapeAtItsSurface) {
    Sphere(Make("Ball", {0.0f, 0.0f, 5.0f}), 1.0f);
    SceneObject& pipe = Make("Pipe", {0.0f, 3.0f, 5.0f});
    Capsule(pipe, 0.5f, 3.0f).direction = 0;  // along x, caps' centres at x = +-1
    SceneObject& crate = Make("Crate", {0.0f, -3.0f, 5.0f});
    crate.GetTransform().SetEulerAngles({0.0f, 45.0f, 0.0f});
    Box(crate, {1.0f, 1.0f, 1.0f});
    SceneObject& cart = Make("Cart", {6.0f, 0.0f, 10.0f});
    Body(cart, true);
    Sphere(Make("Front", {6.0f, 0.0f, 9.0f}, 0, &cart), 0.5f);
    Sphere(Make("Back", {6.0f, 0.0f, 11.0f}, 0, &cart), 0.5f);

    struct Ray {
        Vec3 origin, direction;
        const char* collider;
        float distance;
        Vec3 normal;
    };
    // At x = 0.2 the ray meets the face whose outward normal is (+x, -z) / sqrt(2): n . (p - centre) = 0.5.
    const float faceZ = 5.0f - (0.5f - 0.2f * 0.70710678f) / 0.70710678f;
    const Ray rays[] = {
        {{0.0f, 0.0f, 0.0f}, math::Forward(), "Ball", 4.0f, {0.0f, 0.0f, -1.0f}},
        {{0.0f, 0.0f, 5.0f}, math::Forward(), nullptr, 0.0f, {}},  // starts inside the ball: no hit
        {{0.3f, 3.0f, 0.0f}, math::Forward(), "Pipe", 4.5f, {0.0f, 0.0f, -1.0f}},
        {{-5.0f, 3.0f, 5.0f}, math::Right(), "Pipe", 3.5f, {-1.0f, 0.0f, 0.0f}},
        {{0.2f, -3.0f, 0.0f}, math::Forward(), "Crate", faceZ, {0.70710678f, 0.0f, -0.70710678f}},
        {{6.0f, 0.0f, 0.0f}, math::Forward(), "Front", 8.5f, {0.0f, 0.0f, -1.0f}},
        {{6.0f, 0.0f, 20.0f}, math::Back(), "Back", 8.5f, {0.0f, 0.0f, 1.0f}},
    };
    for (const Ray& r : rays) {
        SCOPED_TRACE(r.collider ? r.collider : "none");
        RaycastHit hit;
        const bool found = Physics::Raycast(r.origin, r.direction, hit, 30.0f);
        ASSERT_EQ(found, r.collider != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.collider->Object().Name(), r.collider);
        EXPECT_NEAR(hit.distance, r.distance, 1e-4f);
        EXPECT_NEAR(math::Distance(hit.normal, r.normal), 0.0f, 1e-4f);
        const std::vector<RaycastHit> all = Physics::RaycastAll(r.origin, r.direction, 30.0f);
        ASSERT_FALSE(all.empty());
        EXPECT_NEAR(all.front().distance, r.distance, 1e-4f);
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({6.0f, 0.0f, 0.0f}, math::Forward(), hit));
    EXPECT_EQ(hit.GetRigidbody(), cart.GetComponent<Rigidbody>());
    EXPECT_EQ(hit.GetTransform(), &cart.GetTransform());
}

TEST_F(QueryTest, GlobalTriggerSwitchAndMaxDistance) {
    BuildLane();
    Physics::SetQueriesHitTriggers(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 3.0f}, hit));  // direction need not be unit
    EXPECT_EQ(hit.collider->Object().Name(), "Crate3");
    EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, -1.0f}, math::Forward(), 4.4f, L(3)));  // Crate3's face is 4.5 away
    EXPECT_TRUE(Physics::Raycast({0.0f, 0.0f, -1.0f}, math::Forward(), 4.6f, L(3)));
    EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, -1.0f}, Vec3(0.0f), 100.0f));  // zero direction hits nothing
    EXPECT_TRUE(Physics::Linecast({0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 4.0f}, L(3)));
}

// Stacked crates of one size: every ray meets them all at the same distance, and the oldest is the one reported,
// however the world happens to store them.
TEST_F(QueryTest, EquallyNearHitsGoToTheOldestCollider) {
    for (int i = 0; i < 40; ++i) Box(Make("Crate" + std::to_string(i), {0.0f, 0.0f, 5.0f}), {1.0f, 1.0f, 1.0f});
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, math::Forward(), hit, 10.0f));
        EXPECT_EQ(hit.collider->Object().Name(), "Crate0");
        EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
        const std::vector<RaycastHit> all = Physics::RaycastAll({0.0f, 0.0f, 0.0f}, math::Forward(), 10.0f);
        ASSERT_EQ(all.size(), 40u);
        EXPECT_EQ(all.front().collider->Object().Name(), "Crate0");
        EXPECT_EQ(all.back().collider->Object().Name(), "Crate39");
        Steps(3);  // settled in the world's long-lived structures
    }
}

TEST_F(QueryTest, RaycastAllIsNearestFirstAndNonAllocKeepsTheFirstOnes) {
    BuildLane();
    const std::vector<RaycastHit> all =
        Physics::RaycastAll({0.0f, 0.0f, -1.0f}, math::Forward(), 100.0f, Physics::AllLayers);
    EXPECT_THAT(Names(all), ElementsAre("IgnoreMe", "Mist", "Crate3", "Crate5", "Wall0"));

    std::array<RaycastHit, 2> buffer;
    const int n = Physics::RaycastNonAlloc({0.0f, 0.0f, -1.0f}, math::Forward(), buffer, 100.0f,
                                           Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore);
    ASSERT_EQ(n, 2);
    EXPECT_THAT(Names(std::vector<RaycastHit>(buffer.begin(), buffer.end())), ElementsAre("Crate3", "Crate5"));
}

// Overlap order: by distance from the centre to each collider's surface, ties (centre inside) by creation order.
TEST_F(QueryTest, OverlapSphereFillsABufferInARepeatableOrder) {
    Sphere(Make("Far", {0.0f, 0.0f, 4.0f}), 0.5f);               // surface 3.5 away
    Box(Make("HugeB", {0.0f, 0.0f, 0.0f}), {3.0f, 3.0f, 3.0f});  // contains the centre
    Sphere(Make("Near", {2.0f, 0.0f, 0.0f}), 0.5f);              // surface 1.5 away
    Box(Make("HugeA", {0.5f, 0.0f, 0.0f}), {2.0f, 2.0f, 2.0f});  // contains the centre, made later
    Sphere(Make("Trigger", {0.0f, 2.5f, 0.0f}), 0.5f, true);     // surface 2 away
    Sphere(Make("Outside", {0.0f, 0.0f, -9.0f}), 0.5f);
    Sphere(Make("OtherLayer", {0.0f, -1.0f, 0.0f}, 4), 0.5f);

    const int mask = Physics::AllLayers & ~L(4);
    std::vector<std::string> first;
    for (int round = 0; round < 3; ++round) {
        std::array<Collider*, 8> buffer{};
        const int n = Physics::OverlapSphereNonAlloc({0.0f, 0.0f, 0.0f}, 4.0f, buffer, mask);
        ASSERT_EQ(n, 5);
        const auto names = Names(std::span<Collider* const>(buffer.data(), static_cast<size_t>(n)));
        if (round == 0) first = names;
        EXPECT_EQ(names, first);
        Steps(1);
    }
    EXPECT_THAT(first, ElementsAre("HugeB", "HugeA", "Near", "Trigger", "Far"));

    std::array<Collider*, 2> small{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0.0f, 0.0f, 0.0f}, 4.0f, small, mask, QueryTriggerInteraction::Ignore),
              2);
    EXPECT_THAT(Names(small), ElementsAre("HugeB", "HugeA"));
    EXPECT_THAT(Names(Physics::OverlapSphere({0.0f, 0.0f, 0.0f}, 4.0f, mask, QueryTriggerInteraction::Ignore)),
                ElementsAre("HugeB", "HugeA", "Near", "Far"));
    EXPECT_TRUE(Physics::CheckSphere({0.0f, 0.0f, -9.0f}, 0.1f));
    EXPECT_FALSE(Physics::CheckSphere({0.0f, 0.0f, -9.0f}, 0.1f, L(4)));
    EXPECT_FALSE(Physics::CheckSphere({9.0f, 9.0f, 9.0f}, 1.0f));
}

// The overlap reaches a shape when the shape's nearest surface lies within the radius: just inside and just outside
// for a turned box (its corner), a lying capsule (its side) and a capsule on a moving body (its cap).
TEST_F(QueryTest, OverlapSphereMeetsTurnedAndBodyBorneShapesAtTheirNearestSurface) {
    SceneObject& turned = Make("Turned", {3.0f, 0.0f, 0.0f});
    turned.GetTransform().SetRotation(math::Euler({0.0f, 45.0f, 0.0f}));
    Box(turned, {1.0f, 1.0f, 1.0f});  // its corner points at the origin, 3 - sqrt(0.5) away
    SceneObject& lying = Make("Lying", {0.0f, 0.0f, -2.0f});
    Capsule(lying, 0.5f, 4.0f).direction = 0;  // along x: its side is 1.5 away
    SceneObject& carried = Make("Carried", {0.0f, 3.5f, 0.0f});
    Body(carried, true);
    Capsule(carried, 0.25f, 2.0f);  // upright: its lower cap is 2.5 away
    Steps(1);

    const float corner = 3.0f - std::sqrt(0.5f);
    EXPECT_THAT(Names(Physics::OverlapSphere({0.0f, 0.0f, 0.0f}, corner - 0.01f)), ElementsAre("Lying"));
    EXPECT_THAT(Names(Physics::OverlapSphere({0.0f, 0.0f, 0.0f}, corner + 0.01f)), ElementsAre("Lying", "Turned"));
    EXPECT_THAT(Names(Physics::OverlapSphere({0.0f, 0.0f, 0.0f}, 1.49f)), ElementsAre());
    EXPECT_THAT(Names(Physics::OverlapSphere({0.0f, 0.0f, 0.0f}, 2.49f)), ElementsAre("Lying", "Turned"));
    EXPECT_THAT(Names(Physics::OverlapSphere({0.0f, 0.0f, 0.0f}, 2.51f)), ElementsAre("Lying", "Turned", "Carried"));
    EXPECT_THAT(Names(Physics::OverlapSphere({0.0f, 1.0f, 0.0f}, 1.51f)), ElementsAre("Carried"));
}

TEST_F(QueryTest, SphereCastReportsInitialOverlapsAtDistanceZero) {
    Sphere(Make("Start", {0.3f, 0.0f, 0.0f}), 0.5f);
    Box(Make("Ahead", {0.0f, 0.0f, 5.0f}), {2.0f, 2.0f, 1.0f});
    const Vec3 dir = math::Forward();

    const std::vector<RaycastHit> all = Physics::SphereCastAll({0.0f, 0.0f, 0.0f}, 0.25f, dir, 20.0f);
    ASSERT_THAT(Names(all), ElementsAre("Start", "Ahead"));
    EXPECT_EQ(all[0].distance, 0.0f);
    EXPECT_EQ(all[0].point, Vec3(0.0f));
    EXPECT_EQ(all[0].normal, -dir);
    EXPECT_NEAR(all[1].distance, 4.25f, 0.01f);  // the sphere's front touches the box face at z = 4.5
    EXPECT_NEAR(all[1].point.z, 4.5f, 0.01f);
    EXPECT_NEAR(all[1].normal.z, -1.0f, 0.01f);

    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0.0f, 0.0f, 0.0f}, 0.25f, dir, hit, 20.0f));
    EXPECT_EQ(hit.collider->Object().Name(), "Start");
    ASSERT_TRUE(Physics::SphereCast({0.0f, 0.9f, 0.0f}, 0.25f, dir, hit, 20.0f));  // passes over "Start"
    EXPECT_EQ(hit.collider->Object().Name(), "Ahead");
    EXPECT_NEAR(hit.distance, 4.25f, 0.01f);

    std::array<RaycastHit, 1> one;
    EXPECT_EQ(Physics::SphereCastNonAlloc({0.0f, 0.0f, 0.0f}, 0.25f, dir, one, 20.0f), 1);
    EXPECT_EQ(one[0].collider->Object().Name(), "Start");
}

TEST_F(QueryTest, QueriesSeeThePosesOfTheLastStepUntilSyncTransforms) {
    SceneObject& crate = Make("Crate", {0.0f, 0.0f, 5.0f});
    Box(crate, {1.0f, 1.0f, 1.0f});
    EXPECT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, math::Forward()));  // placed where it stood when it entered
    crate.GetTransform().SetPosition({10.0f, 0.0f, 5.0f});
    EXPECT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, math::Forward()));
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, 0.0f}, math::Forward()));

    crate.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    Physics::SetAutoSyncTransforms(true);
    EXPECT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, math::Forward()));
}

TEST_F(QueryTest, QueriesAfterAStepSeeBodiesWhereTheStepLeftThem) {
    // A force acts inside the step, so the bounds the step swept end where the ball started. The trigger rides on
    // a child of the ball, above it: it is moved after the step, outside the body.
    SceneObject& ball = Make("Ball", {0.0f, 0.0f, 5.0f});
    Sphere(ball, 0.25f);
    Rigidbody& body = Body(ball);
    body.useGravity = false;
    Sphere(Make("Sensor", {0.0f, 2.0f, 5.0f}, 0, &ball), 0.25f, true);
    Steps(1);
    body.AddForce({5000.0f, 0.0f, 0.0f});
    Steps(1);
    const Vec3 at = ball.GetTransform().Position();
    ASSERT_GT(at.x, 1.5f);
    EXPECT_TRUE(Physics::Raycast({at.x, 0.0f, 0.0f}, math::Forward()));
    EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, 0.0f}, math::Forward()));
    EXPECT_EQ(Physics::OverlapSphere(at, 0.1f).size(), 1u);
    EXPECT_TRUE(Physics::Raycast({at.x, 2.0f, 0.0f}, math::Forward()));
    EXPECT_FALSE(Physics::Raycast({0.0f, 2.0f, 0.0f}, math::Forward()));
    EXPECT_THAT(Names(Physics::OverlapSphere(at + Vec3(0.0f, 2.0f, 0.0f), 0.1f)), ElementsAre("Sensor"));
}

TEST_F(QueryTest, EachSceneHasItsOwnWorldAndQueriesMergeThem) {
    SceneObject& ball = Make("Ball", {0.0f, 2.0f, 0.0f});
    Sphere(ball, 0.5f);
    Body(ball);
    Scene& other = engine().Scenes().CreateScene("Other");  // now the active scene
    SceneObject& ground = Ground();
    ASSERT_EQ(ground.GetScene(), &other);
    Box(Make("FarWall", {0.0f, 2.0f, 9.0f}), {4.0f, 4.0f, 1.0f});

    Steps(60);
    EXPECT_EQ(physics().WorldCount(), 2u);
    EXPECT_LT(ball.GetTransform().Position().y, -2.0f);  // the ground of another scene does not hold it
    const std::vector<RaycastHit> hits = Physics::RaycastAll({0.0f, 2.0f, -5.0f}, math::Forward(), 100.0f);
    EXPECT_THAT(Names(hits), ElementsAre("FarWall"));
    EXPECT_TRUE(Physics::Raycast({0.0f, 5.0f, 0.0f}, math::Down()));  // the ground

    engine().Scenes().UnloadAsync(other);
    Steps(2);
    EXPECT_EQ(physics().WorldCount(), 1u);
    EXPECT_FALSE(Physics::Raycast({0.0f, 2.0f, -5.0f}, math::Forward()));
}

TEST_F(QueryTest, ObjectKeptAcrossLoadsMovesToThePersistentWorld) {
    SceneObject& keeper = Make("Keeper", {0.0f, 0.0f, 5.0f});
    Box(keeper, {1.0f, 1.0f, 1.0f});
    Steps(1);
    keeper.KeepAcrossSceneLoads();
    engine().Scenes().UnloadAsync(scene());  // in the same frame, before any physics step
    Steps(2);
    EXPECT_TRUE(keeper.GetComponent<BoxCollider>()->InSimulation());
    EXPECT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, math::Forward()));
    EXPECT_EQ(physics().SimulatedObjectCount(engine().Scenes().Persistent()), 1u);
}

}  // namespace
}  // namespace engine::test
