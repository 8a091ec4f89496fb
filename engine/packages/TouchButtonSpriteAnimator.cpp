/*
 * Picks a sprite name by the held state of a button; with no button found, or an empty
 * pressedSprite, the neutral one is returned.
 */
#include "engine/packages/TouchButtonSpriteAnimator.h"

#include "engine/content/Reflect.h"
#include "engine/packages/TouchButton.h"

namespace engine {

REFLECT_COMPONENT(TouchButtonSpriteAnimator, FIELDS(button, neutralSprite, pressedSprite));

const std::string& TouchButtonSpriteAnimator::CurrentSprite() const {
    const TouchButton* b = button ? button.Get() : GetComponent<TouchButton>();
    if (b && b->IsPressed() && !pressedSprite.empty()) return pressedSprite;
    return neutralSprite;
}

}  // namespace engine
