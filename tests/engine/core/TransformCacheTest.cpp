// A transform keeps its world pose between reads: every change of its own local pose, of an ancestor's, or of its
// parent must show in it and in all of its descendants, bit for bit as if computed afresh, and the version that
// physics watches still moves on every write.

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/core/Transform.h"
#include "tests/common/EngineFixture.h"

namespace engine::test {
namespace {

/// The world matrix composed from the local poses up the chain, in the order the transform composes it.
Mat4 ComposedLocalToWorld(const Transform& t) {
    const Mat4 local = glm::translate(Mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
                       glm::scale(Mat4(1.0f), t.LocalScale());
    return t.Parent() ? ComposedLocalToWorld(*t.Parent()) * local : local;
}

Quat ComposedRotation(const Transform& t) {
    return t.Parent() ? math::Normalize(ComposedRotation(*t.Parent()) * t.LocalRotation()) : t.LocalRotation();
}

Vec3 ComposedScale(const Transform& t) {
    return t.Parent() ? ComposedScale(*t.Parent()) * t.LocalScale() : t.LocalScale();
}

/// Reads every cached value, so that a later change has something to make stale.
void ReadAll(const Transform& t) {
    (void)t.Position();
    (void)t.Rotation();
    (void)t.LossyScale();
    (void)t.InverseTransformPoint(Vec3(1, 2, 3));
}

void ExpectFresh(const Transform& t, const std::string& what) {
    SCOPED_TRACE(what + " on " + t.Object().Path());
    const Mat4 world = ComposedLocalToWorld(t);
    EXPECT_EQ(t.LocalToWorld(), world);
    EXPECT_EQ(t.WorldToLocal(), glm::inverse(world));
    const Mat4 parentWorld = t.Parent() ? ComposedLocalToWorld(*t.Parent()) : Mat4(1.0f);
    EXPECT_EQ(t.Position(), Vec3(parentWorld * Vec4(t.LocalPosition(), 1.0f)));
    EXPECT_EQ(t.Rotation(), ComposedRotation(t));
    EXPECT_EQ(t.LossyScale(), ComposedScale(t));
}

TEST_F(EngineFixture, CachedWorldPosesFollowEveryChangeAboveThem) {
    SceneObject& root = engine().CreateObject("Root");
    SceneObject& mid = engine().CreateObject("Mid", &root);
    SceneObject& leaf = engine().CreateObject("Leaf", &mid);
    SceneObject& other = engine().CreateObject("Other");
    root.GetTransform().SetLocalPosition({1, 2, 3});
    root.GetTransform().SetLocalEulerAngles({0, 30, 0});
    mid.GetTransform().SetLocalPosition({0, 0, 4});
    mid.GetTransform().SetLocalScale({2, 2, 2});
    leaf.GetTransform().SetLocalPosition({1, 0, 0});
    leaf.GetTransform().SetLocalEulerAngles({10, 0, 5});
    other.GetTransform().SetLocalPosition({-5, 0, 7});
    other.GetTransform().SetLocalEulerAngles({0, -70, 0});

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"root moved",
         [&] {
             root.GetTransform().SetPosition({4, 0, -2});
         }},
        {"root turned", [&] { root.GetTransform().Rotate(Vec3(0, 1, 0), 45.0f); }},
        {"root scaled",
         [&] {
             root.GetTransform().SetLocalScale({1, 3, 1});
         }},
        {"mid moved after only its position was read",
         [&] {
             mid.GetTransform().SetLocalPosition({0, 1, 4});
             (void)mid.GetTransform().Position();
             root.GetTransform().SetLocalPosition({0, 0, 1});
         }},
        // The leaf's local pose stays the same here: only the change of parent can make its world pose stale.
        {"leaf moved under another parent", [&] { leaf.SetParent(&other, /*keepWorldPose=*/false); }},
        {"leaf made a root", [&] { leaf.SetParent(nullptr, /*keepWorldPose=*/false); }},
        {"leaf back under mid, world pose kept", [&] { leaf.SetParent(&mid, /*keepWorldPose=*/true); }},
    };
    for (const auto& [what, change] : changes) {
        for (const SceneObject* o : {&root, &mid, &leaf, &other}) ReadAll(o->GetTransform());
        change();
        for (const SceneObject* o : {&root, &mid, &leaf, &other}) ExpectFresh(o->GetTransform(), what);
    }
}

TEST_F(EngineFixture, WritingTheSamePoseStillCountsAsAChangeForTheVersion) {
    SceneObject& parent = engine().CreateObject("Parent");
    SceneObject& child = engine().CreateObject("Child", &parent);
    Transform& p = parent.GetTransform();
    Transform& c = child.GetTransform();
    p.SetLocalPosition({1, 0, 0});
    ReadAll(c);

    uint64_t seen = c.Version();
    const std::pair<const char*, std::function<void()>> writes[] = {
        {"same local position", [&] { c.SetLocalPosition(c.LocalPosition()); }},
        {"same world position", [&] { c.SetPosition(c.Position()); }},
        {"same rotation", [&] { c.SetLocalRotation(c.LocalRotation()); }},
        {"same scale", [&] { c.SetLocalScale(c.LocalScale()); }},
        {"parent's same position", [&] { p.SetLocalPosition(p.LocalPosition()); }},
    };
    for (const auto& [what, write] : writes) {
        SCOPED_TRACE(what);
        write();
        EXPECT_NE(c.Version(), seen);
        seen = c.Version();
        ExpectFresh(c, what);
    }
}

}  // namespace
}  // namespace engine::test
