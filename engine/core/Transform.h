#pragma once
// Transform: an object's place in the hierarchy and its local and world pose.
// Conventions: +X right, +Y up, +Z forward (left-handed); angles in degrees; Euler angles apply Z, then X, then Y.
//
// The world pose (matrix, its inverse, position, rotation, scale) is cached per transform and computed on demand the
// same way it would be from scratch. A change of the local pose or of the parent marks this transform and all of its
// descendants stale. A stale transform always has stale descendants (computing a world value needs the parent's
// first), so marking stops at the first transform that is already fully stale.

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
    Vec3 Position() const { return (stale_ & kPositionStale) ? RefreshPosition() : position_; }
    void SetPosition(Vec3 p);
    Quat Rotation() const { return (stale_ & kRotationStale) ? RefreshRotation() : rotation_; }
    void SetRotation(Quat q);
    Vec3 EulerAngles() const;
    void SetEulerAngles(Vec3 degrees);
    Vec3 LossyScale() const { return (stale_ & kScaleStale) ? RefreshLossyScale() : lossyScale_; }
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
    Mat4 LocalToWorld() const { return CachedLocalToWorld(); }
    Mat4 WorldToLocal() const { return CachedWorldToLocal(); }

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
    friend class SceneObject;  // marks the world pose stale when the parent changes
    friend class Engine;

    enum StaleBits : uint8_t {
        kMatrixStale = 1,
        kInverseStale = 2,
        kPositionStale = 4,
        kRotationStale = 8,
        kScaleStale = 16,
        kAllStale = 31,
    };

    void Changed();
    /// Drops the cached world pose of this transform and of its descendants.
    void MarkWorldStale();
    const Mat4& CachedLocalToWorld() const;
    const Mat4& CachedWorldToLocal() const;
    Vec3 RefreshPosition() const;
    Quat RefreshRotation() const;
    Vec3 RefreshLossyScale() const;

    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    uint64_t version_ = 0;

    // The cached world pose; a value is valid while its bit in `stale_` is clear.
    mutable uint8_t stale_ = kAllStale;
    mutable Vec3 position_{0.0f};
    mutable Quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vec3 lossyScale_{1.0f};
    mutable Mat4 localToWorld_{1.0f};
    mutable Mat4 worldToLocal_{1.0f};
};

}  // namespace engine
