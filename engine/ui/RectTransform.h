#pragma once
// RectTransform: the rectangle of a UI object, a component beside its Transform.
//
// Geometry (canvas units, y up): the rect's size is the parent rect's size times (anchorMax - anchorMin) plus
// sizeDelta; its pivot (0..1 in each axis) sits at the anchor reference point plus anchoredPosition. The anchor
// reference point is the point of the parent rect at anchorMin + (anchorMax - anchorMin) * pivot.
//
// The anchored position is kept in step with the Transform's local position: setting one moves the other. A move
// made through the Transform (a tween, game code) is noticed the next time the rect is read. When the parent rect's
// size changes (the screen changed), the anchored position is kept and the local position follows, so anchored
// widgets stay at their edges. Content places UI objects by their rect: at load the anchored position wins over a
// position given in the object's "transform".
//
// When the rects are brought in step: at wake; whenever one is read (ScreenRect() brings the rects above it in step
// first, so it never sees a stale parent); and at every late update for the active rects under an enabled root
// canvas, which walks its tree parents first (see Canvas.h and RectTreeWalk.h). A rect has no late update of its own,
// so inactive widgets cost the frame nothing; a rect outside any enabled canvas is brought in step only when read.
//
// The parent rect is the nearest ancestor with a RectTransform. The root rect of a screen-space canvas covers the
// screen (see Canvas.h), so ScreenRect() gives pixels for widgets of screen-space canvases. Rotation is ignored by
// the rect maths (hit tests of rotated widgets use their unrotated rectangle).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// An axis-aligned rectangle: min corner and size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 Size() const { return {width, height}; }
    /// Edges included (a tap exactly on the border hits).
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

class RectTransform final : public Component {
    SOAK_COMPONENT(RectTransform)
public:
    /// Anchors: fractions of the parent rect. Equal min and max anchor to a point; different ones stretch.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    /// The rect's own reference point, as a fraction of its size ((0.5, 0.5) is the centre).
    Vec2 pivot{0.5f, 0.5f};
    /// Size added to the anchored span of the parent (the whole size when the anchors meet). Canvas units.
    Vec2 sizeDelta{100.0f, 100.0f};

    /// The pivot's offset from the anchor reference point, in canvas units.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    void SetAnchoredPositionX(float x) { SetAnchoredPosition({x, AnchoredPosition().y}); }
    void SetAnchoredPositionY(float y) { SetAnchoredPosition({AnchoredPosition().x, y}); }

    /// Width and height in the rect's own units.
    Vec2 Size() const;
    /// The rect relative to its pivot, in its own units (x, y = -pivot * size).
    Rect LocalRect() const;
    /// The rect on the screen (pixels) for widgets of screen-space canvases; world units for world-space ones.
    /// Includes the scale of the rect and of its parents.
    Rect ScreenRect() const;
    /// Sets sizeDelta so that the rect gets `size` along the axis (0 = x, 1 = y) with the current anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    /// The nearest ancestor rect, or null for a root rect.
    RectTransform* ParentRect() const;
    /// The object's rect (the first, as GetComponent), found without a cast per component; null when it has none.
    static RectTransform* Of(const SceneObject& object);

    /// Brings the Transform's local position in step with the anchored position (see the top of this file).
    void Refresh() const;

protected:
    void OnWake() override { Refresh(); }

private:
    friend class LayoutGroup;
    friend class RectTreeWalk;

    /// The rect that sizes the rects on an object's children: the nearest rect at or above it (null: none, size 0)
    /// with its size; `direct` when that rect is on the object itself (only then does it place the children by
    /// their anchors).
    struct Frame {
        const RectTransform* rect = nullptr;
        Vec2 size{0.0f, 0.0f};
        bool direct = false;
    };
    /// The frame the rects on `object`'s children see, found by looking up the hierarchy.
    static Frame FrameOf(const SceneObject& object);
    /// The frame of an object without a rect: the nearest rect above it.
    static Frame FrameAbove(const SceneObject& object);

    /// The size with anchors stretched over a parent rect of `parentSize`.
    Vec2 SizeIn(Vec2 parentSize) const;
    /// The anchor reference point's offset from the pivot of a parent rect with `parentPivot` and `parentSize`.
    Vec2 OffsetIn(Vec2 parentPivot, Vec2 parentSize) const;
    /// AnchorOffset() with the parent rect read from `frame`.
    Vec2 OffsetIn(const Frame& frame) const;
    Vec2 AnchorOffset() const;
    /// Moves the Transform (or takes its move as the new anchored position) for an anchor offset of `offset`.
    void Sync(Vec2 offset) const;
    /// Sync(offset) would change nothing: the last one had the same offset and anchored position (bit for bit, so
    /// it would compute the same target) and the Transform is still where it put it.
    bool InStep(Vec2 offset) const;
    /// Refresh() with the parent rects read from `frame`; returns the rect's size.
    Vec2 RefreshIn(const Frame& frame) const;
    /// SetAnchoredPosition() with the parent rects read from `frame` (a layout group placing its children).
    void SetAnchoredPositionIn(const Frame& frame, Vec2 position);
    /// Refresh() for every rect from the root rect down to this one.
    void RefreshFromRoot() const;
    /// The rect on the parent object itself, or null (then a plain Transform sits between this rect and any other).
    RectTransform* DirectParentRect() const;

    /// Content name "anchoredPosition".
    mutable Vec2 anchoredPosition_{0.0f, 0.0f};
    mutable Vec2 writtenLocal_{0.0f, 0.0f};
    mutable bool written_ = false;
    /// The offset and the anchored position the last Sync() ended with.
    mutable Vec2 syncedOffset_{0.0f, 0.0f};
    mutable Vec2 syncedAnchored_{0.0f, 0.0f};

    /// Last DirectParentRect(); still right while it is alive and on the current parent object.
    mutable Ref<RectTransform> parentRect_;
    /// The parent object last found without a rect, and its last component then: components are only ever appended
    /// at the end, so while that is still its last one, no rect has come.
    mutable Handle bareParent_;
    mutable Handle bareParentLast_;
};

}  // namespace engine
