// The cover cameras (side camera raised and restarted on arrival, dropped on the run, zoom in and back to the
// target camera's own field of view), the kill camera on and off (slow motion, priority, zoom, main camera) and its
// recovery after a final projectile that misses, and the small camera extras.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraController.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "game/cover/BulletCamera.h"
#include "game/cover/BulletCameraScript.h"
#include "game/cover/BulletScript.h"
#include "game/cover/CameraCoverController.h"
#include "game/cover/CameraFX.h"
#include "game/cover/CamerasManager.h"
#include "game/cover/CoverHandler.h"
#include "game/cover/EnemyCoverController.h"
#include "game/cover/PlayerAnimationController.h"
#include "game/cover/ResetCamera.h"
#include "tests/common/GameFixture.h"

namespace engine::test {
namespace {

using game::CameraCoverController;
using game::PlayerAnimationController;

// Checks which virtual camera is live, and with what field of view, while a player takes cover,
// aims, runs on or fires a final shot. Cameras compete by priority, so the tests raise the game's
// static events or call the managers, then compare priorities with the live camera. Zooms and
// restarts need time, so steps and advances come between an action and its check. The kill camera
// tests use a second fixture with a scene registry and also follow the global time scale, which
// must return to 1 whether the shot hits or misses.
class CoverCamerasTest : public GameFixture {
protected:
    /// The controller, a cover's two side cameras (40 and 45 degrees) and the follow camera's live stand-in.
    CameraCoverController& Covers() {
        // The follow camera's priority of 1 beats the 0 of both side cameras, so it is live until
        // a side camera is raised. Call this before Cam, which looks the cameras up in the loaded
        // scene.
        LoadScene(R"({ "objects": [
            { "name": "CameraCover", "components": [ { "type": "CameraCoverController" } ] },
            { "name": "Follow", "components": [ { "type": "VirtualCamera", "priority": 1 } ] },
            { "name": "Right", "components": [ { "type": "VirtualCamera", "priority": 0,
                                                 "lens": { "fieldOfView": 40 } } ] },
            { "name": "Left", "components": [ { "type": "VirtualCamera", "priority": 0,
                                                "lens": { "fieldOfView": 45 } } ] } ] })");
        return Get<CameraCoverController>("/CameraCover");
    }
    VirtualCamera& Cam(std::string_view path) { return Get<VirtualCamera>(path); }
};

TEST_F(CoverCamerasTest, SideCameraIsRaisedOnArrivalRestartedAndDroppedOnTheRun) {
    CameraCoverController& covers = Covers();
    EXPECT_EQ(CameraCoverController::Instance.Get(), &covers);
    VirtualCamera& left = Cam("/Left");

    // The event records the camera and its own field of view without touching its priority, which
    // is why the follow camera is still live after the step.
    game::CoverHandler::OnCoverEnemyChanged.Raise(&left);  // the first target shoots from the left
    EXPECT_EQ(covers.currentCamera.Get(), &left);
    EXPECT_FLOAT_EQ(covers._currentCameraFeildOfViewValue, 45.0f);
    Step();
    EXPECT_EQ(VirtualCamera::Live(), &Cam("/Follow"));

    PlayerAnimationController::OnStateChangedCoverIdle.Raise();  // settled in cover from the run
    EXPECT_EQ(covers.previousCamera.Get(), &left);
    // A priority of 2 puts it above the follow camera's 1.
    EXPECT_EQ(left.priority, 2);
    EXPECT_FALSE(left.Object().ActiveSelf()) << "switched off to restart";
    EXPECT_TRUE(log.Contains("Activated current camera: Left"));
    Step();  // 1/60 s later: past the 0.01 s restart, back on
    EXPECT_TRUE(left.Object().ActiveSelf());
    EXPECT_EQ(VirtualCamera::Live(), &left);
    // Raising one side leaves the other at its resting priority, so the two side cameras never
    // compete here.
    EXPECT_EQ(Cam("/Right").priority, 0);

    // Back at 0 the side camera loses to the follow camera at once; no step is needed before the
    // live camera changes.
    PlayerAnimationController::OnStateChangedRun.Raise();
    EXPECT_EQ(left.priority, 0);
    EXPECT_EQ(VirtualCamera::Live(), &Cam("/Follow"));
}

