#pragma once
// TouchButtonSpriteAnimator: the pictures of a touch button by state. The game reads and swaps the neutral
// picture (a sprite name); CurrentSprite is the one the button shows now (pressed while held, else neutral).

#include <string>

#include "engine/core/Component.h"

namespace engine {

class TouchButton;

class TouchButtonSpriteAnimator final : public Component {
    SOAK_COMPONENT(TouchButtonSpriteAnimator)
public:
    /// The button whose state picks the picture; empty: the TouchButton on this object.
    Ref<TouchButton> button;
    std::string neutralSprite;
    std::string pressedSprite;

    const std::string& NeutralSprite() const { return neutralSprite; }
    void SetNeutralSprite(std::string sprite) { neutralSprite = std::move(sprite); }
    const std::string& CurrentSprite() const;
};

}  // namespace engine
