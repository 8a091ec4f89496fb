#pragma once
// LayoutGroup: places its active children (in sibling order) inside its rect; the base of the horizontal, vertical
// and grid groups. While enabled it lays them out at every late update (so positions set by hand or by a tween on
// its children are overridden; switch the group off to animate them, as menus do, and on again to snap back).
// LayoutNow() applies it at once. The groups: HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup.
//
// Headless layout is simple: children keep their own sizes (sizeDelta, or the cell size of a grid), get anchored
// at the group's top-left corner, and are placed from the padding in, separated by the spacing. Alignment inside
// the group is upper-left; children marked to ignore layout do not exist here.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// Padding inside a layout group, in canvas units.
struct RectOffset {
    SOAK_RECORD(RectOffset)
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

class LayoutGroup : public Component {
    SOAK_COMPONENT(LayoutGroup)
public:
    RectOffset padding;

    /// Places the children now (also while disabled).
    void LayoutNow();

protected:
    void OnLateUpdate() override { LayoutNow(); }
    /// Places the children; `children` are the active ones with a rect, in sibling order.
    virtual void Arrange(const std::vector<RectTransform*>& children) { static_cast<void>(children); }
    /// Puts `child`'s top-left corner at (x, y) from the group's top-left corner (y grows downwards), with `size`.
    void Place(RectTransform& child, Vec2 topLeft, Vec2 size);

private:
    std::vector<RectTransform*> scratch_;
    /// The rects above the children, read once per layout for every Place.
    RectTransform::Frame childFrame_;
};

}  // namespace engine
