// Look-at and hand IK in the animator's IK pass: the face target picked up whichever is enabled first, the head
// easing in and back with its mirrored tilt, the offset look-at, and the hand goals released in one pass.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/cover/HeadFaceTarget.h"
#include "game/cover/LookAtWithOffsetIK.h"
#include "game/cover/QvIKControl.h"
#include "tests/common/GameFixture.h"

namespace {

using engine::Animator;
using engine::AvatarIKGoal;
using engine::Vec3;

// The base layer is the only layer and has ikPass on, which the look-at and hand goals need to be
// applied. Its single state gives only a name and a loop flag.
constexpr std::string_view kIkController = R"({ "layers": [
  { "name": "Base", "ikPass": true, "states": [ { "name": "Idle", "loop": true } ] } ] })";

class LookAtTest : public engine::test::GameFixture {
protected:
    /// Gives the animator at `path` a controller whose base layer runs the IK pass.
    Animator& Rig(const std::string& path) {
        Animator& animator = Get<Animator>(path);
        std::shared_ptr<const engine::RuntimeAnimatorController> controller(
            engine::AnimatorController::Parse(kIkController, "ik"));
        animator.SetRuntimeAnimatorController(controller);
        return animator;
    }
    /// Roll of the head bone's local rotation, in (-180, 180].
    float HeadRoll(const std::string& head) {
        // Euler angles may come back as 330 for a roll of -30. Wrapping makes both read -30, so
        // the tests can compare signed angles.
        return engine::math::WrapAngle180(Object(head).GetTransform().LocalEulerAngles().z);
    }
};

/// A kid with a head, and the face target (rolled 30 degrees), the target first or the kid first in the file.
std::string FaceScene(bool targetFirst, bool targetActive = true) {
    // Only the order of the two objects and the target's active flag vary; the objects themselves
    // are the same in each scene, so a different result can only come from the order or the flag.
    const std::string target = R"({ "name": "Face", "active": )" + std::string(targetActive ? "true" : "false") +
                               R"(, "transform": { "position": [0, 2, 5], "rotation": [0, 0, 30] },
        "components": [ { "type": "HeadFaceTargetTransform" } ] })";
    const std::string kid = R"({ "name": "Kid", "components": [ { "type": "Animator" },
        { "type": "HeadFaceTarget", "isFacingCamera": true } ],
      "children": [ { "name": "Head", "transform": { "position": [0, 1.5, 0] } } ] })";
    return R"({ "objects": [ )" + (targetFirst ? target + ", " + kid : kid + ", " + target) + " ] }";
}

TEST_F(LookAtTest, TheFaceTargetIsPickedUpWhicheverIsEnabledFirst) {
    for (bool targetFirst : {true, false}) {
        SCOPED_TRACE(targetFirst ? "target first" : "follower first");
        // Each order starts from a fresh engine, so a target found in the round before cannot make
        // this one pass.
        Restart(false);
        LoadScene(FaceScene(targetFirst));
        Step();
        EXPECT_EQ(Get<game::HeadFaceTarget>("/Kid").target.Get(), &Object("/Face").GetTransform());
    }
    // A target enabled later is announced to the follower.
    Restart(false);
    LoadScene(FaceScene(false, false));
    Step();
    // An inactive target must not be picked up, though it is already in the scene.
    EXPECT_EQ(Get<game::HeadFaceTarget>("/Kid").target.Get(), nullptr);
    Object("/Face").SetActive(true);
    // There is no step between enabling the target and this check, so the follower has to be told
    // during SetActive itself and not in a later update.
    EXPECT_EQ(Get<game::HeadFaceTarget>("/Kid").target.Get(), &Object("/Face").GetTransform());
}