TEST_F(CoverCamerasTest, NothingToRaiseWithoutACurrentCamera) {
    CameraCoverController& covers = Covers();
    // A null camera is a valid event value. The calls after it must then do nothing, and the empty
    // previous camera and the absent log line show that none was activated.
    game::CoverHandler::OnCoverEnemyChanged.Raise(nullptr);
    covers.ActivateCurrentCoverCamera();
    covers.DisableCurrentCoverCamera();
    covers.ZoomIn();
    EXPECT_FALSE(covers.previousCamera);
    EXPECT_FALSE(log.Contains("Activated current camera"));
}

TEST_F(CoverCamerasTest, ZoomGoesToFiftyAndBackToTheTargetCamerasOwnView) {
    CameraCoverController& covers = Covers();
    VirtualCamera& left = Cam("/Left");
    VirtualCamera& right = Cam("/Right");
    game::CoverHandler::OnCoverEnemyChanged.Raise(&left);
    covers.ZoomIn();
    // Halfway through the zoom from 45 to 50. The bounds leave out both ends, so a zoom that
    // jumps, or one that has not begun, fails here.
    Advance(0.1);
    EXPECT_GT(left.lens.fieldOfView, 45.5f);
    EXPECT_LT(left.lens.fieldOfView, 49.5f);
    // 0.1 + 0.12 = 0.22 s in total, enough for the zoom to finish and rest exactly on 50.
    Advance(0.12);
    EXPECT_FLOAT_EQ(left.lens.fieldOfView, 50.0f);
    covers.ZoomOut();
    Advance(0.22);
    EXPECT_FLOAT_EQ(left.lens.fieldOfView, 45.0f);

    // The target dies; the next one is on the right: its own view is the one zoomed back to.
    game::CoverHandler::OnCoverEnemyChanged.Raise(&right);
    covers.ZoomIn();
    Advance(0.22);
    EXPECT_FLOAT_EQ(right.lens.fieldOfView, 50.0f);
    covers.ZoomOut();
    Advance(0.1);  // a release within the zoom-out: the zoom-in replaces it
    // The view is somewhere between 50 and 40 now. If the zoom-out kept running beside the new
    // zoom-in, the view would not settle on 50.
    covers.ZoomIn();
    Advance(0.22);
    EXPECT_FLOAT_EQ(right.lens.fieldOfView, 50.0f);
    covers.ZoomOut();
    Advance(0.22);
    // The zoom back aims at the recorded 40, not at the value from which the interrupted zoom-in
    // started.
    EXPECT_FLOAT_EQ(right.lens.fieldOfView, 40.0f);
    // The left camera was back at 45 before the target changed, and zooming the right one must not
    // move it.
    EXPECT_FLOAT_EQ(left.lens.fieldOfView, 45.0f);
}

TEST_F(CoverCamerasTest, DisabledControllerIgnoresTheEvents) {
    CameraCoverController& covers = Covers();
    // The events belong to their classes, not to scene objects, so a disabled controller has to
    // stop reacting by itself; otherwise the raises below would set its current camera.
    covers.SetEnabled(false);
    game::CoverHandler::OnCoverEnemyChanged.Raise(&Cam("/Left"));
    PlayerAnimationController::OnStateChangedCoverIdle.Raise();
    EXPECT_FALSE(covers.currentCamera);
    EXPECT_EQ(Cam("/Left").priority, 0);
}

// ---- Kill camera ----

class KillCameraTest : public GameFixture {
protected:
    void SetUp() override {
        // The kill camera starts inactive at priority 0, below the cover camera's 2, so it has to
        // be both switched on and raised to become live. The main camera stands at (0, 2, -10),
        // the position from which the kill camera's own is derived.
        LoadScene(R"({ "objects": [
            { "name": "Managers", "components": [
                { "type": "Managers", "timeManager": "@/Managers:TimeManager",
                  "camerasManager": "@/Managers:CamerasManager", "cameraController": "@/Rig" },
                { "type": "TimeManager" },
                { "type": "CamerasManager", "mainCamera": "@/Main", "bulletCamera": "@/Kill" } ] },
            { "name": "Main", "tag": "MainCamera", "transform": { "position": [0, 2, -10] },
              "components": [ { "type": "Camera" } ] },
            { "name": "Rig", "components": [ { "type": "CameraController" } ] },
            { "name": "Cover", "components": [ { "type": "VirtualCamera", "priority": 2 } ] },
            { "name": "Kill", "active": false, "components": [
                { "type": "VirtualCamera", "priority": 0, "lens": { "fieldOfView": 60 } },
                { "type": "BulletCameraScript" } ] },
            { "name": "Projectile" } ] })");
        Step();  // starts: the registry, normal time
    }
    game::CamerasManager& Cameras() { return Get<game::CamerasManager>("/Managers"); }
    VirtualCamera& Kill() { return Get<VirtualCamera>("/Kill"); }
    SceneObject& Shot() { return Object("/Projectile"); }
};

