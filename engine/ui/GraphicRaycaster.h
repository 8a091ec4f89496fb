#pragma once
// GraphicRaycaster: marks a canvas as taking pointer hits. Screen-space canvases take hits with or without one (so a
// canvas made in code works at once); a raycaster that is disabled turns hits off for its canvas.

#include "engine/core/Component.h"

namespace engine {

class GraphicRaycaster final : public Component {
    SOAK_COMPONENT(GraphicRaycaster)
public:
    /// Raycast hits are ignored on widgets whose graphic is reversed (scale < 0) when set (carried; headless hits
    /// use the unrotated rectangle).
    bool ignoreReversedGraphics = true;
};

}  // namespace engine