// Follows one value, currentWeight, through both directions: it drives the look-at weight given to
// the animator and the tilt put on the head bone, so all three must rise and fall together.
TEST_F(LookAtTest, TheHeadEasesInWithAMirroredTiltAndEasesBackWhenStopped) {
    LoadScene(FaceScene(true));
    Animator& animator = Rig("/Kid");
    auto& face = Get<game::HeadFaceTarget>("/Kid");
    Step();
    EXPECT_GT(face.currentWeight, 0.0f);
    EXPECT_LT(face.currentWeight, 0.2f);  // eased, not at once
    Advance(3.0);
    EXPECT_NEAR(face.currentWeight, 1.0f, 1e-3f);
    // The tolerance is wide because the animator's weight need not match the component's to the
    // last digit; that it follows is what counts.
    EXPECT_NEAR(animator.GetLookAt().weight, face.currentWeight, 0.1f);
    // Written as a ratio, so it holds at whatever weight the easing has reached: the eyes get half
    // of the overall weight and the body none.
    EXPECT_FLOAT_EQ(animator.GetLookAt().eyesWeight, 0.5f * animator.GetLookAt().weight);
    EXPECT_FLOAT_EQ(animator.GetLookAt().bodyWeight, 0.0f);
    EXPECT_EQ(animator.GetLookAt().position, Vec3(0, 2, 5));
    // The 3 s before this are about 180 frames. A tilt added each frame to an already tilted bone
    // would have piled up far beyond -30 by now.
    EXPECT_NEAR(HeadRoll("/Kid/Head"), -30.0f, 0.5f);  // the target's +30 roll, mirrored, and applied only once

    face.StopLookAtCamera();
    Step();
    // One frame after the stop most of the weight must remain. At 0.8 the tilt would be about 0.8
    // * 30 = 24 degrees, which agrees with the limit of -20 below.
    EXPECT_GT(face.currentWeight, 0.8f);  // several frames to ease back
    const float rollSoon = HeadRoll("/Kid/Head");
    EXPECT_LT(rollSoon, -20.0f);
    Advance(3.0);
    EXPECT_LT(face.currentWeight, 1e-3f);
    // The bone has to come back to its own rotation; letting the weight fall without undoing the
    // tilt would leave the head crooked.
    EXPECT_NEAR(HeadRoll("/Kid/Head"), 0.0f, 0.5f);
    EXPECT_LT(animator.GetLookAt().weight, 0.01f);
}

// Rig is not called here, so the head's turn is checked without the IK controller. The target's
// pitch of 20 times 0.5 gives 10 degrees, and its yaw of 40 times 0 gives none.
TEST_F(LookAtTest, PitchAndYawFollowWithTheirInfluences) {
    LoadScene(R"({ "objects": [
      { "name": "Face", "transform": { "rotation": [20, 40, 0] }, "components": [ { "type": "HeadFaceTargetTransform" } ] },
      { "name": "Kid", "components": [ { "type": "Animator" },
          { "type": "HeadFaceTarget", "isFacingCamera": true, "pitchInfluence": 0.5, "yawInfluence": 0 } ],
        "children": [ { "name": "Head" } ] } ] })");
    Step();
    // Long enough for the easing to settle within the half degree allowed below.
    Advance(4.0);
    const Vec3 e = Object("/Kid/Head").GetTransform().LocalEulerAngles();
    EXPECT_NEAR(engine::math::WrapAngle180(e.x), 10.0f, 0.5f);
    EXPECT_NEAR(engine::math::WrapAngle180(e.y), 0.0f, 0.5f);
}

TEST_F(LookAtTest, TheOffsetLookAtEasesTowardItsGoalAndLetsGoWithoutATarget) {
    LoadScene(R"({ "objects": [
      { "name": "Goal", "transform": { "position": [0, 0, 10] } },
      { "name": "Kid", "components": [ { "type": "Animator" },
          { "type": "LookAtWithOffsetIK", "animator": "@/Kid", "lookAtTarget": "@/Goal", "positionOffset": [0, 2, 0] } ] } ] })");
    Animator& animator = Rig("/Kid");
    Step();
    // After one frame the look-at point must lie strictly between 0 and 10 in z: it has started
    // toward the goal but has not jumped there.
    const Vec3 first = animator.GetLookAt().position;
    EXPECT_GT(first.z, 0.0f);
    EXPECT_LT(first.z, 10.0f);
    Advance(3.0);
    // The point settles at goal plus offset, (0, 0, 10) + (0, 2, 0) = (0, 2, 10).
    EXPECT_NEAR(animator.GetLookAt().position.z, 10.0f, 1e-2f);
    EXPECT_NEAR(animator.GetLookAt().position.y, 2.0f, 1e-2f);
    EXPECT_FLOAT_EQ(animator.GetLookAt().bodyWeight, 0.3f);
    // Unlike the head above, which eases back, this look-at drops to weight 0 within a single
    // frame.
    Get<game::LookAtWithOffsetIK>("/Kid").StopLookAtCamera();
    Step();
    EXPECT_FLOAT_EQ(animator.GetLookAt().weight, 0.0f);
    // Looking is switched on again before the goal is destroyed, so the zero weight below has to
    // come from the lost target and not from the earlier stop.
    Get<game::LookAtWithOffsetIK>("/Kid").FaceLookAtCamera();
    engine::Destroy(Object("/Goal"));
    // The goal goes at the end of the first frame; the second runs without it.
    Step(2);
    EXPECT_FLOAT_EQ(animator.GetLookAt().weight, 0.0f);
}

