/*
 * Moves a running x past each child, keeping the children's own sizes: with padding 10, spacing 5
 * and widths 40 and 60, they start at 10 and 55.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/content/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

REFLECT_COMPONENT(HorizontalLayoutGroup, REFLECT_BASE(LayoutGroup), FIELDS(spacing));

void HorizontalLayoutGroup::Arrange(const std::vector<RectTransform*>& children) {
    float x = static_cast<float>(padding.left);
    for (RectTransform* child : children) {
        const Vec2 size = child->Size();
        Place(*child, {x, static_cast<float>(padding.top)}, size);
        x += size.x + spacing;
    }
}

}  // namespace engine
