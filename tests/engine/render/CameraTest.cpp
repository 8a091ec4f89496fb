// Cameras: projections on the screen, the main camera, and the live virtual camera shown by the brain.

#include <gmock/gmock.h>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/CameraController.h"
#include "engine/render/VirtualCamera.h"
#include "engine/services/Screen.h"
#include "tests/engine/render/RenderTestFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// Compares each component on its own, so a failure names the axis. The tolerance is in the units
// of the values: pixels on the screen, scene units in the world.
void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(RenderTest, WorldAndScreenPointsRoundTripOnTheScreenSize) {
    SceneObject& o = engine().CreateObject("Cam");
    auto& cam = *o.AddComponent<Camera>();
    // The camera looks along +Z, so a point at z = 5 is 10 units ahead. It lands in the middle of
    // the 1080 x 1920 screen, and the result's z holds that distance.
    o.GetTransform().SetPosition({0, 2, -5});
    ExpectNear(cam.WorldToScreenPoint({0, 2, 5}), {540, 960, 10});
    // The top edge of a 60-degree view 10 units away is 10 * tan(30) above the centre.
    ExpectNear(cam.WorldToScreenPoint({0, 2 + 10 * std::tan(30 * math::Deg2Rad), 5}), {540, 1920, 10});
    // Off-centre on both axes and 17 units ahead, so an error in one axis or in the depth cannot
    // cancel out.
    const Vec3 world{1.5f, -0.5f, 12.0f};
    ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(world)), world);
    const Ray centre = cam.ScreenPointToRay({540, 960});
    ExpectNear(centre.direction, {0, 0, 1});
    ExpectNear(centre.origin, {0, 2, -5});

    o.GetTransform().SetEulerAngles({0, 90, 0});  // looking along +X
    // Turned to +X, the camera has this point 5 units straight ahead: the centre again, now with
    // depth 5.
    ExpectNear(cam.WorldToScreenPoint({5, 2, -5}), {540, 960, 5});

    Screen::SetResolution(1920, 1080);
    cam.orthographic = true;
    // Half the height of the view: a point 5 units above the camera lies on the top edge, at y =
    // 1080. Its x offset of 5 is depth here, so it stays at the middle, x = 960.
    cam.orthographicSize = 5;
    ExpectNear(cam.WorldToScreenPoint({5, 7, -5}), {960, 1080, 5});
}

TEST_F(RenderTest, TheMainCameraIsTheFirstEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    SceneObject& other = engine().CreateObject("Other");
    // Enabled but untagged, so it must not be picked at any point below.
    other.AddComponent<Camera>();
    SceneObject& first = engine().CreateObject("First");
    first.SetTag("MainCamera");
    auto* off = first.AddComponent<Camera>();
    off->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    SceneObject& second = engine().CreateObject("Second");
    second.SetTag("MainCamera");
    auto* on = second.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), on);
    // Enabled after the second camera and still preferred to it: the order of the objects decides,
    // not that of enabling.
    off->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), off);
    first.SetActive(false);
    EXPECT_EQ(Camera::Main(), on);
}

// A scene with one real camera driven by a brain, and four virtual ones. Follow starts live with
// priority 1, Left and Right are set up for ties at 0, and Kill would beat them all with 3. Right
// and Kill start inactive, so each test decides when they join.
class VirtualCameraTest : public RenderTest {
protected:
    VirtualCameraTest() {
        LoadScene(R"({"objects": [
            {"name": "Main", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "CameraBrain"}]},
            {"name": "Follow", "transform": {"position": [0, 3, -6]},
             "components": [{"type": "VirtualCamera", "priority": 1}]},
            {"name": "Left", "transform": {"position": [-4, 1, 0]},
             "components": [{"type": "VirtualCamera", "priority": 0, "lens": {"fieldOfView": 40}}]},
            {"name": "Right", "active": false, "transform": {"position": [4, 1, 0]},
             "components": [{"type": "VirtualCamera", "priority": 0}]},
            {"name": "Kill", "active": false, "components": [{"type": "VirtualCamera", "priority": 3,
             "lens": {"fieldOfView": 10, "nearClipPlane": 0.5, "farClipPlane": 40}}]}]})");
    }
    // Looks the object up by its path from the root, so it fits top-level objects only. Inactive
    // ones are found too, which lets a test set a camera up before activating it.
    VirtualCamera& V(const char* name) { return Get<VirtualCamera>(std::string("/") + name); }
};

