#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/content/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiReflect.h"

namespace engine {

REFLECT_COMPONENT(RectTransform, FIELDS(anchorMin, anchorMax, pivot, sizeDelta),
                  SOAK_FIELD_AS("anchoredPosition", anchoredPosition_));

RectTransform* RectTransform::Of(const SceneObject& object) {
    // RectTransform is final: its reflection identifies it exactly, where a cast would compare type names.
    const TypeInfo& type = StaticType();
    for (const auto& c : object.Components())
        if (&c->GetType() == &type) return static_cast<RectTransform*>(c.get());
    return nullptr;
}

RectTransform* RectTransform::DirectParentRect() const {
    SceneObject* parentObject = Object().Parent();
    if (!parentObject) return nullptr;
    // Components are only ever appended, so a cached rect that is alive and on the parent is still its first one.
    if (RectTransform* cached = parentRect_.Get(); cached && &cached->Object() == parentObject) return cached;
    RectTransform* found = Of(*parentObject);
    parentRect_ = Ref<RectTransform>(found);
    return found;
}

RectTransform* RectTransform::ParentRect() const {
    if (RectTransform* direct = DirectParentRect()) return direct;
    SceneObject* parentObject = Object().Parent();
    for (SceneObject* o = parentObject ? parentObject->Parent() : nullptr; o; o = o->Parent())
        if (RectTransform* rect = Of(*o)) return rect;
    return nullptr;
}

Vec2 RectTransform::Size() const {
    // Anchored to a point, the rect is as big as sizeDelta whatever its parent's size (most widgets).
    if (anchorMin == anchorMax) return sizeDelta;
    const RectTransform* parent = ParentRect();
    const Vec2 parentSize = parent ? parent->Size() : Vec2{0.0f, 0.0f};
    return parentSize * (anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::LocalRect() const {
    const Vec2 size = Size();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorOffset() const {
    // Only a rect directly above places this one: under a plain Transform the local position is the offset.
    const RectTransform* parent = DirectParentRect();
    if (!parent) return {0.0f, 0.0f};
    const Vec2 reference = anchorMin + (anchorMax - anchorMin) * pivot;
    return (reference - parent->pivot) * parent->Size();
}

void RectTransform::Refresh() const {
    Transform& t = GetTransform();
    const Vec3 local = t.LocalPosition();
    const Vec2 localXY{local.x, local.y};
    const Vec2 offset = AnchorOffset();
    // Moved through the Transform since we last placed it: that move is the new anchored position.
    if (written_ && localXY != writtenLocal_) anchoredPosition_ = localXY - offset;
    const Vec2 wanted = anchoredPosition_ + offset;
    if (localXY != wanted) t.SetLocalPosition({wanted.x, wanted.y, local.z});
    writtenLocal_ = wanted;
    written_ = true;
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
    Refresh();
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
