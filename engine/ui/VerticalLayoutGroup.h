#pragma once
// VerticalLayoutGroup: children in a column from the top padding, `spacing` apart, their left edges at the left
// padding.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class VerticalLayoutGroup final : public LayoutGroup {
    SOAK_COMPONENT(VerticalLayoutGroup)
public:
    /// Gap between neighbours, canvas units.
    float spacing = 0.0f;

protected:
    void Arrange(const std::vector<RectTransform*>& children) override;
};

}  // namespace engine
