// Ragdolls: bones with kinematic bodies and trigger colliders, joined by character joints, switched to dynamic
// solids at once.

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/physics/CharacterJoint.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

namespace engine::test {
namespace {

// Builds a five-bone figure from scene objects and checks it while posed (kinematic bodies,
// trigger colliders) and while simulated (dynamic bodies, solid colliders). AddBone makes one
// bone, Rig chains five of them under a root object, and the tests then flip both flags, directly
// or through SetRagdoll, and step the engine to let the change play out. Bones are addressed by
// their place in Rig's result: 0 hips, 1 spine, 2 head, 3 and 4 legs. ExpectRestingAndJoined and
// its helper Gap rely on that order too.
class RagdollTest : public PhysicsTest {
protected:
    struct Bone {
        SceneObject* object;
        Rigidbody* body;
        Collider* collider;
    };

    // A `length` of 0 gives a sphere, anything longer an upright capsule. `localPosition` is
    // relative to `parent`, while `connected` may be null, which leaves the bone without a joint.
    // The anchors that Rig passes lie towards the parent bone: a leg is 0.5 long, so its anchor at
    // +0.25 is its top end.
    Bone AddBone(const std::string& name, SceneObject& parent, Vec3 localPosition, float radius, float length,
                 Rigidbody* connected, Vec3 anchor) {
        SceneObject& o = engine().CreateObject(name, &parent);
        o.GetTransform().SetLocalPosition(localPosition);
        Collider* collider = length > 0.0f ? static_cast<Collider*>(&Capsule(o, radius, length, true))
                                           : static_cast<Collider*>(&Sphere(o, radius, true));
        // Added before the joint, because a joint stays inactive while its object has no body.
        Rigidbody& body = Body(o, true, 2.0f);
        if (connected) {
            auto* joint = o.AddComponent<CharacterJoint>();
            joint->connectedBody = connected;
            joint->anchor = anchor;
            joint->axis = math::Up();
            joint->swingAxis = math::Right();
        }
        return {&o, &body, collider};
    }

    /// Hips with a spine and head above and two legs below, all kinematic triggers, under `root`.
    std::vector<Bone> Rig(SceneObject& root) {
        std::vector<Bone> bones;
        bones.push_back(AddBone("Hips", root, {0.0f, 0.0f, 0.0f}, 0.15f, 0.4f, nullptr, {}));
        // Each later bone needs its parent's object and body, so parents must be pushed first.
        bones.push_back(
            AddBone("Spine", *bones[0].object, {0.0f, 0.45f, 0.0f}, 0.14f, 0.45f, bones[0].body, {0.0f, -0.22f, 0.0f}));
        bones.push_back(
            AddBone("Head", *bones[1].object, {0.0f, 0.4f, 0.0f}, 0.12f, 0.0f, bones[1].body, {0.0f, -0.17f, 0.0f}));
        // Legs hang from the hips, not from the end of the spine chain.
        bones.push_back(
            AddBone("LegL", *bones[0].object, {0.12f, -0.45f, 0.0f}, 0.08f, 0.5f, bones[0].body, {0.0f, 0.25f, 0.0f}));
        bones.push_back(
            AddBone("LegR", *bones[0].object, {-0.12f, -0.45f, 0.0f}, 0.08f, 0.5f, bones[0].body, {0.0f, 0.25f, 0.0f}));
        return bones;
    }

    static void SetRagdoll(const std::vector<Bone>& bones, bool on) {
        for (const Bone& b : bones) {
            // Velocities are cleared while the body is still dynamic, so no motion from the fall
            // is left for the next switch.
            if (!on) {
                b.body->SetVelocity(Vec3(0.0f));
                b.body->SetAngularVelocity(Vec3(0.0f));
            }
            // Both flags change together: a dynamic body whose collider is still a trigger would
            // fall through the ground.
            b.body->isKinematic = !on;
            b.collider->isTrigger = !on;
        }
    }

    static float Gap(const Bone& a, const Bone& b) {
        return math::Distance(a.object->GetTransform().Position(), b.object->GetTransform().Position());
    }