TEST_F(KillCameraTest, OnForTheFinalShotInSlowMotionAndOffAtTheHit) {
    game::CamerasManager& cameras = Cameras();
    ASSERT_TRUE(cameras.bulletCameraScript) << "found on the kill camera's object at wake";
    cameras.EnableBulletCamera(&Shot().GetTransform());

    EXPECT_TRUE(Object("/Kill").ActiveSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f);
    // The physics step shrinks with the time scale, 0.02 * 0.2 = 0.004, which keeps the number of
    // physics steps per real second the same in slow motion.
    EXPECT_NEAR(Time::FixedDeltaTime(), 0.004f, 1e-6);
    // One above the cover camera's 2, so the kill camera wins without lowering any other.
    EXPECT_EQ(Kill().priority, 3);
    EXPECT_EQ(Object("/Kill").GetTransform().Position(), Vec3(0.0f, 3.0f, -10.0f)) << "1 up from the main camera";
    EXPECT_EQ(cameras.bulletCameraScript->target.Get(), &Shot().GetTransform());
    Step();
    EXPECT_EQ(VirtualCamera::Live(), &Kill());

    Advance(0.75);  // 0.15 s scaled: half way
    // The zoom goes from 60 to 10 on scaled time. The bounds lie on either side of the midpoint,
    // 35, and are wide enough for easing.
    EXPECT_GT(Kill().lens.fieldOfView, 20.0f);
    EXPECT_LT(Kill().lens.fieldOfView, 50.0f);
    Advance(0.8);  // 1.55 s real = 0.31 s scaled
    EXPECT_FLOAT_EQ(Kill().lens.fieldOfView, 10.0f);

    // Switched off by hand so that its return is visible: turning the kill camera off must bring
    // the main camera back on.
    Object("/Main").SetActive(false);
    cameras.DisableBulletCamera();  // the final projectile hit
    EXPECT_FALSE(Object("/Kill").ActiveSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    EXPECT_EQ(Kill().priority, 0);
    EXPECT_TRUE(Object("/Main").ActiveSelf());
    Advance(0.32);  // the zoom back runs at normal speed while the camera is off
    EXPECT_FLOAT_EQ(Kill().lens.fieldOfView, 60.0f);

    // The projectile is destroyed after the hit was handled. The kill camera must no longer be
    // waiting for it, or the miss recovery would run a second time.
    engine().Destroy(&Shot());
    Step(2);
    EXPECT_FALSE(log.Contains("without a hit")) << "a projectile that hit ends nothing more";
}

TEST_F(KillCameraTest, FinalShotThatMissesGivesBackNormalTimeWhenItEnds) {
    game::CamerasManager& cameras = Cameras();
    cameras.EnableBulletCamera(&Shot().GetTransform());
    Advance(0.5);
    // Half a second on, the projectile still exists, so slow motion must still hold; it is the end
    // of the projectile that lifts it below.
    ASSERT_FLOAT_EQ(Time::TimeScale(), 0.2f);

    engine().Destroy(&Shot());  // its lifetime is over, nothing hit
    Step(2);
    EXPECT_FALSE(Object("/Kill").ActiveSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    EXPECT_EQ(Kill().priority, 0);
    EXPECT_TRUE(log.Contains("Kill camera: the final projectile ended without a hit; back to normal time"));

    // The enemy is still ready: the next shot arms the kill camera again.
    SceneObject& next = engine().CreateObject("Projectile2");
    cameras.EnableBulletCamera(&next.GetTransform());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f);
    // Had the reduced step of 0.004 been taken as the normal one, this would read 0.004 * 0.2 =
    // 0.0008.
    EXPECT_NEAR(Time::FixedDeltaTime(), 0.004f, 1e-6) << "normal time came first, so nothing compounds";
    // The end of the first projectile must not be charged to the second shot, so the camera has to
    // stay on over several frames.
    Step(3);
    EXPECT_TRUE(Object("/Kill").ActiveSelf());
}

TEST_F(KillCameraTest, LooksAtTheLastEnemyOfTheLevel) {
    // This load adds to the scene from the fixture: the managers, the kill camera and the
    // projectile used below come from there.
    LoadScene(R"({ "objects": [
        { "name": "Enemies", "components": [ { "type": "EnemeyCoverControllerManager" } ] },
        { "name": "SpawnedEnemyParent", "children": [
            { "name": "Other", "transform": { "position": [-6, 0, 4] },
              "components": [ { "type": "EnemyCoverController" } ] },
            { "name": "Last", "transform": { "position": [4, 3, 10] },
              "components": [ { "type": "EnemyCoverController" } ] } ] } ] })");
    // The mark goes on the second of two enemies, so simply taking the first one would aim the
    // camera the wrong way.
    Get<game::EnemyCoverController>("/SpawnedEnemyParent/Last").SetIsLastEnemyOnLastCover();
    Step();  // the enemies register when they start
    Cameras().EnableBulletCamera(&Shot().GetTransform());
    const Transform& kill = Object("/Kill").GetTransform();
    const Vec3 toEnemy = glm::normalize(Vec3(4.0f, 3.0f, 10.0f) - kill.Position());
    // From (0, 3, -10) the marked enemy lies along (4, 0, 20). A dot product of 1 means the camera
    // looks straight at it; aiming at the other enemy would give about 0.81.
    EXPECT_NEAR(glm::dot(kill.Forward(), toEnemy), 1.0f, 1e-4);
}

