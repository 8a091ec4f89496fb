// Collider geometry (bounds, closest point), mesh colliders, and colliders and bodies read from a scene file.

#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

namespace engine::test {
namespace {

// Checks collider shapes in two ways: directly, by asking for bounds and closest points in world
// space, and through the simulation, by letting bodies rest on them or casting rays at them. The
// direct queries need no step after a field is changed. Shapes come from code or from scene text,
// and bad input is expected to leave a warning in the log. This helper compares vectors axis by
// axis, so a failure shows which axis is off.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class ColliderTest : public PhysicsTest {};

TEST_F(ColliderTest, BoxBoundsAndClosestPointFollowRotationScaleAndCenter) {
    SceneObject& o = Make("Box", {1.0f, 2.0f, 3.0f});
    o.GetTransform().SetRotation(math::Euler(0.0f, 90.0f, 0.0f));  // local +z turns to world +x
    o.GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});
    BoxCollider& box = Box(o, {1.0f, 2.0f, 4.0f});
    // The offset is local: it passes through the object's scale and rotation, so (0, 0, 1) becomes
    // +1 along world x and moves the centre from x = 1 to x = 2.
    box.center = {0.0f, 0.0f, 1.0f};
    // World: centre (2, 2, 3); half extents along world x = 2 (local z), y = 1, z = 1 (local x scaled by 2).
    const Bounds b = box.Bounds();
    ExpectNear(b.center, {2.0f, 2.0f, 3.0f});
    ExpectNear(b.extents, {2.0f, 1.0f, 1.0f});
    ExpectNear(box.ClosestPoint({10.0f, 2.0f, 3.0f}), {4.0f, 2.0f, 3.0f});
    // Each axis is clamped on its own: y = 9 to 2 + 1 and z = 9 to 3 + 1, while x is already
    // inside.
    ExpectNear(box.ClosestPoint({2.0f, 9.0f, 9.0f}), {2.0f, 3.0f, 4.0f});
    ExpectNear(box.ClosestPoint({2.5f, 2.5f, 3.5f}), {2.5f, 2.5f, 3.5f});  // inside: the point itself
}

TEST_F(ColliderTest, SphereAndCapsuleClosestPoints) {
    SceneObject& s = Make("Sphere", {0.0f, 0.0f, 0.0f});
    s.GetTransform().SetLocalScale({1.0f, 3.0f, 2.0f});
    SphereCollider& sphere = Sphere(s, 0.5f);  // radius scales with the largest axis: 1.5
    ExpectNear(sphere.ClosestPoint({10.0f, 0.0f, 0.0f}), {1.5f, 0.0f, 0.0f});
    ExpectNear(sphere.Bounds().extents, Vec3(1.5f));

    SceneObject& c = Make("Capsule", {0.0f, 0.0f, 10.0f});
    CapsuleCollider& capsule = Capsule(c, 0.5f, 3.0f);
    capsule.direction = 0;  // along x: caps' centres at x = +-1
    ExpectNear(capsule.ClosestPoint({5.0f, 0.0f, 10.0f}), {1.5f, 0.0f, 10.0f});
    // Beside the straight part the nearest axis point is at x = 0.5, and the surface lies one
    // radius above it. Past the end, as in the check before, the cap's centre at x = 1 is used and
    // gives 1 + 0.5.
    ExpectNear(capsule.ClosestPoint({0.5f, 4.0f, 10.0f}), {0.5f, 0.5f, 10.0f});
    ExpectNear(capsule.Bounds().extents, {1.5f, 0.5f, 0.5f});
    capsule.height = 0.2f;  // shorter than its diameter: a sphere
    ExpectNear(capsule.ClosestPoint({5.0f, 0.0f, 10.0f}), {0.5f, 0.0f, 10.0f});
}

// Two triangles making a 10 x 10 floor at y = 0, centred on the origin.
void MakeFloor(MeshCollider& mesh) {
    // Both triangles share the diagonal from corner 0 to corner 2 and are wound so that the cross
    // product of their edges points to +y, the side the ball and the ray come from.
    mesh.SetMesh({{-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}, {-5.0f, 0.0f, 5.0f}},
                 {0, 2, 1, 0, 3, 2});
}

TEST_F(ColliderTest, MeshFloorHoldsABallAndAnswersQueries) {
    SceneObject& floor = Make("Floor", {0.0f, 0.0f, 0.0f});
    auto* mesh = floor.AddComponent<MeshCollider>();
    MakeFloor(*mesh);
    SceneObject& ball = Make("Ball", {1.0f, 2.0f, 1.0f});
    Sphere(ball, 0.5f);
    Body(ball);
    Steps(100);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.03f);
    RaycastHit hit;
    // The ray goes down at x = -2, z = 0, clear of the ball resting near (1, 0.5, 1), so the floor
    // must be the first hit.
    ASSERT_TRUE(Physics::Raycast({-2.0f, 3.0f, 0.0f}, math::Down(), hit));
    EXPECT_EQ(hit.collider, mesh);
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
    ExpectNear(mesh->ClosestPoint({2.0f, 4.0f, 9.0f}), {2.0f, 0.0f, 5.0f});
    // A flat mesh has bounds of zero height, which must not be padded.
    ExpectNear(mesh->Bounds().extents, {5.0f, 0.0f, 5.0f});
}