// The right hand, the left hand and the look-at each have their own switch, while ikActive stands
// over all three.
TEST_F(LookAtTest, HandGoalsFollowTheirPropsAndIkOffReleasesEverythingInOnePass) {
    LoadScene(R"({ "objects": [
      { "name": "Gun", "transform": { "position": [0.3, 1, 0.5] } },
      { "name": "Grip", "transform": { "position": [-0.2, 1, 0.6] } },
      { "name": "Look", "transform": { "position": [0, 1.6, 4] } },
      { "name": "Holder", "components": [ { "type": "Animator" }, { "type": "QvIKControl", "usingRightHandIk": true,
          "rightHandObj": { "associatedObj": "@/Gun", "positionWeight": 0.75 },
          "usingLeftHandIk": true, "leftHandObj": { "associatedObj": "@/Grip" },
          "usingLookIk": true, "lookObj": "@/Look", "lookObjOffset": [0, 0.5, 0], "lookAtWeight": 0.6,
          "orignalLookAtWeight": 0.9 } ] } ] })");
    Animator& animator = Rig("/Holder");
    auto& ik = Get<game::QvIKControl>("/Holder");
    Step(2);
    EXPECT_EQ(animator.GetIKPosition(AvatarIKGoal::RightHand), Vec3(0.3f, 1, 0.5f));
    EXPECT_FLOAT_EQ(animator.GetIKPositionWeight(AvatarIKGoal::RightHand), 0.75f);
    // The scene gives the right hand a position weight of 0.75 and no rotation weight, which
    // therefore reads as its default of 1. The two weights are kept apart.
    EXPECT_FLOAT_EQ(animator.GetIKRotationWeight(AvatarIKGoal::RightHand), 1.0f);
    EXPECT_EQ(animator.GetIKPosition(AvatarIKGoal::LeftHand), Vec3(-0.2f, 1, 0.6f));
    EXPECT_FLOAT_EQ(animator.GetLookAt().weight, 0.6f);
    // Look's position plus lookObjOffset: 1.6 + 0.5 = 2.1 in height.
    EXPECT_EQ(animator.GetLookAt().position, Vec3(0, 2.1f, 4));
    // Moves the weight from lookAtWeight, 0.6, to orignalLookAtWeight, 0.9; the look-at target
    // stays as it was.
    ik.ResetLookAtWeight();
    Step();
    EXPECT_FLOAT_EQ(animator.GetLookAt().weight, 0.9f);

    // The three switches stay on; only ikActive changes. Position and rotation weights of both
    // hands and the look-at weight must be 0 after one frame, or a hand would still be pulled to a
    // prop it has let go.
    ik.ikActive = false;
    Step();
    for (AvatarIKGoal hand : {AvatarIKGoal::RightHand, AvatarIKGoal::LeftHand}) {
        EXPECT_FLOAT_EQ(animator.GetIKPositionWeight(hand), 0.0f);
        EXPECT_FLOAT_EQ(animator.GetIKRotationWeight(hand), 0.0f);
    }
    EXPECT_FLOAT_EQ(animator.GetLookAt().weight, 0.0f);
}

}  // namespace