TEST_F(KillCameraTest, RestartTurnsItOffWhateverThePhase) {
    game::CamerasManager& cameras = Cameras();
    cameras.EnableBulletCamera(&Shot().GetTransform());
    Step();
    // One frame after the start the zoom-in is still under way, so this switches off in mid-zoom,
    // unlike the hit test, where the zoom had finished.
    cameras.DisableBulletCamera();
    cameras.DisableBulletCamera();  // twice (restart after a hit) is harmless
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Object("/Kill").ActiveSelf());
}

TEST_F(KillCameraTest, AlternativeFollowCameraKillShotNeedsAProjectile) {
    // No projectile in the scene: it switches itself off and touches neither time nor cameras.
    SceneObject& alt = engine().CreateObject("Alt");
    // The object is inactive while the component is added, so the component's start-up work waits
    // for the activation below, where its result is checked.
    alt.SetActive(false);
    alt.AddComponent<game::BulletCamera>();
    alt.SetActive(true);
    EXPECT_FALSE(alt.ActiveSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Object("/Main").ActiveSelf());
    Object("/Main").SetActive(false);
    alt.SetActive(true);
    EXPECT_FALSE(Object("/Main").ActiveSelf()) << "the camera it never took is not given back";

    // With a projectile: slow motion, the follow camera on it, the main camera off; reset gives all back.
    Object("/Main").SetActive(true);
    CameraController& rig = Get<CameraController>("/Rig");
    SceneObject& anchor = engine().CreateObject("Anchor");
    // Gives the rig a known anchor, so that the reset can be seen to restore it and not just clear
    // it.
    rig.SetAnchor(&anchor.GetTransform());
    SceneObject& shot = engine().CreateObject("Shot");
    // This component is what makes an object count as a projectile here. The fixture's object
    // named Projectile has none, which is why the earlier activations found nothing.
    shot.AddComponent<game::BulletScript>();
    alt.SetActive(true);
    ASSERT_TRUE(alt.ActiveSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f);
    EXPECT_EQ(rig.Anchor(), &shot.GetTransform());
    EXPECT_FALSE(Object("/Main").ActiveSelf());
    // Undoes what the activation took: time scale, rig anchor and main camera. The rig also ends
    // on its first motor, index 0.
    alt.GetComponent<game::BulletCamera>()->ResetEverything();
    EXPECT_FALSE(alt.ActiveSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(rig.Anchor(), &anchor.GetTransform());
    EXPECT_EQ(rig.ActiveMotorIndex(), 0);
    EXPECT_TRUE(Object("/Main").ActiveSelf());
}

// Uses the cover fixture on purpose, since the kill camera fixture would load a registry with a
// time manager.
TEST_F(CoverCamerasTest, KillCameraWithoutSceneRegistryStillSwitchesOffWithItsProjectile) {
    LoadScene(R"({ "objects": [
        { "name": "Kill", "active": false, "components": [ { "type": "VirtualCamera", "priority": 0 },
                                                          { "type": "BulletCameraScript" } ] },
        { "name": "Projectile" } ] })");
    game::BulletCameraScript& script = Get<game::BulletCameraScript>("/Kill");
    // Set while the object is still inactive, so the script has a projectile to watch from the
    // moment it is enabled.
    script.target = Ref<Transform>(&Object("/Projectile").GetTransform());
    Object("/Kill").SetActive(true);
    // Without a time manager there is no slow motion, but that costs just a warning: the camera is
    // still raised to 3.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no TimeManager"));
    EXPECT_EQ(Cam("/Kill").priority, 3);
    engine().Destroy(&Object("/Projectile"));
    Step(2);
    // Switching off depends on the projectile's end and not on the registry, so the camera goes
    // off and its priority drops back even here.
    EXPECT_FALSE(Object("/Kill").ActiveSelf());
    EXPECT_EQ(Cam("/Kill").priority, 0);
}

