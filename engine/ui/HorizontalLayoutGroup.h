#pragma once
// HorizontalLayoutGroup: children in a row from the left padding, `spacing` apart, their tops at the top padding.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup final : public LayoutGroup {
    SOAK_COMPONENT(HorizontalLayoutGroup)
public:
    /// Gap between neighbours, canvas units.
    float spacing = 0.0f;

protected:
    void Arrange(const std::vector<RectTransform*>& children) override;
};

}  // namespace engine
