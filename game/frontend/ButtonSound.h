#pragma once
// ButtonSound: a touch button that fires an action and may toggle its picture. A press runs "ButtonPressed" 0.1 s
// later (scaled time): with `changeSprite`, the neutral picture flips between `sprite` and the picture it started
// with (the first press shows `sprite`); then `action` runs.

#include <string>

#include "engine/core/BoundEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/packages/TouchButton.h"
#include "engine/packages/TouchButtonSpriteAnimator.h"

namespace game {

class ButtonSound final : public engine::Component {
    SOAK_COMPONENT(ButtonSound)
public:
    engine::Ref<engine::TouchButton> button;
    engine::BoundEvent action;
    bool changeSprite = false;
    engine::Ref<engine::TouchButtonSpriteAnimator> touchButtonSpriteAnimator;
    /// The alternate picture.
    std::string sprite;
    /// The neutral picture when it started.
    std::string defaultSprite;
    bool isPressed = true;

    void ButtonPressed();

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace game