    /// Every bone lies on the ground, still, and the joints kept spine, head and legs at their rest distances.
    static void ExpectRestingAndJoined(const std::vector<Bone>& bones) {
        for (const Bone& b : bones) {
            SCOPED_TRACE(b.object->Name());
            const Vec3 p = b.object->GetTransform().Position();
            EXPECT_GT(p.y, 0.0f);
            // Standing on its legs, the figure would have its hips at 0.45 + 0.25 = 0.7, so this
            // bound rejects an upright pose.
            EXPECT_LT(p.y, 0.5f);
            EXPECT_LT(math::Magnitude(b.body->Velocity()), 0.1f);
            EXPECT_LT(math::Magnitude(b.body->AngularVelocity()), 0.5f);
        }
        // Bending shortens the distance between centres even when the joint holds. With the pivot
        // 0.22 from the spine and 0.23 from the hips, a 60 degree bend gives about 0.39, still
        // within the tolerance.
        EXPECT_NEAR(Gap(bones[1], bones[0]), 0.45f, 0.08f);
        EXPECT_NEAR(Gap(bones[2], bones[1]), 0.4f, 0.08f);
        EXPECT_NEAR(Gap(bones[3], bones[0]), std::hypot(0.12f, 0.45f), 0.08f);
    }
};

TEST_F(RagdollTest, SwitchedToDynamicItFallsAndComesToRest) {
    Ground();
    SceneObject& root = Make("Fighter", {0.0f, 2.0f, 0.0f});
    const std::vector<Bone> bones = Rig(root);

    Steps(30);  // kinematic triggers: the pose holds
    EXPECT_FLOAT_EQ(bones[0].object->GetTransform().Position().y, 2.0f);
    // Hips at 2.0, plus 0.45 to the spine and 0.4 to the head.
    EXPECT_NEAR(bones[2].object->GetTransform().Position().y, 2.85f, 1e-4f);
    // The hips have no joint, so null passes; the other bones' joints must be active even between
    // kinematic bodies.
    for (const Bone& b : bones)
        EXPECT_TRUE(b.object->GetComponent<CharacterJoint>() == nullptr ||
                    b.object->GetComponent<CharacterJoint>()->IsActive());

    // No step runs inside this loop, so the simulation meets all the bones already switched.
    for (const Bone& b : bones) {
        b.body->isKinematic = false;
        b.collider->isTrigger = false;
    }
    bones[0].body->AddForce({1.0f, 0.0f, 0.5f}, ForceMode::Impulse);
    Steps(25);
    EXPECT_LT(bones[0].object->GetTransform().Position().y, 1.8f);  // falling

    // 300 steps of 0.02 s give the figure 6 seconds to settle.
    Steps(300);
    for (const Bone& b : bones) {
        SCOPED_TRACE(b.object->Name());
        const Vec3 p = b.object->GetTransform().Position();
        EXPECT_GT(p.y, 0.0f);  // on the ground, not through it
        EXPECT_LT(p.y, 0.5f);  // lying down
        EXPECT_LT(math::Magnitude(b.body->Velocity()), 0.1f);
    }
    // The joints held the bones together.
    const float spineToHips =
        math::Distance(bones[1].object->GetTransform().Position(), bones[0].object->GetTransform().Position());
    EXPECT_NEAR(spineToHips, 0.45f, 0.08f);
    const float headToSpine =
        math::Distance(bones[2].object->GetTransform().Position(), bones[1].object->GetTransform().Position());
    EXPECT_NEAR(headToSpine, 0.4f, 0.08f);

    // Back to kinematic triggers: the bones stop where they are.
    const Vec3 rest = bones[1].object->GetTransform().Position();
    // Velocities are not cleared here, so the check below also shows that none of the remaining
    // motion carries on.
    for (const Bone& b : bones) {
        b.body->isKinematic = true;
        b.collider->isTrigger = true;
    }
    Steps(30);
    EXPECT_NEAR(math::Distance(bones[1].object->GetTransform().Position(), rest), 0.0f, 1e-4f);
}

TEST_F(RagdollTest, JointWithoutABodyWarnsAndDoesNothing) {
    SceneObject& o = Make("Loose", {0.0f, 1.0f, 0.0f});
    auto* joint = o.AddComponent<CharacterJoint>();
    Steps(2);
    EXPECT_FALSE(joint->IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "CharacterJoint on /Loose: no Rigidbody on its object"));
    Body(o);
    // The joint is not added again; one step after the body appears is enough to activate it.
    Steps(1);
    EXPECT_TRUE(joint->IsActive());  // holds to the world once the body exists
    EXPECT_NEAR(o.GetTransform().Position().y, 1.0f, 0.01f);
}

// A ragdoll off is a set of trigger bones carried by the fighter's root: queries find them where the root went,
// and see a bone that turned solid at once.
TEST_F(RagdollTest, KinematicBonesFollowTheirRootAndQueriesReadTheTriggerFlagAtOnce) {
    Ground();
    SceneObject& root = Make("Fighter", {0.0f, 1.0f, 0.0f});
    const std::vector<Bone> bones = Rig(root);
    Steps(2);
    // Only the root is moved. The bones follow as its children, and their bodies take the new pose
    // in the next step.
    root.GetTransform().SetPosition({5.0f, 1.0f, 3.0f});
    Steps(1);
    EXPECT_NEAR(bones[0].body->Position().x, 5.0f, 1e-4f);
    std::vector<Collider*> found = Physics::OverlapSphere({5.0f, 1.0f, 3.0f}, 0.3f);
    // The spine's lower end is 0.45 - 0.225 = 0.225 above the hips' centre, inside the 0.3 radius,
    // so other bones are found as well and the hips need only be among them.
    EXPECT_NE(std::find(found.begin(), found.end(), bones[0].collider), found.end());
    EXPECT_TRUE(Physics::OverlapSphere({0.0f, 1.0f, 0.0f}, 0.3f).empty()) << "nothing stayed behind";
    EXPECT_TRUE(
        Physics::OverlapSphere({5.0f, 1.0f, 3.0f}, 0.3f, Physics::AllLayers, QueryTriggerInteraction::Ignore).empty());

    // No step or SyncTransforms comes between this write and the query. The other bones are still
    // triggers, so the hips are the single hit.
    bones[0].collider->isTrigger = false;
    found = Physics::OverlapSphere({5.0f, 1.0f, 3.0f}, 0.3f, Physics::AllLayers, QueryTriggerInteraction::Ignore);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], bones[0].collider);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5.0f, 1.0f, 1.0f}, math::Forward(), hit, 5.0f, Physics::AllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, bones[0].collider);
    // The ray starts at z = 1 and the hips' axis is at z = 3, less the capsule's radius of 0.15.
    EXPECT_NEAR(hit.distance, 2.0f - 0.15f, 1e-3f);
}

