/*
 * Scrolls a content rect behind a viewport by changing the content's anchored position. Drags and
 * SetNormalizedPosition both turn a movement in screen pixels into the content's parent units and
 * pass it to MoveContent, which drops switched-off axes, applies the move, pulls the content back
 * to the viewport's edges and raises the change events if the position ended up different.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/content/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

REFLECT_COMPONENT(ScrollRect, FIELDS(content, viewport, horizontal, vertical, onValueChanged));

namespace {
// Screen pixels to the units of `rect`'s parent (what its anchored position is measured in).
Vec2 ToParentUnits(const RectTransform& rect, Vec2 pixels) {
    const Transform* parent = rect.GetTransform().Parent();
    const Vec3 scale = parent ? parent->LossyScale() : math::One();
    // An axis scaled to zero gives no movement instead of a division by zero.
    return {scale.x != 0.0f ? pixels.x / scale.x : 0.0f, scale.y != 0.0f ? pixels.y / scale.y : 0.0f};
}
}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

Vec2 ScrollRect::NormalizedPosition() const {
    const RectTransform* c = content.Get();
    const RectTransform* v = View();
    if (!c || !v) return {0.0f, 0.0f};
    const Rect cr = c->ScreenRect();
    const Rect vr = v->ScreenRect();
    Vec2 out{0.0f, 0.0f};
    // Content at x -50 and 300 wide behind a viewport at 0 and 200 wide gives 50 / 100 = 0.5.
    // Content that is no wider than the viewport stays at 0, which also avoids dividing by zero.
    if (cr.width > vr.width) out.x = std::clamp((vr.x - cr.x) / (cr.width - vr.width), 0.0f, 1.0f);
    if (cr.height > vr.height) out.y = std::clamp((vr.y - cr.y) / (cr.height - vr.height), 0.0f, 1.0f);
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    const RectTransform* c = content.Get();
    const RectTransform* v = View();
    if (!c || !v) return;
    const Rect cr = c->ScreenRect();
    const Rect vr = v->ScreenRect();
    // Screen pixels to move the content by, then into the content's parent units.
    Vec2 move{0.0f, 0.0f};
    // The inverse of NormalizedPosition: with the widths 300 and 200 and the viewport at 0,
    // position 0.5 puts the content's left edge at -50.
    if (cr.width > vr.width) move.x = (vr.x - std::clamp(position.x, 0.0f, 1.0f) * (cr.width - vr.width)) - cr.x;
    if (cr.height > vr.height) move.y = (vr.y - std::clamp(position.y, 0.0f, 1.0f) * (cr.height - vr.height)) - cr.y;
    MoveContent(ToParentUnits(*c, move));
}

void ScrollRect::MoveContent(Vec2 delta) {  // delta in the content's parent units
    RectTransform* c = content.Get();
    const RectTransform* v = View();
    if (!c || !v) return;
    if (!horizontal) delta.x = 0.0f;
    if (!vertical) delta.y = 0.0f;
    if (delta == Vec2{0.0f, 0.0f}) return;
    const Vec2 before = c->AnchoredPosition();
    c->SetAnchoredPosition(before + delta);
    // Keep the viewport inside the content (a content smaller than the viewport keeps its lower-left corner).
    const Rect cr = c->ScreenRect();
    // Read after the move, so the correction is measured from where the content now is.
    const Rect vr = v->ScreenRect();
    Vec2 fix{0.0f, 0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        const float cMin = axis == 0 ? cr.x : cr.y;
        const float cSize = axis == 0 ? cr.width : cr.height;
        const float vMin = axis == 0 ? vr.x : vr.y;
        const float vSize = axis == 0 ? vr.width : vr.height;
        // With a viewport from 0 to 200 and content 300 wide, a left edge at 20 is corrected by
        // -20, and one at -120 leaves the right edge at 180 and is corrected by 20.
        if (cSize <= vSize)
            fix[axis] = vMin - cMin;
        else if (cMin > vMin)
            fix[axis] = vMin - cMin;
        else if (cMin + cSize < vMin + vSize)
            fix[axis] = (vMin + vSize) - (cMin + cSize);
    }
    c->SetAnchoredPosition(c->AnchoredPosition() + ToParentUnits(*c, fix));
    // Compared with the position before the move, so a drag against an edge that is corrected all
    // the way back raises nothing.
    if (c->AnchoredPosition() != before) RaiseChanged();
}

void ScrollRect::RaiseChanged() {
    onValueChanged.Invoke();
    // The position is worked out after onValueChanged has run, so it includes any scrolling done
    // by those listeners.
    valueChanged.Raise(NormalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& /*eventData*/) {
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    const RectTransform* c = content.Get();
    if (!c) return;
    MoveContent(ToParentUnits(*c, eventData.delta));
}

void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) {
    dragging_ = false;
}

}  // namespace engine
