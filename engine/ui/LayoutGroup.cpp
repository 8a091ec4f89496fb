#include "engine/ui/LayoutGroup.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

REFLECT_RECORD(RectOffset, FIELDS(left, right, top, bottom));
REFLECT_COMPONENT(LayoutGroup, FIELDS(padding), OPERATIONS(LayoutNow));

void LayoutGroup::LayoutNow() {
    std::vector<RectTransform*> children;
    for (const auto& child : Object().Children())
        if (child->ActiveSelf())
            if (auto* rect = child->GetComponent<RectTransform>()) children.push_back(rect);
    Arrange(children);
}

void LayoutGroup::Place(RectTransform& child, Vec2 topLeft, Vec2 size) {
    child.anchorMin = {0.0f, 1.0f};
    child.anchorMax = {0.0f, 1.0f};
    child.sizeDelta = size;
    child.SetAnchoredPosition({topLeft.x + size.x * child.pivot.x, -(topLeft.y + size.y * (1.0f - child.pivot.y))});
}

}  // namespace engine