TEST_F(ColliderTest, ConvexMeshOnADynamicBodyFallsAndRests) {
    Ground();
    SceneObject& rock = Make("Rock", {0.0f, 3.0f, 0.0f});
    auto* mesh = rock.AddComponent<MeshCollider>();
    mesh->convex = true;
    // A tetrahedron; any winding.
    mesh->SetMesh({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}},
                  {0, 1, 2, 0, 1, 3, 0, 2, 3, 1, 2, 3});
    Body(rock);
    Steps(200);
    const Bounds b = mesh->Bounds();
    EXPECT_NEAR(b.Min().y, 0.0f, 0.03f);
    // The probe point lies just above the lowest face and should come back nearly unchanged. The
    // wide tolerance allows for the rock having shifted or turned a little on landing.
    ExpectNear(mesh->ClosestPoint({0.1f, b.Min().y + 0.05f, 0.1f}), {0.1f, b.Min().y + 0.05f, 0.1f}, 0.2f);
}

TEST_F(ColliderTest, BrokenMeshIsReportedAndCollidesWithNothing) {
    SceneObject& o = Make("Broken", {0.0f, 0.0f, 0.0f});
    auto* mesh = o.AddComponent<MeshCollider>();
    // Two faults at once: four indices do not form whole triangles, and with two vertices only 0
    // and 1 are valid, so 7 and 2 are the two out of range.
    mesh->SetMesh({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}, {0, 1, 7, 2});
    Steps(2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "MeshCollider on /Broken: 4 indices is not a multiple of 3"));
    EXPECT_TRUE(log.Contains("2 indices are out of range"));
    // The sphere covers both vertices, so a miss shows that the collider has no shape in the world
    // at all.
    EXPECT_FALSE(Physics::CheckSphere({0.0f, 0.0f, 0.0f}, 2.0f));
}

// Constraints appear both as a name (Crate) and as a number (Coin), to cover both forms. The
// ground box is 1 high and centred at y = -0.5, so its top is at 0. The values on Bad are wrong on
// purpose.
constexpr const char* kSceneJson = R"({
  "objects": [
    { "name": "Ground", "layer": 9, "transform": { "position": [0, -0.5, 0] },
      "components": [ { "type": "BoxCollider", "size": [20, 1, 20], "friction": 0.8 } ] },
    { "name": "Crate", "transform": { "position": [0, 3, 0], "rotation": [0, 30, 0] },
      "components": [
        { "type": "BoxCollider", "size": [1, 1, 1] },
        { "type": "Rigidbody", "mass": 4, "drag": 0.1, "constraints": "FreezeRotation",
          "collisionDetection": "ContinuousDynamic" } ] },
    { "name": "Coin", "transform": { "position": [5, 0.5, 0] },
      "components": [ { "type": "SphereCollider", "radius": 0.3, "isTrigger": true },
                      { "type": "Rigidbody", "isKinematic": true, "constraints": 80 } ] },
    { "name": "Bad", "transform": { "position": [-5, 1, 0] },
      "components": [ { "type": "SphereCollider", "radius": -1 },
                      { "type": "CapsuleCollider", "direction": 7 } ] }
  ]
})";

TEST_F(ColliderTest, CollidersAndBodiesFromASceneFile) {
    LoadScene(kSceneJson, "Yard");
    Rigidbody& crate = Get<Rigidbody>("/Crate");
    EXPECT_FLOAT_EQ(crate.mass, 4.0f);
    EXPECT_EQ(crate.constraints, RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(crate.collisionDetection, CollisionDetectionMode::ContinuousDynamic);
    // The number 80 in the scene text must read as these two flags combined.
    EXPECT_EQ(Get<Rigidbody>("/Coin").constraints,
              RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    EXPECT_TRUE(Get<SphereCollider>("/Coin").isTrigger);
    EXPECT_FLOAT_EQ(Get<BoxCollider>("/Ground").friction, 0.8f);

    Steps(150);
    const Transform& t = Object("/Crate").GetTransform();
    EXPECT_NEAR(t.Position().y, 0.5f, 0.02f);
    // The crate lands with its turn of 30 degrees intact because FreezeRotation was read from the
    // file and applied.
    EXPECT_LT(math::Angle(t.Rotation(), math::Euler(0.0f, 30.0f, 0.0f)), 0.01f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SphereCollider on /Bad: radius -1 is not positive"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "CapsuleCollider on /Bad: direction 7 is not 0, 1 or 2"));
    // The bad colliders still answer queries with their clamped shapes.
    EXPECT_TRUE(Physics::CheckSphere({-5.0f, 1.0f, 0.0f}, 0.1f));
    RaycastHit hit;
    // The mask lets through layer 9 alone, so a hit also shows that the ground's layer was read
    // from the file.
    ASSERT_TRUE(Physics::Raycast({0.0f, 5.0f, 3.0f}, math::Down(), hit, 10.0f, 1 << 9));
    EXPECT_EQ(hit.collider->Object().Name(), "Ground");
}

TEST_F(ColliderTest, UnknownFieldInASceneFileIsAContentError) {
    auto* scene = engine().Scenes().LoadFromText(
        "Bad", R"({"objects":[{"name":"A","components":[{"type":"BoxCollider","sise":[1,1,1]}]}]})");
    // One misspelt field fails the whole load instead of leaving a box of default size, and the
    // log names the field.
    EXPECT_EQ(scene, nullptr);
    EXPECT_TRUE(log.Contains("sise"));
}

}  // namespace
}  // namespace engine::test
