// Characters posed from their animator's state: the state names the content's controllers use, and the parts of a
// fighter that dies lying on the ground behind it.

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/window/AnimatorPose.h"
#include "tests/common/GameFixture.h"

namespace engine {
namespace {

TEST(AnimatorPoseTest, StateNamesGiveTheirPose) {
    // Similar names can part ways, so single words do not settle the pose: CoverStand stands while
    // CoverIdle and Take Cover crouch. The lower-case "peek right" still has to lean.
    const struct {
        const char* state;
        BodyPose pose;
    } cases[] = {
        {"Idle", BodyPose::Standing},
        {"Run", BodyPose::Standing},
        {"CoverStand", BodyPose::Standing},
        {"StandUpFaceUp", BodyPose::Standing},
        {"Death", BodyPose::Lying},
        {"Defeat", BodyPose::Lying},
        {"Take Cover", BodyPose::Crouched},
        {"CoverIdle", BodyPose::Crouched},
        {"Crouch", BodyPose::Crouched},
        {"Peek Around Corner Left", BodyPose::LeaningLeft},
        {"peek right", BodyPose::LeaningRight},
        {"", BodyPose::Standing},
    };
    for (const auto& c : cases) EXPECT_EQ(PoseOfState(c.state), c.pose) << c.state;
}

TEST(AnimatorPoseTest, PosesMoveTheHeadAndKeepTheFeet) {
    const Vec3 feet{0.0f}, head{0.0f, 1.4f, 0.0f};
    // Moves a point given in the character's own space. The w of 1 lets the matrix's translation
    // act on it, not just its rotation and scale.
    auto at = [](BodyPose pose, Vec3 p) { return Vec3(PoseMatrix(pose) * Vec4(p, 1.0f)); };
    // Crouching brings the head down to 65 % of its height: 1.4 * 0.65 = 0.91.
    EXPECT_NEAR(at(BodyPose::Crouched, head).y, 0.91f, 1e-4f);
    EXPECT_LT(at(BodyPose::LeaningLeft, head).x, -0.3f) << "left is -X";
    EXPECT_GT(at(BodyPose::LeaningRight, head).x, 0.3f);
    // The head's 1.4 m of height turns into 1.4 m along -Z, which is backwards for a character
    // facing +Z.
    const Vec3 fallen = at(BodyPose::Lying, head);
    EXPECT_NEAR(fallen.y, 0.25f, 1e-4f) << "the back rests on the ground";
    EXPECT_NEAR(fallen.z, -1.4f, 1e-4f) << "fallen backwards";
    // Lying is not in this list: these are the poses that must leave a point at the feet, the
    // origin, where it was.
    for (BodyPose pose : {BodyPose::Crouched, BodyPose::LeaningLeft, BodyPose::LeaningRight})
        EXPECT_NEAR(glm::length(at(pose, feet)), 0.0f, 1e-5f);
}

class AnimatorPosesTest : public test::GameFixture {};

TEST_F(AnimatorPosesTest, ADeadFightersPartsLieBehindItAndOthersStandAsPlaced) {
    LoadScene(R"({"objects": [
        {"name": "Fighter", "transform": {"position": [5, 0, 0], "rotation": [0, 90, 0]}, "components": [
            {"type": "Animator", "controller": "controller:fighter"}],
         "children": [{"name": "Head", "transform": {"position": [0, 1.4, 0]}}]},
        {"name": "Bystander", "children": [{"name": "Head", "transform": {"position": [0, 1.4, 0]}}]}]})");
    Step();
    AnimatorPoses poses;
    // World position of an object after posing: its unposed world matrix goes through Posed, and
    // the result carries the object's own origin. Head has no Animator itself, so its pose has to
    // come from the Fighter above it.
    auto headOf = [&](const char* path) {
        const SceneObject& head = Object(path);
        return Vec3(poses.Posed(head, head.GetTransform().LocalToWorld()) * Vec4(0, 0, 0, 1));
    };
    poses.Gather(engine().FindObjectsOfType<Animator>());
    const Vec3 standing = headOf("/Fighter/Head");
    EXPECT_NEAR(standing.y, 1.4f, 1e-4f);

    Get<Animator>("/Fighter").Play("Death");
    Step();
    // Gathered again after the Step, so that the poses used below belong to the Death state and
    // not to the one gathered before.
    poses.Gather(engine().FindObjectsOfType<Animator>());
    const Vec3 fallen = headOf("/Fighter/Head");
    EXPECT_NEAR(fallen.y, 0.25f, 1e-3f);
    // The 90 degree turn about Y takes the fighter's forward +Z to world +X, so its back points
    // along -X and the head lands at 5 - 1.4 = 3.6.
    EXPECT_NEAR(fallen.x, 5.0f - 1.4f, 1e-3f) << "behind a fighter facing +X";
    // The Bystander has no Animator above its head, so a death elsewhere in the scene must leave
    // it at 1.4.
    EXPECT_NEAR(headOf("/Bystander/Head").y, 1.4f, 1e-4f);
}

}  // namespace
}  // namespace engine