TEST_F(VirtualCameraTest, TheLiveCameraIsTheHighestPriorityActiveOneAndPrioritiesSwitchIt) {
    EXPECT_EQ(VirtualCamera::Live(), &V("Follow"));
    // There is no Step in this test: Live() answers from the current priorities and active states,
    // without waiting for a frame.
    V("Left").priority = 2;
    EXPECT_EQ(VirtualCamera::Live(), &V("Left"));
    EXPECT_TRUE(V("Left").IsLive());
    V("Left").priority = 0;
    EXPECT_EQ(VirtualCamera::Live(), &V("Follow"));
    Object("/Kill").SetActive(true);
    EXPECT_EQ(VirtualCamera::Live(), &V("Kill"));
    V("Kill").SetEnabled(false);
    EXPECT_EQ(VirtualCamera::Live(), &V("Follow")) << "a disabled camera does not compete";
}

TEST_F(VirtualCameraTest, OnATieTheMostRecentlyActivatedWinsAndReactivatingRestartsIt) {
    // Down to Left's priority, so the order of activation has to decide.
    V("Follow").priority = 0;
    EXPECT_EQ(VirtualCamera::Live(), &V("Left"));  // the last of the scene's batch to enable
    Object("/Right").SetActive(true);
    EXPECT_EQ(VirtualCamera::Live(), &V("Right"));
    // Switching Left off and on makes it the most recent again, ahead of Right.
    Object("/Left").SetActive(false);
    Object("/Left").SetActive(true);
    EXPECT_EQ(VirtualCamera::Live(), &V("Left"));
}

TEST_F(VirtualCameraTest, TheBrainShowsTheLiveCamerasPoseAndLensAtTheEndOfTheFrame) {
    auto& brain = Get<CameraBrain>("/Main");
    auto& cam = Get<Camera>("/Main");
    Step();
    EXPECT_EQ(brain.ActiveVirtualCamera().Get(), &V("Follow"));
    ExpectNear(Object("/Main").GetTransform().Position(), {0, 3, -6});
    Object("/Kill").SetActive(true);
    EXPECT_FLOAT_EQ(cam.fieldOfView, 60.0f) << "applied at the frame's end, not at once";
    Step();
    EXPECT_FLOAT_EQ(cam.fieldOfView, 10.0f);
    EXPECT_FLOAT_EQ(cam.nearClipPlane, 0.5f);
    EXPECT_FLOAT_EQ(cam.farClipPlane, 40.0f);

    // Follow and look-at targets are read every frame; a destroyed one is simply not followed.
    SceneObject& target = engine().CreateObject("Target");
    target.GetTransform().SetPosition({10, 0, 10});
    V("Kill").follow = Ref<Transform>(&target.GetTransform());
    V("Kill").followOffset = {0, 2, -3};
    V("Kill").lookAt = Ref<Transform>(&target.GetTransform());
    Step();
    // The target's (10, 0, 10) plus the offset (0, 2, -3). From there the target lies in direction
    // (0, -2, 3), which is the forward vector checked next.
    ExpectNear(Object("/Main").GetTransform().Position(), {10, 2, 7});
    ExpectNear(Object("/Main").GetTransform().Forward(), math::Normalized(Vec3{0, -2, 3}));
    Destroy(target);
    Step(2);
    // With its target gone, Kill remains live and keeps the last pose it had.
    ExpectNear(Object("/Main").GetTransform().Position(), {10, 2, 7});

    Destroy(Object("/Kill"));
    Step(2);
    EXPECT_EQ(brain.ActiveVirtualCamera().Get(), &V("Follow"));
    // Follow's scene entry sets no lens, so it brings the default 60 back. Kill's 10 degrees must
    // not stick to the real camera.
    EXPECT_FLOAT_EQ(cam.fieldOfView, 60.0f);
}

TEST_F(VirtualCameraTest, TheBrainTurnsWithTheLiveCameraAndBackAgain) {
    Transform& main = Object("/Main").GetTransform();
    Transform& follow = Object("/Follow").GetTransform();
    Step();
    // Only the rotation changes while the same camera stays live, so the brain must copy the pose
    // every frame and not just on a switch.
    follow.SetRotation(math::Euler(0, 90, 0));
    Step();
    ExpectNear(main.Forward(), {1, 0, 0});
    // The scalar part comes first, so this is the identity rotation, which faces +Z.
    follow.SetRotation(Quat{1, 0, 0, 0});
    Step();
    ExpectNear(main.Forward(), {0, 0, 1});
}

