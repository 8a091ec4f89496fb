// Ragdolls: bones with kinematic bodies and trigger colliders, joined by character joints, switched to dynamic
// solids at once.

#include "engine/physics/CharacterJoint.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

namespace engine::test {
namespace {

class RagdollTest : public PhysicsTest {
protected:
    struct Bone {
        SceneObject* object;
        Rigidbody* body;
        Collider* collider;
    };

    Bone AddBone(const std::string& name, SceneObject& parent, Vec3 localPosition, float radius, float length,
                 Rigidbody* connected, Vec3 anchor) {
        SceneObject& o = engine().CreateObject(name, &parent);
        o.GetTransform().SetLocalPosition(localPosition);
        Collider* collider = length > 0.0f ? static_cast<Collider*>(&Capsule(o, radius, length, true))
                                           : static_cast<Collider*>(&Sphere(o, radius, true));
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
};

TEST_F(RagdollTest, SwitchedToDynamicItFallsAndComesToRest) {
    Ground();
    SceneObject& root = Make("Fighter", {0.0f, 2.0f, 0.0f});
    std::vector<Bone> bones;
    bones.push_back(AddBone("Hips", root, {0.0f, 0.0f, 0.0f}, 0.15f, 0.4f, nullptr, {}));
    bones.push_back(
        AddBone("Spine", *bones[0].object, {0.0f, 0.45f, 0.0f}, 0.14f, 0.45f, bones[0].body, {0.0f, -0.22f, 0.0f}));
    bones.push_back(
        AddBone("Head", *bones[1].object, {0.0f, 0.4f, 0.0f}, 0.12f, 0.0f, bones[1].body, {0.0f, -0.17f, 0.0f}));
    bones.push_back(
        AddBone("LegL", *bones[0].object, {0.12f, -0.45f, 0.0f}, 0.08f, 0.5f, bones[0].body, {0.0f, 0.25f, 0.0f}));
    bones.push_back(
        AddBone("LegR", *bones[0].object, {-0.12f, -0.45f, 0.0f}, 0.08f, 0.5f, bones[0].body, {0.0f, 0.25f, 0.0f}));

    Steps(30);  // kinematic triggers: the pose holds
    EXPECT_FLOAT_EQ(bones[0].object->GetTransform().Position().y, 2.0f);
    EXPECT_NEAR(bones[2].object->GetTransform().Position().y, 2.85f, 1e-4f);
    for (const Bone& b : bones)
        EXPECT_TRUE(b.object->GetComponent<CharacterJoint>() == nullptr ||
                    b.object->GetComponent<CharacterJoint>()->IsActive());

    for (const Bone& b : bones) {
        b.body->isKinematic = false;
        b.collider->isTrigger = false;
    }
    bones[0].body->AddForce({1.0f, 0.0f, 0.5f}, ForceMode::Impulse);
    Steps(25);
    EXPECT_LT(bones[0].object->GetTransform().Position().y, 1.8f);  // falling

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
    Steps(1);
    EXPECT_TRUE(joint->IsActive());  // holds to the world once the body exists
    EXPECT_NEAR(o.GetTransform().Position().y, 1.0f, 0.01f);
}

}  // namespace
}  // namespace engine::test
