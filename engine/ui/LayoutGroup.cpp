/*
 * Gathers the active children that have a rect, reads the group's own frame once and passes the
 * list to Arrange, from which Place positions single children against that frame.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

REFLECT_RECORD(RectOffset, FIELDS(left, right, top, bottom));
REFLECT_COMPONENT(LayoutGroup, FIELDS(padding), OPERATIONS(LayoutNow));

void LayoutGroup::LayoutNow() {
    // Reuses the last layout's buffer; a layout started from inside Arrange gets a fresh one.
    std::vector<RectTransform*> children;
    children.swap(scratch_);
    children.clear();
    for (const auto& child : Object().Children())
        if (child->ActiveSelf())
            if (RectTransform* rect = RectTransform::Of(*child)) children.push_back(rect);
    // Kept so that a layout started inside Arrange hands the outer one its frame back for its
    // remaining Place calls.
    const RectTransform::Frame outerFrame = childFrame_;
    childFrame_ = RectTransform::FrameOf(Object());
    Arrange(children);
    childFrame_ = outerFrame;
    scratch_.swap(children);
}

// With topLeft (10, 20), size (100, 40) and pivot (0.5, 0.5) the anchored position is (60, -40).
void LayoutGroup::Place(RectTransform& child, Vec2 topLeft, Vec2 size) {
    child.anchorMin = {0.0f, 1.0f};
    child.anchorMax = {0.0f, 1.0f};
    child.sizeDelta = size;
    child.SetAnchoredPositionIn(childFrame_,
                                {topLeft.x + size.x * child.pivot.x, -(topLeft.y + size.y * (1.0f - child.pivot.y))});
}

}  // namespace engine