TEST_F(VirtualCameraTest, ABlendEasesFromTheOldPoseToTheNewOne) {
    auto& brain = Get<CameraBrain>("/Main");
    brain.defaultBlendSeconds = 1.0f;
    Step();  // the first live camera is cut to
    ExpectNear(Object("/Main").GetTransform().Position(), {0, 3, -6});
    // The blend runs from Follow at x = 0 to Left at x = -4.
    V("Left").priority = 5;
    Advance(0.5);
    EXPECT_TRUE(brain.IsBlending());
    const Vec3 halfway = Object("/Main").GetTransform().Position();
    // Loose bounds: they rule out a cut and a blend that has not begun, without fixing the shape
    // of the easing curve.
    EXPECT_LT(halfway.x, -0.5f);
    EXPECT_GT(halfway.x, -3.5f);
    // 1.1 seconds in all, just past the blend's length of 1 second.
    Advance(0.6);
    EXPECT_FALSE(brain.IsBlending());
    ExpectNear(Object("/Main").GetTransform().Position(), {-4, 1, 0});
}

TEST_F(VirtualCameraTest, ActiveCamerasAreListedInSceneOrderWhateverTheOrderTheyWereEnabledIn) {
    auto names = [] {
        std::vector<std::string> out;
        for (VirtualCamera* v : VirtualCamera::ActiveCameras()) out.push_back(v->Object().Name());
        return out;
    };
    // A second scene beside the first one; its cameras are listed after those of the first.
    LoadScene(R"({"objects": [{"name": "Extra", "components": [{"type": "VirtualCamera"}]}]})", "Second");
    // Kill is activated before Right but listed after it, as in the scene.
    Object("/Kill").SetActive(true);
    Object("/Right").SetActive(true);
    EXPECT_THAT(names(), ElementsAre("Follow", "Left", "Right", "Kill", "Extra"));

    // Kill moves to the front and takes Left with it as a child, so Left now comes before Follow,
    // which had been ahead of it.
    Object("/Kill").SetSiblingIndex(0);
    Object("/Left").SetParent(&Object("/Kill"));
    EXPECT_THAT(names(), ElementsAre("Kill", "Left", "Follow", "Right", "Extra")) << "a parent before its children";

    V("Right").SetEnabled(false);
    Destroy(Object("/Follow"));
    Step();
    EXPECT_THAT(names(), ElementsAre("Kill", "Left", "Extra"));
    V("Right").SetEnabled(true);
    // Left is Kill's child by now and drops out with it, although it was not switched off itself.
    Object("/Kill").SetActive(false);
    EXPECT_THAT(names(), ElementsAre("Right", "Extra"));
}

TEST_F(VirtualCameraTest, TheSceneOrderFollowsHierarchyMovesWhileTheSameCamerasStayActive) {
    auto names = [] {
        std::vector<std::string> out;
        for (VirtualCamera* v : VirtualCamera::ActiveCameras()) out.push_back(v->Object().Name());
        return out;
    };
    Object("/Right").SetActive(true);
    EXPECT_THAT(names(), ElementsAre("Follow", "Left", "Right"));
    // A frame passes between two listings, so the moves below must be noticed even though the set
    // of active cameras stays the same.
    Step();
    Object("/Right").SetSiblingIndex(0);
    EXPECT_THAT(names(), ElementsAre("Right", "Follow", "Left"));
    engine().CreateObject("Spacer").SetSiblingIndex(0);  // shifts every index, keeps the order
    EXPECT_THAT(names(), ElementsAre("Right", "Follow", "Left"));
    // A child is listed after its parent, so Right falls from first place to just behind Left.
    Object("/Right").SetParent(&Object("/Left"));
    EXPECT_THAT(names(), ElementsAre("Follow", "Left", "Right"));
    // Spacer sits at the front and has no camera. Left moves beneath it and brings its child Right
    // along, so both now precede Follow.
    Object("/Left").SetParent(&Object("/Spacer"));
    EXPECT_THAT(names(), ElementsAre("Left", "Right", "Follow")) << "moved up with its parent";
}

TEST_F(VirtualCameraTest, PosesUpdateInSceneOrderSoACameraFollowingALaterOneLagsAFrame) {
    // Kill follows a target and Right (before Kill in the scene, but enabled after it) follows Kill.
    SceneObject& target = engine().CreateObject("Target");
    // Kill has no position in the scene, so it starts at the origin. The target's x of 7 shows at
    // which frame each camera receives the move.
    target.GetTransform().SetPosition({7, 0, 0});
    V("Kill").follow = Ref<Transform>(&target.GetTransform());
    V("Right").follow = Ref<Transform>(&Object("/Kill").GetTransform());
    Object("/Kill").SetActive(true);
    Object("/Right").SetActive(true);
    Step();
    ExpectNear(Object("/Kill").GetTransform().Position(), {7, 0, 0});
    // Right has left its own (4, 1, 0) for the place where Kill stood at the start of the frame.
    ExpectNear(Object("/Right").GetTransform().Position(), {0, 0, 0});  // Kill had not moved yet
    Step();
    ExpectNear(Object("/Right").GetTransform().Position(), {7, 0, 0});
}

