#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <typeinfo>

#include "engine/content/Reflect.h"
#include "engine/core/SameBits.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiReflect.h"

namespace engine {

REFLECT_COMPONENT(RectTransform, FIELDS(anchorMin, anchorMax, pivot, sizeDelta),
                  SOAK_FIELD_AS("anchoredPosition", anchoredPosition_));

RectTransform* RectTransform::Of(const SceneObject& object) {
    // RectTransform is final, so its exact type identifies it (a cast would search the class tree); on a widget the
    // rect comes right after the Transform, which is always first (made with the object, never removed) and skipped.
    const auto& components = object.Components();
    for (size_t i = 1, n = components.size(); i < n; ++i)
        if (typeid(*components[i]) == typeid(RectTransform)) return static_cast<RectTransform*>(components[i].get());
    return nullptr;
}

RectTransform* RectTransform::DirectParentRect() const {
    SceneObject* parentObject = Object().Parent();
    if (!parentObject) return nullptr;
    // Components are only ever appended, so a cached rect that is alive and on the parent is still its first one.
    if (RectTransform* cached = parentRect_.Get(); cached && &cached->Object() == parentObject) return cached;
    const auto& components = parentObject->Components();
    if (components.empty()) return nullptr;  // being torn down
    const Handle last = components.back()->GetHandle();
    if (parentObject->GetHandle() == bareParent_ && last == bareParentLast_) return nullptr;
    RectTransform* found = Of(*parentObject);
    parentRect_ = Ref<RectTransform>(found);
    bareParent_ = found ? Handle{} : parentObject->GetHandle();
    bareParentLast_ = found ? Handle{} : last;
    return found;
}

RectTransform* RectTransform::ParentRect() const {
    if (RectTransform* direct = DirectParentRect()) return direct;
    SceneObject* parentObject = Object().Parent();
    for (SceneObject* o = parentObject ? parentObject->Parent() : nullptr; o; o = o->Parent())
        if (RectTransform* rect = Of(*o)) return rect;
    return nullptr;
}

Vec2 RectTransform::SizeIn(Vec2 parentSize) const {
    return parentSize * (anchorMax - anchorMin) + sizeDelta;
}

Vec2 RectTransform::OffsetIn(Vec2 parentPivot, Vec2 parentSize) const {
    const Vec2 reference = anchorMin + (anchorMax - anchorMin) * pivot;
    return (reference - parentPivot) * parentSize;
}

Vec2 RectTransform::Size() const {
    // Anchored to a point, the rect is as big as sizeDelta whatever its parent's size (most widgets).
    if (anchorMin == anchorMax) return sizeDelta;
    const RectTransform* parent = ParentRect();
    return SizeIn(parent ? parent->Size() : Vec2{0.0f, 0.0f});
}

Rect RectTransform::LocalRect() const {
    const Vec2 size = Size();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorOffset() const {
    // Only a rect directly above places this one: under a plain Transform the local position is the offset.
    const RectTransform* parent = DirectParentRect();
    if (!parent) return {0.0f, 0.0f};
    return OffsetIn(parent->pivot, parent->Size());
}

bool RectTransform::InStep(Vec2 offset) const {
    if (!written_ || !math::SameBits(offset, syncedOffset_) || !math::SameBits(anchoredPosition_, syncedAnchored_))
        return false;
    const Vec3 local = Object().GetTransform().LocalPosition();
    return local.x == writtenLocal_.x && local.y == writtenLocal_.y;
}

void RectTransform::Sync(Vec2 offset) const {
    if (InStep(offset)) return;
    Transform& t = Object().GetTransform();
    const Vec3 local = t.LocalPosition();
    const Vec2 localXY{local.x, local.y};
    // Moved through the Transform since we last placed it: that move is the new anchored position.
    if (written_ && localXY != writtenLocal_) anchoredPosition_ = localXY - offset;
    const Vec2 wanted = anchoredPosition_ + offset;
    if (localXY != wanted) t.SetLocalPosition({wanted.x, wanted.y, local.z});
    writtenLocal_ = wanted;
    written_ = true;
    syncedOffset_ = offset;
    syncedAnchored_ = anchoredPosition_;
}

void RectTransform::Refresh() const {
    Sync(AnchorOffset());
}

Vec2 RectTransform::OffsetIn(const Frame& frame) const {
    return frame.direct ? OffsetIn(frame.rect->pivot, frame.size) : Vec2{0.0f, 0.0f};
}

Vec2 RectTransform::RefreshIn(const Frame& frame) const {
    Sync(OffsetIn(frame));
    return anchorMin == anchorMax ? sizeDelta : SizeIn(frame.size);
}

void RectTransform::SetAnchoredPositionIn(const Frame& frame, Vec2 position) {
    const Vec2 offset = OffsetIn(frame);
    Sync(offset);
    const bool same = anchoredPosition_ == position;
    anchoredPosition_ = position;
    if (!same) Sync(offset);
}

RectTransform::Frame RectTransform::FrameAbove(const SceneObject& object) {
    for (const SceneObject* o = object.Parent(); o; o = o->Parent())
        if (const RectTransform* rect = Of(*o)) return {rect, rect->Size(), false};
    return {};
}

RectTransform::Frame RectTransform::FrameOf(const SceneObject& object) {
    if (const RectTransform* own = Of(object)) return {own, own->Size(), true};
    return FrameAbove(object);
}

void RectTransform::RefreshFromRoot() const {
    if (const RectTransform* parent = ParentRect()) parent->RefreshFromRoot();
    Refresh();
}

Vec2 RectTransform::AnchoredPosition() const {
    Refresh();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    Refresh();
    const bool same = anchoredPosition_ == position;
    anchoredPosition_ = position;
    if (!same) Refresh();  // already there: a second Refresh would change nothing
}

Rect RectTransform::ScreenRect() const {
    // The world position adds up the local positions of the rects above: they must be in step too.
    RefreshFromRoot();
    const Transform& t = GetTransform();
    const Vec3 world = t.Position();
    const Vec3 scale = t.LossyScale();
    const Rect local = LocalRect();
    const Vec2 a{world.x + local.x * scale.x, world.y + local.y * scale.y};
    const Vec2 b{world.x + (local.x + local.width) * scale.x, world.y + (local.y + local.height) * scale.y};
    const Vec2 lo = glm::min(a, b);
    const Vec2 hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    if (axis != 0 && axis != 1) return;
    const RectTransform* parent = ParentRect();
    const Vec2 parentSize = parent ? parent->Size() : Vec2{0.0f, 0.0f};
    sizeDelta[axis] = size - parentSize[axis] * (anchorMax[axis] - anchorMin[axis]);
    Refresh();
}

}  // namespace engine
