#pragma once
// TovekAIGetCoverHeight: a level-design helper on a cover object. GetHeight() stores the height of the object's
// collider bounds in `heightOfObject` (-1 without a collider), so designers can compare a cover with the
// going-to-cover behaviour's minCoverHeight / highCoverHeight. The game itself never reads it.

#include "engine/core/Component.h"

namespace game {

class TovekAIGetCoverHeight final : public engine::Component {
    SOAK_COMPONENT(TovekAIGetCoverHeight)
public:
    /// Metres; -1 when the object has no collider.
    float heightOfObject = 0.0f;

    void GetHeight();
};

}  // namespace game
