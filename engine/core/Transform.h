#pragma once
// Transform: an object's place in the hierarchy and its local and world pose.
// Conventions: +X right, +Y up, +Z forward (left-handed); angles in degrees; Euler angles apply Z, then X, then Y.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform final : public Component {
    SOAK_COMPONENT(Transform)
public:
    // Local pose (relative to the parent).
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q);
    Vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(Vec3 degrees);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    // World pose.
    Vec3 Position() const;
    void SetPosition(Vec3 p);
    Quat Rotation() const;
    void SetRotation(Quat q);
    Vec3 EulerAngles() const;
    void SetEulerAngles(Vec3 degrees);
    Vec3 LossyScale() const;
    void SetPositionAndRotation(Vec3 p, Quat q);

    Vec3 Forward() const;
    Vec3 Right() const;
    Vec3 Up() const;
    /// Turns the object so that its forward axis points along `forward` (zero: unchanged).
    void SetForward(Vec3 forward);

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const;
    Vec3 InverseTransformDirection(Vec3 world) const;
    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const;

    void LookAt(Vec3 worldPoint, Vec3 worldUp = math::Up());
    void LookAt(const Transform& target, Vec3 worldUp = math::Up());
    enum class Space { Self, World };
    void Rotate(Vec3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(Vec3 axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(Vec3 worldPoint, Vec3 axis, float degrees);
    void Translate(Vec3 delta, Space relativeTo = Space::Self);

    // Hierarchy (the owning SceneObject holds the children).
    Transform* Parent() const;
    void SetParent(Transform* parent, bool keepWorldPose = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view relativePath) const;
    Transform& Root() const;
    bool IsChildOf(const Transform& other) const;  ///< This is `other` or lies below it.

    /// Changes on every change of this transform, of an ancestor, or of its parent; physics uses it to notice
    /// teleports.
    uint64_t Version() const;

private:
    void Changed();
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    uint64_t version_ = 0;
};

}  // namespace engine
