#pragma once
// GridLayoutGroup: children in cells of `cellSize`, row by row from the top-left padding, `spacing` apart.

#include "engine/content/EnumInfo.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
REFLECT_ENUM(GridConstraint, Flexible, FixedColumnCount, FixedRowCount);

class GridLayoutGroup final : public LayoutGroup {
    SOAK_COMPONENT(GridLayoutGroup)
public:
    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing{0.0f, 0.0f};
    /// Flexible: as many columns as fit the group's width (at least one).
    GridConstraint constraint = GridConstraint::Flexible;
    /// Columns (FixedColumnCount) or rows (FixedRowCount). [>= 1]
    int constraintCount = 2;

protected:
    void Arrange(const std::vector<RectTransform*>& children) override;
};

}  // namespace engine