// ---- Extras ----

TEST_F(CoverCamerasTest, ConfettiPlaysOnceUntilItsDurationAndAFifthOfASecondHavePassed) {
    LoadScene(R"({ "objects": [
        { "name": "Fx", "components": [ { "type": "CameraFX", "confettiFX": "@/Fx/Confetti" } ],
          "children": [ { "name": "Confetti", "active": false,
                          "components": [ { "type": "ParticleSystem", "main": { "duration": 1 } } ] } ] } ] })");
    game::CameraFX& fx = Get<game::CameraFX>("/Fx");
    fx.PlayConfettiFX();
    // A call while the effect is running is ignored, so the play count stays at 1.
    fx.PlayConfettiFX();
    EXPECT_TRUE(Object("/Fx/Confetti").ActiveSelf());
    EXPECT_EQ(Get<ParticleSystem>("/Fx/Confetti").PlayCount(), 1);
    // The running flag clears at 1 + 0.2 = 1.2 s. The two checks sit on either side of that, at
    // 1.15 s and 1.25 s.
    Advance(1.15);
    EXPECT_TRUE(fx.confettiFXRunning);
    Advance(0.1);
    EXPECT_FALSE(fx.confettiFXRunning);
    fx.PlayConfettiFX();
    EXPECT_TRUE(fx.confettiFXRunning) << "playable again";
}

TEST_F(CoverCamerasTest, ResetCameraLocksPoseAndLensOnlyAfterAChange) {
    LoadScene(R"({ "objects": [ { "name": "Parent", "transform": { "position": [5, 0, 0] }, "children": [
        { "name": "Cam", "transform": { "position": [1, 2, 3], "rotation": [10, 30, 0] },
          "components": [ { "type": "VirtualCamera", "lens": { "fieldOfView": 70 } }, { "type": "ResetCamera" } ] }
        ] } ] })");
    game::ResetCamera& lock = Get<game::ResetCamera>("/Parent/Cam");
    VirtualCamera& cam = Get<VirtualCamera>("/Parent/Cam");
    Transform& t = Object("/Parent/Cam").GetTransform();
    // The parent puts the camera at world x 6 while its local x is 1, so comparing one with the
    // other would report a change that never happened. The untouched view of 70 shows that nothing
    // was written.
    lock.CheckForChanges();  // unchanged since it was enabled (under a moved parent too)
    EXPECT_FLOAT_EQ(cam.lens.fieldOfView, 70.0f);

    // Moving y alone is enough to trigger the lock, which then rewrites the pitch and the lens
    // too, although neither had changed.
    t.SetLocalPosition({1.0f, 5.0f, 3.0f});
    lock.CheckForChanges();
    EXPECT_NEAR(t.EulerAngles().x, 32.0f, 1e-3);
    EXPECT_NEAR(t.EulerAngles().y, 30.0f, 1e-3);
    // The height goes to the fixed 3.36, neither the 5 just set nor the original 2. Local x and z
    // stay as they were, as does the yaw of 30.
    EXPECT_EQ(t.LocalPosition(), Vec3(1.0f, 3.36f, 3.0f));
    EXPECT_FLOAT_EQ(cam.lens.fieldOfView, 60.0f);
    EXPECT_FLOAT_EQ(cam.lens.nearClipPlane, 0.3f);
    EXPECT_FLOAT_EQ(cam.lens.farClipPlane, 40.0f);
}

}  // namespace
}  // namespace engine::test
