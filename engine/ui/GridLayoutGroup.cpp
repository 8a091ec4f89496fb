/*
 * Places children in equal cells: the constraint yields a column count, and a child's index then
 * gives its column and row. The children's own sizes play no part.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

REFLECT_COMPONENT(GridLayoutGroup, REFLECT_BASE(LayoutGroup), FIELDS(cellSize, spacing, constraint, constraintCount));

void GridLayoutGroup::Arrange(const std::vector<RectTransform*>& children) {
    if (children.empty()) return;
    const int count = static_cast<int>(children.size());
    const int fixed = std::max(1, constraintCount);
    int columns = 1;
    switch (constraint) {
        case GridConstraint::FixedColumnCount: columns = fixed; break;
        // Rounds up so that the row count is not exceeded: 7 children in 3 rows give (7 + 2) / 3 =
        // 3 columns.
        case GridConstraint::FixedRowCount: columns = (count + fixed - 1) / fixed; break;
        case GridConstraint::Flexible: {
            const RectTransform* own = RectTransform::Of(Object());
            const float width = own ? own->Size().x - static_cast<float>(padding.left + padding.right) : 0.0f;
            const float step = cellSize.x + spacing.x;
            // n columns have n - 1 gaps, so one spacing is added before dividing: width 320, cell
            // 100 and spacing 10 give 330 / 110 = 3.
            columns = step > 0.0f ? static_cast<int>(std::floor((width + spacing.x) / step)) : 1;
            break;
        }
    }
    // A narrow group can yield 0 columns, which would divide by zero below; count is at least 1
    // here.
    columns = std::clamp(columns, 1, count);
    for (int i = 0; i < count; ++i) {
        const int column = i % columns;
        const int row = i / columns;
        const Vec2 topLeft{static_cast<float>(padding.left) + static_cast<float>(column) * (cellSize.x + spacing.x),
                           static_cast<float>(padding.top) + static_cast<float>(row) * (cellSize.y + spacing.y)};
        Place(*children[i], topLeft, cellSize);
    }
}

}  // namespace engine
