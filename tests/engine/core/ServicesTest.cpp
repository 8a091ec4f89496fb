// Small core services: the main-thread queue, the log switch, finds, transforms in a hierarchy.

#include <gmock/gmock.h>

#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "tests/common/EngineFixture.h"

namespace engine::test {
namespace {

// Exercises the job queue, logging, object lookup and pose maths through the engine the fixture
// holds. A posted job has to wait for a Step(), while log lines, finds and transform writes are
// checked at once, with no frame in between. The log switch is static and outlasts a single call,
// so the test that turns it off also turns it back on.
TEST_F(EngineFixture, WorkPostedFromAnotherThreadRunsOnTheMainThreadNextFrame) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    int ran = 0;
    std::thread worker([&] {
        engine().MainThread().Post([&] {
            ranOn = std::this_thread::get_id();
            ++ran;
        });
    });
    // After the join the job has certainly been posted, so a count of zero means it is waiting in
    // the queue, not that the worker was slow.
    worker.join();
    EXPECT_EQ(ran, 0);
    Step();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(ranOn, mainThread);
}

TEST_F(EngineFixture, TheLogSwitchSilencesEveryLineAndRichTextPassesThrough) {
    Log::Info("<color=red>Level failed</color>");
    EXPECT_TRUE(log.Contains("<color=red>Level failed</color>"));
    Log::SetEnabled(false);
    Log::Error("unseen");
    Log::SetEnabled(true);
    EXPECT_FALSE(log.Contains("unseen"));
}

TEST_F(EngineFixture, FindsByNamePathTagAndType) {
    struct Marker : Component {};
    SceneObject& root = engine().CreateObject("Root");
    SceneObject& child = engine().CreateObject("Child", &root);
    child.SetTag("Player");
    child.AddComponent<Marker>();
    SceneObject& hidden = engine().CreateObject("Hidden", &root);
    hidden.AddComponent<Marker>();
    // Finds pass over inactive objects unless given a final `true`, hence one Marker by default
    // and two with it.
    hidden.SetActive(false);

    EXPECT_EQ(engine().Find("Child"), &child);
    EXPECT_EQ(engine().Find("/Root/Child"), &child);
    EXPECT_EQ(engine().Find("/Root/Hidden"), nullptr);
    EXPECT_EQ(engine().Find("/Root/Hidden", true), &hidden);
    EXPECT_EQ(engine().FindWithTag("Player"), &child);
    EXPECT_EQ(engine().FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(engine().FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 2u);
    EXPECT_EQ(child.Path(), "/Root/Child");
}

TEST_F(EngineFixture, TransformsComposeThroughTheHierarchy) {
    SceneObject& parent = engine().CreateObject("P");
    SceneObject& child = engine().CreateObject("C", &parent);
    Transform& p = parent.GetTransform();
    Transform& c = child.GetTransform();
    p.SetPosition({10, 0, 0});
    p.SetEulerAngles({0, 90, 0});  // +Z forward turns to +X
    c.SetLocalPosition({0, 0, 2});
    // The parent's turn carries the local offset (0, 0, 2) to (2, 0, 0); adding its position (10,
    // 0, 0) gives x = 12 and z = 0.
    EXPECT_NEAR(c.Position().x, 12.0f, 1e-4f);
    EXPECT_NEAR(c.Position().z, 0.0f, 1e-4f);
    EXPECT_NEAR(p.Forward().x, 1.0f, 1e-5f);

    // With no parent left, the local pose has to take over the 12 and the 90 degrees.
    child.SetParent(nullptr, /*keepWorldPose=*/true);
    EXPECT_NEAR(c.Position().x, 12.0f, 1e-4f);
    EXPECT_NEAR(c.EulerAngles().y, 90.0f, 1e-3f);

    // The target lies straight along +Z from (12, 0, 0), so the earlier yaw must vanish.
    c.LookAt(Vec3(12, 0, 10));
    EXPECT_NEAR(c.Forward().z, 1.0f, 1e-5f);
    // A turn of -90 about Y takes +Z to -X, the mirror of the +90 above.
    c.Rotate(Vec3(0, 1, 0), -90.0f);
    EXPECT_NEAR(c.Forward().x, -1.0f, 1e-5f);
    EXPECT_NEAR(c.InverseTransformPoint(c.TransformPoint({1, 2, 3})).y, 2.0f, 1e-4f);
}

}  // namespace
}  // namespace engine::test