TEST_F(VirtualCameraTest, OnlyEnabledBrainsOnActiveObjectsApplyTheLiveCamera) {
    auto& brain = Get<CameraBrain>("/Main");
    Transform& main = Object("/Main").GetTransform();
    brain.SetEnabled(false);
    Step();
    // Main has no position of its own in the scene, so the origin means that nothing was applied.
    ExpectNear(main.Position(), {0, 0, 0});
    EXPECT_EQ(brain.ActiveVirtualCamera().Get(), nullptr);
    brain.SetEnabled(true);
    Step();
    ExpectNear(main.Position(), {0, 3, -6});

    Object("/Main").SetActive(false);
    // Left becomes live while the brain's object is inactive. Main keeps Follow's pose until it is
    // active again, then takes Left's within one frame.
    V("Left").priority = 5;
    Step();
    ExpectNear(main.Position(), {0, 3, -6});
    Object("/Main").SetActive(true);
    Step();
    ExpectNear(main.Position(), {-4, 1, 0});

    // A brain added at run time shows the live camera from the next frame end; a destroyed one is forgotten.
    SceneObject& second = engine().CreateObject("Second");
    second.AddComponent<Camera>();
    auto* added = second.AddComponent<CameraBrain>();
    Step();
    EXPECT_EQ(added->ActiveVirtualCamera().Get(), &V("Left"));
    ExpectNear(second.GetTransform().Position(), {-4, 1, 0});
    Destroy(Object("/Main"));
    Step(2);
    ExpectNear(second.GetTransform().Position(), {-4, 1, 0});
}

TEST_F(RenderTest, TheFollowControllerKeepsItsRigBehindTheAnchorWithTheActiveMotor) {
    LoadScene(R"({"objects": [
        {"name": "Player", "transform": {"position": [0, 0, 10], "rotation": [0, 90, 0]}},
        {"name": "Rig", "components": [{"type": "CameraController", "anchor": "@/Player",
          "motors": [{"name": "run", "distance": 4, "height": 2, "lookOffset": [0, 1, 0]},
                     {"name": "flee", "distance": 4, "height": 2, "yaw": 180}]}]}]})");
    // Motor 0 is in use from the start, without a call to ActivateMotor.
    auto& rig = Get<CameraController>("/Rig");
    Transform& t = Object("/Rig").GetTransform();
    Step();
    ExpectNear(t.Position(), {-4, 2, 10});  // the player faces +X: behind it is -X
    // The rig looks at the anchor plus lookOffset: from (-4, 2, 10) to (0, 1, 10) is (4, -1, 0).
    ExpectNear(t.Forward(), math::Normalized(Vec3{4, -1, 0}));
    // This motor's yaw of 180 degrees swings the rig to the other side of the player, from x = -4
    // to x = 4.
    EXPECT_TRUE(rig.ActivateMotor(1));
    Step();
    ExpectNear(t.Position(), {4, 2, 10});
    // Two motors have the indices 0 and 1. A refused index leaves the current motor running and
    // logs a warning.
    EXPECT_FALSE(rig.ActivateMotor(2));
    EXPECT_EQ(rig.ActiveMotorIndex(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Camera motor 2 does not exist on /Rig (2 motors)"));

    Object("/Player").GetTransform().SetRotation(math::Euler(0, -90, 0));  // the rig turns with its anchor
    Step();
    // The player now faces -X, so behind it is +X, and the motor's half turn brings the rig back
    // to -X.
    ExpectNear(t.Position(), {-4, 2, 10});
    Object("/Player").GetTransform().SetRotation(math::Euler(0, 90, 0));
    Step();
    ExpectNear(t.Position(), {4, 2, 10});

    rig.SetEnabled(false);
    Object("/Player").GetTransform().SetPosition({0, 0, 0});
    Step();
    ExpectNear(t.Position(), {4, 2, 10});  // a disabled controller leaves the rig
    rig.SetEnabled(true);
    Destroy(Object("/Player"));
    Step(2);
    // The motor's place for the player's last position, the origin: the rig caught up with the
    // move made while it was disabled, and stays there once the anchor is gone.
    ExpectNear(t.Position(), {4, 2, 0});
    EXPECT_EQ(rig.Anchor(), nullptr);
}

}  // namespace
}  // namespace engine::test