// A fighter knocked out twice: back to kinematic with its pose reset in between, it falls and rests again.
TEST_F(RagdollTest, ASecondKnockOutAfterAPoseResetFallsAndRestsAgain) {
    Ground();
    SceneObject& root = Make("Fighter", {0.0f, 1.0f, 0.0f});
    const std::vector<Bone> bones = Rig(root);
    // Local values, so the pose can be restored wherever the root stands by then.
    std::vector<std::pair<Vec3, Quat>> restPose;
    for (const Bone& b : bones)
        restPose.emplace_back(b.object->GetTransform().LocalPosition(), b.object->GetTransform().LocalRotation());
    Steps(2);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        SetRagdoll(bones, true);
        bones[0].body->AddForce({0.0f, 0.0f, 4.0f}, ForceMode::Impulse);
        Steps(1);
        // 4 / 2 kg would give 2 m/s to the hips alone; the joints pass part of it to the other
        // bones, hence the lower bound.
        EXPECT_GT(bones[0].body->Velocity().z, 1.0f) << "the impulse moved the hips at once";
        Steps(300);
        ExpectRestingAndJoined(bones);

        SetRagdoll(bones, false);
        for (const Bone& b : bones) {
            // Read before any step, so the zeroes must be visible immediately.
            EXPECT_EQ(b.body->Velocity(), Vec3(0.0f));
            EXPECT_EQ(b.body->AngularVelocity(), Vec3(0.0f));
        }
        for (size_t i = 0; i < bones.size(); ++i) {
            bones[i].object->GetTransform().SetLocalPosition(restPose[i].first);
            bones[i].object->GetTransform().SetLocalRotation(restPose[i].second);
        }
        // With the hips' local position back at zero, this is the root's own position raised by 1:
        // from y = 1 to 2 in the first round, then to 3. The second fall therefore starts higher.
        root.GetTransform().SetPosition(bones[0].object->GetTransform().Position() + Vec3(0.0f, 1.0f, 0.0f));
        Steps(20);
        const Vec3 head = bones[2].object->GetTransform().Position();
        // 0.45 + 0.4 above the root, measured relative to it because its height differs per round.
        EXPECT_NEAR(head.y - root.GetTransform().Position().y, 0.85f, 1e-3f) << "held in the reset pose";
        EXPECT_NEAR(bones[3].object->GetTransform().LocalPosition().x, 0.12f, 1e-4f);
    }
}

}  // namespace
}  // namespace engine::test
