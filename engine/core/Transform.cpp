/*
 * Keeps the local pose as the source of truth and derives the world pose from it on demand,
 * walking up the parents. Local setters store the value, mark cached world values stale down the
 * subtree and take a new change stamp; world setters convert into the parent's space and then go
 * through the local ones. Reads recompute the stale value asked for and clear its bit. The parent
 * link comes from the owning objects, so world reads and writes need an attached transform.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"

namespace engine {

// Filled by hand with a name alone: `create` stays empty, and field or operation lookups in it
// return null.
const TypeInfo& Transform::StaticType() {
    static const TypeInfo info = [] {
        TypeInfo t;
        t.name = "Transform";
        return t;
    }();
    return info;
}

namespace {
// One counter for every transform: a change anywhere gets a stamp no earlier change had, so the newest stamp along
// a chain of parents moves whenever any of them (or a reparenting) moves the object.
uint64_t g_transformStamp = 0;
}  // namespace

void Transform::Changed() {
    version_ = ++g_transformStamp;
}

// Changed stamps a single transform, so descendants notice through this walk: a child stamped 3
// under a parent stamped 5 reports 5, and a newer stamp once either one changes.
uint64_t Transform::Version() const {
    uint64_t v = version_;
    for (const Transform* p = Parent(); p; p = p->Parent()) v = std::max(v, p->version_);
    return v;
}

namespace {
// Bit-for-bit equality: a setter that stores exactly what is there leaves every cached world value valid (unlike ==,
// it tells -0 from 0 and matches a NaN with itself).
bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}
bool SameBits(Vec3 a, Vec3 b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}
bool SameBits(Quat a, Quat b) {
    return SameBits(a.w, b.w) && SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}
}  // namespace

void Transform::SetLocalPosition(Vec3 p) {
    if (!SameBits(localPosition_, p)) {
        localPosition_ = p;
        MarkWorldStale();
    }
    // Runs even when the value is the same, so Version still moves while the cached world pose
    // stays valid.
    Changed();
}
void Transform::SetLocalRotation(Quat q) {
    // Normalized before the comparison because the stored value is normalized: setting (2,0,0,0)
    // over the identity leaves the caches valid.
    const Quat normalized = math::Normalize(q);
    if (!SameBits(localRotation_, normalized)) {
        localRotation_ = normalized;
        MarkWorldStale();
    }
    Changed();
}
Vec3 Transform::LocalEulerAngles() const {
    return math::EulerAngles(localRotation_);
}
void Transform::SetLocalEulerAngles(Vec3 degrees) {
    SetLocalRotation(math::Euler(degrees));
}
void Transform::SetLocalScale(Vec3 s) {
    if (!SameBits(localScale_, s)) {
        localScale_ = s;
        MarkWorldStale();
    }
    Changed();
}

void Transform::MarkWorldStale() {
    // A partly refreshed transform does not stop the walk: with just its matrix valid, stale_ is
    // 30, not 31, and descendants may hold valid values.
    if (stale_ == kAllStale) return;  // its descendants are stale already
    stale_ = kAllStale;
    if (!HasObject()) return;
    for (const auto& child : Object().Children()) child->GetTransform().MarkWorldStale();
}

Transform* Transform::Parent() const {
    SceneObject* p = Object().Parent();
    return p ? &p->GetTransform() : nullptr;
}

const Mat4& Transform::CachedLocalToWorld() const {
    if (stale_ & kMatrixStale) {
        // Acts on a point from right to left: scale, rotation, translation. With no rotation,
        // scale 2 and position (1,0,0), the local point (1,0,0) maps to (3,0,0) in the parent's
        // space.
        const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                           glm::scale(Mat4(1.0f), localScale_);
        const Transform* parent = Parent();
        localToWorld_ = parent ? parent->CachedLocalToWorld() * local : local;
        stale_ &= ~kMatrixStale;
    }
    return localToWorld_;
}

const Mat4& Transform::CachedWorldToLocal() const {
    if (stale_ & kInverseStale) {
        worldToLocal_ = glm::inverse(CachedLocalToWorld());
        stale_ &= ~kInverseStale;
    }
    return worldToLocal_;
}

Vec3 Transform::RefreshPosition() const {
    const Transform* parent = Parent();
    // The parent's matrix is enough, since this transform's own rotation and scale do not move its
    // origin; its own matrix may stay stale.
    position_ = parent ? parent->TransformPoint(localPosition_) : localPosition_;
    stale_ &= ~kPositionStale;
    return position_;
}

Quat Transform::RefreshRotation() const {
    const Transform* parent = Parent();
    rotation_ = parent ? math::Normalize(parent->Rotation() * localRotation_) : localRotation_;
    stale_ &= ~kRotationStale;
    return rotation_;
}

Vec3 Transform::RefreshLossyScale() const {
    const Transform* parent = Parent();
    // Multiplied per axis without regard to rotation, so under a rotated parent with uneven scale
    // it only approximates the scale in the matrix.
    lossyScale_ = parent ? parent->LossyScale() * localScale_ : localScale_;
    stale_ &= ~kScaleStale;
    return lossyScale_;
}

void Transform::SetPosition(Vec3 p) {
    const Transform* parent = Parent();
    // With the parent at (10,0,0), unrotated and scaled by 2, world (14,0,0) is stored as local
    // (2,0,0).
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quat q) {
    const Transform* parent = Parent();
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent ? math::Inverse(parent->Rotation()) * q : q);
}

Vec3 Transform::EulerAngles() const {
    return math::EulerAngles(Rotation());
}
void Transform::SetEulerAngles(Vec3 degrees) {
    SetRotation(math::Euler(degrees));
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 Transform::Forward() const {
    return Rotation() * Vec3(0, 0, 1);
}
Vec3 Transform::Right() const {
    return Rotation() * Vec3(1, 0, 0);
}
Vec3 Transform::Up() const {
    return Rotation() * Vec3(0, 1, 0);
}

void Transform::SetForward(Vec3 forward) {
    if (glm::dot(forward, forward) < 1e-12f) return;
    SetRotation(math::LookRotation(forward, math::Up()));
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Vec3(CachedLocalToWorld() * Vec4(local, 1.0f));
}
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return Vec3(CachedWorldToLocal() * Vec4(world, 1.0f));
}
Vec3 Transform::TransformDirection(Vec3 local) const {
    // Uses rotation alone, so unlike in TransformPoint, scale and position play no part and the
    // length is kept.
    return Rotation() * local;
}
Vec3 Transform::InverseTransformDirection(Vec3 world) const {
    return math::Inverse(Rotation()) * world;
}

void Transform::LookAt(Vec3 worldPoint, Vec3 worldUp) {
    const Vec3 dir = worldPoint - Position();
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(math::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform& target, Vec3 worldUp) {
    LookAt(target.Position(), worldUp);
}

void Transform::Rotate(Vec3 eulerDegrees, Space relativeTo) {
    const Quat q = math::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * Rotation());
}

void Transform::Rotate(Vec3 axis, float degrees, Space relativeTo) {
    const Quat q = math::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * Rotation());
}

void Transform::RotateAround(Vec3 worldPoint, Vec3 axis, float degrees) {
    const Quat q = math::AngleAxis(degrees, axis);
    // Turning 180 degrees about +Y at (1,0,0) takes (3,0,0) to (-1,0,0). The move does not affect
    // the rotation read next.
    SetPosition(worldPoint + q * (Position() - worldPoint));
    SetRotation(q * Rotation());
}

void Transform::Translate(Vec3 delta, Space relativeTo) {
    // A Self delta is turned but not scaled, so its length is in world units even under a scaled
    // parent.
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    Object().SetParent(parent ? &parent->Object() : nullptr, keepWorldPose);
}

int Transform::ChildCount() const {
    return static_cast<int>(Object().Children().size());
}

Transform* Transform::GetChild(int index) const {
    const auto& children = Object().Children();
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return &children[index]->GetTransform();
}

Transform* Transform::Find(std::string_view relativePath) const {
    SceneObject* o = Object().FindChild(relativePath);
    return o ? &o->GetTransform() : nullptr;
}

Transform& Transform::Root() const {
    const Transform* t = this;
    while (Transform* p = t->Parent()) t = p;
    return const_cast<Transform&>(*t);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->Parent())
        if (t == &other) return true;
    return false;
}

}  // namespace engine
