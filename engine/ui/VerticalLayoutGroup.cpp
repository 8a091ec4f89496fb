/*
 * Keeps a running top offset while placing children at their current sizes: heights 30 and 50 with
 * top padding 10 and spacing 5 put them at 10 and 45.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/content/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

REFLECT_COMPONENT(VerticalLayoutGroup, REFLECT_BASE(LayoutGroup), FIELDS(spacing));

void VerticalLayoutGroup::Arrange(const std::vector<RectTransform*>& children) {
    float y = static_cast<float>(padding.top);
    for (RectTransform* child : children) {
        const Vec2 size = child->Size();
        Place(*child, {static_cast<float>(padding.left), y}, size);
        y += size.y + spacing;
    }
}

}  // namespace engine
